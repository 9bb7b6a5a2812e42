# dragsim's report modes run end to end: the per-model table and the balance report.
if(NOT TARGET dragsim)
    return()
endif()

add_test(NAME dragsim_table COMMAND dragsim --table)
set_tests_properties(dragsim_table PROPERTIES
    PASS_REGULAR_EXPRESSION "Koenigsegg Agera One:1 +5 +[0-9]+\\.[0-9]+"
    FAIL_REGULAR_EXPRESSION "nan|inf")
add_test(NAME dragsim_table_bad_option COMMAND dragsim --table --turbo)
set_tests_properties(dragsim_table_bad_option PROPERTIES WILL_FAIL TRUE)

# Every model's row and every tier's, whose cells carry the goals.
add_test(NAME dragsim_balance COMMAND dragsim --balance --races 2)
set_tests_properties(dragsim_balance PROPERTIES
    PASS_REGULAR_EXPRESSION "Koenigsegg Agera One:1 +5 +[0-9]+.*tier 5 \\(2 cars\\) +5 +[0-9]+.*goal cells missed"
    FAIL_REGULAR_EXPRESSION "nan|inf")
add_test(NAME dragsim_balance_one_car COMMAND dragsim --balance --races 3 --car BMW_E30 --distance 804)
set_tests_properties(dragsim_balance_one_car PROPERTIES PASS_REGULAR_EXPRESSION "hHd/0.*BMW E30 +1 +[0-9]+"
    FAIL_REGULAR_EXPRESSION "qEz/0")
# A player who shifts late still beats tier 4's boss now and then at level 6 in the
# cheapest car of the tier (the one the career buys), at least 5 races in 100: at 1 in
# 100 a late-shifting career sat on the boss for an hour.
add_test(NAME dragsim_balance_late_beats_tier_4_boss
         COMMAND dragsim --balance --races 100 --car Aston_Martin_One --distance 402 --jobs 2)
set_tests_properties(dragsim_balance_late_beats_tier_4_boss PROPERTIES
    PASS_REGULAR_EXPRESSION "Aston Martin One +4 +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +[0-9]+ +([5-9]|[1-9][0-9]|100) ")
add_test(NAME dragsim_balance_odd_distance COMMAND dragsim --balance --distance 500)
set_tests_properties(dragsim_balance_odd_distance PROPERTIES WILL_FAIL TRUE)
add_test(NAME dragsim_balance_unknown_car COMMAND dragsim --balance --car Ford_Focus)
set_tests_properties(dragsim_balance_unknown_car PROPERTIES WILL_FAIL TRUE)
add_test(NAME dragsim_balance_zero_races COMMAND dragsim --balance --races 0)
set_tests_properties(dragsim_balance_zero_races PROPERTIES WILL_FAIL TRUE)
# Spread over processes (five: the shares come out uneven) the report is the one job's.
add_test(NAME dragsim_balance_jobs_same_report
         COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:dragsim> "-DARGS_A=--balance --races 2 --pro-start --jobs 1"
                 "-DARGS_B=--balance --races 2 --pro-start --jobs 5" -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/same_output.cmake)
add_test(NAME dragsim_balance_zero_jobs COMMAND dragsim --balance --jobs 0)
set_tests_properties(dragsim_balance_zero_jobs PROPERTIES WILL_FAIL TRUE)

# A usage error prints what the mode itself does, not the physics run's description.
foreach(mode_about "table|Every model at stock" "balance|Races every model against the game's opponents"
        "career|Plays the whole game on its own screens")
    string(REPLACE "|" ";" pair "${mode_about}")
    list(GET pair 0 mode)
    list(GET pair 1 about)
    add_test(NAME dragsim_${mode}_usage COMMAND dragsim --${mode} --turbo)
    set_tests_properties(dragsim_${mode}_usage PROPERTIES
        PASS_REGULAR_EXPRESSION "usage: dragsim --${mode} \\[options\\]\n${about}"
        FAIL_REGULAR_EXPRESSION "Runs one car from standstill")
endforeach()

# --help with any mode prints that mode's usage on stdout and succeeds.
foreach(mode_about "table|Every model at stock" "balance|Races every model against the game's opponents"
        "race|usage: dragsim --race")
    string(REPLACE "|" ";" pair "${mode_about}")
    list(GET pair 0 mode)
    list(GET pair 1 about)
    add_test(NAME dragsim_${mode}_help COMMAND dragsim --${mode} --help)
    set_tests_properties(dragsim_${mode}_help PROPERTIES PASS_REGULAR_EXPRESSION "${about}")
endforeach()

# Charts: one car in the physics run (speed and RPM panels), both cars in race mode.
set(SVG_CHECK ${CMAKE_CURRENT_LIST_DIR}/../scripts/svg_check.cmake)
add_test(NAME dragsim_svg_physics
         COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim>
                 "-DARGS=--car BMW_E30 --shift-rpm 5999 --svg dragsim_physics.svg" -DLINES=2 -P ${SVG_CHECK})
add_test(NAME dragsim_svg_race
         COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim>
                 "-DARGS=--race --player Nissan_GTR_R32 --opponent BMW_E30 --player-shift-rpm 7500 --svg dragsim_race.svg"
                 -DLINES=4 -P ${SVG_CHECK})
add_test(NAME dragsim_svg_needs_a_file COMMAND dragsim --svg -)
set_tests_properties(dragsim_svg_needs_a_file PROPERTIES WILL_FAIL TRUE)
