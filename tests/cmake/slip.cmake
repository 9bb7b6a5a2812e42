# dragsim's time slip against its own CSV: each split and trap recomputed from the run's
# trajectory (tests/scripts/slip_from_csv.js), for several cars and step lengths.
find_program(NODE NAMES node nodejs)
if(NOT NODE OR NOT TARGET dragsim)
    return()
endif()

# name | options for slip_from_csv.js and dragsim, separated by spaces
set(SLIP_CASES
    "physics_stock|--car default"
    "physics_tuned_60hz|--car BMW_E30 --engine 6 --dt 0.0166667"
    # Half-second steps at 250 km/h: a step holds the 1/8 trap's start and its end.
    "physics_two_points_in_one_step|--two-in-one-step --car Bugatti_Chiron --engine 6 --grip 6 --dt 0.5 --distance 804"
    "race_half_mile|--race --player BMW_E30 --opponent Nissan_GTR_R35 --opponent-tolerance 20 --distance 804"
    "race_pro_start_100hz|--race --player Chevrolet_Corvette_C7 --opponent BMW_E30 --pro-start 0.213 --opponent-rt 0.3 --dt 0.01"
    "race_two_points_in_one_step|--two-in-one-step --race --player Bugatti_Chiron --opponent Chevrolet_Corvette_C7 --dt 0.75 --distance 804 --pro-start 0.3 --opponent-rt 0.1"
)
foreach(entry ${SLIP_CASES})
    string(FIND "${entry}" "|" bar)
    string(SUBSTRING "${entry}" 0 ${bar} name)
    math(EXPR start "${bar} + 1")
    string(SUBSTRING "${entry}" ${start} -1 options)
    separate_arguments(options UNIX_COMMAND "${options}")
    add_test(NAME slip_csv_${name}
             COMMAND ${NODE} ${CMAKE_CURRENT_LIST_DIR}/../scripts/slip_from_csv.js $<TARGET_FILE:dragsim> ${options})
endforeach()
