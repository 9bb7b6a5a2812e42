# Runs a program twice with two argument lists and fails unless both runs succeed with
# the same output, byte for byte.
#   cmake -DPROGRAM=... "-DARGS_A=..." "-DARGS_B=..." -P same_output.cmake
separate_arguments(args_a UNIX_COMMAND "${ARGS_A}")
separate_arguments(args_b UNIX_COMMAND "${ARGS_B}")
execute_process(COMMAND ${PROGRAM} ${args_a} OUTPUT_VARIABLE out_a RESULT_VARIABLE rc_a)
execute_process(COMMAND ${PROGRAM} ${args_b} OUTPUT_VARIABLE out_b RESULT_VARIABLE rc_b)
if(NOT rc_a EQUAL 0 OR NOT rc_b EQUAL 0)
    message(FATAL_ERROR "exit status ${rc_a} (${ARGS_A}) and ${rc_b} (${ARGS_B})")
endif()
string(LENGTH "${out_a}" length)
if(length LESS 200)
    message(FATAL_ERROR "too little output from ${ARGS_A}:\n${out_a}")
endif()
if(NOT out_a STREQUAL out_b)
    message(FATAL_ERROR "the outputs differ\n--- ${ARGS_A}\n${out_a}\n--- ${ARGS_B}\n${out_b}")
endif()
