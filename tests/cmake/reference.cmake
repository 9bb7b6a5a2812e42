# Cross-check of the car physics and the race core: an independent JavaScript model
# (tests/reference) must print exactly what the C++ dragsim prints.

find_program(NODE NAMES node nodejs)
if(NOT NODE)
    dragrace_skip(reference "node not found: the cross-check tests are not registered")
    return()
endif()

set(REFERENCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../reference)

add_test(NAME reference_selfcheck COMMAND ${NODE} ${REFERENCE_DIR}/selfcheck.js)

if(NOT TARGET dragsim)
    return()
endif()

# name | dragsim options, separated by spaces (a ';' inside an entry would split the list)
set(REFERENCE_CASES
    "physics_default|--car default --shift-rpm 5400 --csv -"
    "physics_no_shift|--car default --no-shift --csv -"
    "physics_half_mile|--car default --shift-rpm 5400 --distance 804 --csv -"
    "physics_early_shift|--car default --shift-rpm 3000 --distance 804 --csv -"
    "physics_shift_at_redline|--car default --shift-rpm 5499 --distance 804 --csv -"
    "physics_dt_100hz|--car default --shift-rpm 5400 --dt 0.01 --distance 804 --csv -"
    "physics_dt_60hz|--car default --shift-rpm 5400 --dt 0.0166667 --csv -"
    "physics_dt_20hz|--car default --shift-rpm 5400 --dt 0.05 --csv -"
    "physics_dt_10hz|--car default --shift-rpm 5400 --dt 0.1 --distance 804 --csv -"
    # Past the half mile: third gear's long pull, drag against the drive.
    "physics_long_run|--car default --shift-rpm 5400 --distance 5000 --csv -"
    # Shift-up held all the time: a shift every 0.3 s up to top gear, then refused.
    "physics_always_shifting|--car default --shift-rpm 0 --distance 804 --csv -"
    "physics_short_run|--car default --shift-rpm 5400 --distance 0.5 --csv -"
    "physics_levels_top|--car default --shift-rpm 5300 --engine 6 --transmission 6 --differential 6 --body 6 --grip 6 --gearbox 2 --final-drive 2 --distance 804 --csv -"
    "physics_levels_mixed|--car default --shift-rpm 5000 --engine 3 --transmission 1 --differential 5 --body 2 --grip 4 --gearbox 1 --final-drive 0 --csv -"
    "physics_levels_short_box|--car default --shift-rpm 5400 --gearbox 2 --final-drive 1 --body 6 --distance 804 --csv -"
    "race_default|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --csv -"
    "race_half_mile_shifting_opponent|--race --player default --opponent default --opponent-tolerance 1600 --player-shift-rpm 5000 --distance 804 --opponent-engine 4 --opponent-gearbox 2 --opponent-final-drive 2 --csv -"
    "race_tuned_player|--race --player default --opponent default --opponent-tolerance 1800 --player-shift-rpm 5400 --engine 6 --transmission 6 --differential 6 --body 6 --grip 6 --csv -"
    # A tuned, shifting opponent against a player stuck in first: the opponent wins.
    "race_opponent_wins|--race --player default --opponent default --no-shift --opponent-tolerance 1600 --opponent-engine 6 --opponent-gearbox 2 --csv -"
    # Same car, same driving: both cross in the same step and the player takes it.
    "race_dead_heat|--race --player default --opponent default --no-shift --opponent-tolerance 10 --distance 804 --csv -"
    "race_dt_60hz_half_mile|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --dt 0.0166667 --distance 804 --csv -"
    # At 20 Hz the clock lands exactly on the end of "GO!": the start waits one more step.
    "race_dt_20hz_exact_bound|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --dt 0.05 --csv -"
    "race_dt_100hz|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --dt 0.01 --csv -"
    # Pro start: the player launches 0.25 s after green, the opponent 0.3 s.
    "race_pro_start|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --pro-start 0.25 --opponent-rt 0.3 --csv -"
    # A press half a second before green: a red light, a loss however the run goes.
    "race_red_light|--race --player default --opponent default --opponent-tolerance 10 --player-shift-rpm 5300 --pro-start -0.5 --csv -"
    # Presses within a step at 60 Hz over the half mile, against a faster shifting opponent.
    "race_pro_start_half_mile_60hz|--race --player default --opponent default --no-shift --opponent-tolerance 1600 --opponent-engine 6 --opponent-gearbox 2 --pro-start 0.137 --opponent-rt 0.2 --distance 804 --dt 0.0166667 --csv -"
)

foreach(entry ${REFERENCE_CASES})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 options)
    separate_arguments(options UNIX_COMMAND "${options}")
    add_test(NAME reference_${name}
             COMMAND ${NODE} ${REFERENCE_DIR}/compare.js $<TARGET_FILE:dragsim> ${options})
    # A dragsim without race mode yet answers --race with exit 2: skipped, not failed
    # (a failure when every part is required).
    set_tests_properties(reference_${name} PROPERTIES LABELS reference)
    if(NOT DRAGRACE_REQUIRE_ALL)
        set_tests_properties(reference_${name} PROPERTIES SKIP_RETURN_CODE 77)
    endif()
endforeach()
