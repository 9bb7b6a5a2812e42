# Runs dragsim with ARGS (space separated) on a run that cannot finish within its step
# limit, with CSV and SVG destinations CSV and SVG: it must exit 1, say so, and leave
# neither file behind (a run that never ends once wrote hundreds of megabytes).
file(REMOVE ${CSV} ${SVG})
separate_arguments(arg_list UNIX_COMMAND "${ARGS}")
execute_process(COMMAND ${DRAGSIM} ${arg_list} --csv ${CSV} --svg ${SVG} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE err)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "dragsim ${ARGS}: exit ${rc}, expected 1\n${out}\n${err}")
endif()
if(NOT err MATCHES "did not cover .* in 500 steps; nothing was written")
    message(FATAL_ERROR "dragsim ${ARGS}: no word of the unfinished run on stderr:\n${err}")
endif()
foreach(f ${CSV} ${SVG})
    if(EXISTS ${f})
        file(SIZE ${f} size)
        message(FATAL_ERROR "dragsim ${ARGS}: wrote ${f} (${size} bytes) for a run that did not finish")
    endif()
endforeach()
