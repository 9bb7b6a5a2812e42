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
