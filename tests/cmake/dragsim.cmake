# dragsim's command line: a normal run prints the time slip; bad arguments exit 2 with
# a usage message and run nothing.
if(NOT TARGET dragsim)
    return()
endif()

set(DRAGSIM_CHECK ${CMAKE_CURRENT_LIST_DIR}/../scripts/dragsim_check.cmake)

# name | expected exit status | arguments, separated by spaces
set(DRAGSIM_CASES
    "default_run|0|--car default --shift-rpm 5400"
    "no_arguments|0|"
    "help|0|--help"
    "template_run|0|--car BMW_E30 --no-shift --distance 100"
    "levels_and_csv_file|0|--car default --engine 6 --grip 6 --gearbox 2 --final-drive 1 --csv dragsim_test.csv"
    "unknown_option|2|--turbo"
    "unknown_template|2|--car Ford_Focus"
    "level_out_of_range|2|--engine 7"
    "negative_level|2|--grip -1"
    "preset_out_of_range|2|--gearbox 3"
    "level_not_a_number|2|--body two"
    "trailing_junk|2|--distance 402m"
    "zero_distance|2|--distance 0"
    "negative_dt|2|--dt -0.02"
    "nan_dt|2|--dt nan"
    "infinite_distance|2|--distance inf"
    "missing_value|2|--car"
    "shift_and_no_shift|2|--shift-rpm 5000 --no-shift"
    "shift_rpm_fraction|2|--shift-rpm 5400.5"
    "hex_distance|2|--distance 0x10"
    "exponent_dt|0|--car default --dt 2e-2 --distance 50"
    "bare_point|2|--dt ."
    "max_steps_zero|2|--max-steps 0"
    "max_steps_fraction|2|--max-steps 1.5"
)

foreach(entry ${DRAGSIM_CASES})
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 name)
    list(GET parts 1 status)
    list(LENGTH parts n)
    set(args "")
    if(n GREATER 2)
        list(GET parts 2 args)
    endif()
    add_test(NAME dragsim_${name}
             COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim> "-DARGS=${args}" -DSTATUS=${status}
                     -P ${DRAGSIM_CHECK})
endforeach()

# A run that cannot finish writes no CSV or chart, in either mode.
foreach(mode physics race)
    set(args "--distance 1e308 --max-steps 500")
    if(mode STREQUAL race)
        set(args "--race ${args}")
    endif()
    add_test(NAME dragsim_unfinished_${mode}_writes_nothing
             COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim> "-DARGS=${args}"
                     -DCSV=${CMAKE_CURRENT_BINARY_DIR}/dragsim_unfinished_${mode}.csv
                     -DSVG=${CMAKE_CURRENT_BINARY_DIR}/dragsim_unfinished_${mode}.svg
                     -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/dragsim_unfinished.cmake)
endforeach()
