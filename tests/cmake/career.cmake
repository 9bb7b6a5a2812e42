# dragsim's career run: a short seeded career on the real game (to story tier 2; a few
# seconds of wall time) and its command line.
if(NOT TARGET dragsim OR NOT TARGET playtest)
    return()
endif()
add_test(NAME dragsim_career_to_tier_2 COMMAND dragsim --career --seed 1 --until-tier 2 --hours 2)
set_tests_properties(dragsim_career_to_tier_2 PROPERTIES
    PASS_REGULAR_EXPRESSION "reached tier 2 after [0-9.]+ min.*Progression curve"
    FAIL_REGULAR_EXPRESSION "stuck|out of time" TIMEOUT 120)
# On to tier 3: saving up for the next tier's car and buying it at the dealer.
add_test(NAME dragsim_career_buys_the_next_car COMMAND dragsim --career --seed 1 --until-tier 3 --hours 3 --verbose)
set_tests_properties(dragsim_career_buys_the_next_car PROPERTIES
    PASS_REGULAR_EXPRESSION "bought [^\n]*for \\$6000.*reached tier 3 after"
    FAIL_REGULAR_EXPRESSION "stuck|out of time" TIMEOUT 120)
# The long pace, chosen on the settings screen: the first car and the next tier's at
# their long prices, on to tier 3.
add_test(NAME dragsim_career_long_pace COMMAND dragsim --career --seed 1 --pace long --until-tier 3 --hours 3 --verbose)
set_tests_properties(dragsim_career_long_pace PROPERTIES
    PASS_REGULAR_EXPRESSION "Long pace.*bought [^\n]*for \\$3750.*bought [^\n]*for \\$7500.*reached tier 3 after"
    FAIL_REGULAR_EXPRESSION "stuck|out of time" TIMEOUT 120)
add_test(NAME dragsim_career_bad_pace COMMAND dragsim --career --pace brisk)
set_tests_properties(dragsim_career_bad_pace PROPERTIES WILL_FAIL TRUE)
add_test(NAME dragsim_career_help COMMAND dragsim --career --help)
set_tests_properties(dragsim_career_help PROPERTIES PASS_REGULAR_EXPRESSION "usage: dragsim --career \\[options\\]")
add_test(NAME dragsim_career_bad_style COMMAND dragsim --career --shift sideways)
set_tests_properties(dragsim_career_bad_style PROPERTIES WILL_FAIL TRUE)
add_test(NAME dragsim_career_bad_tier COMMAND dragsim --career --until-tier 9)
set_tests_properties(dragsim_career_bad_tier PROPERTIES WILL_FAIL TRUE)
