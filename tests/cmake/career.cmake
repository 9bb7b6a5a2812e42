# dragsim's career run: a short seeded career on the real game (to story tier 2; a few
# seconds of wall time) and its command line.
if(NOT TARGET dragsim OR NOT TARGET playtest)
    return()
endif()
add_test(NAME dragsim_career_to_tier_2 COMMAND dragsim --career --seed 1 --until-tier 2 --hours 2)
set_tests_properties(dragsim_career_to_tier_2 PROPERTIES
    PASS_REGULAR_EXPRESSION "reached tier 2 after [0-9.]+ min.*Progression curve"
    FAIL_REGULAR_EXPRESSION "stuck|out of time" TIMEOUT 120)
add_test(NAME dragsim_career_bad_style COMMAND dragsim --career --shift sideways)
set_tests_properties(dragsim_career_bad_style PROPERTIES WILL_FAIL TRUE)
add_test(NAME dragsim_career_bad_tier COMMAND dragsim --career --until-tier 9)
set_tests_properties(dragsim_career_bad_tier PROPERTIES WILL_FAIL TRUE)
