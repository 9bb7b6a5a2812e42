# Runs the desktop game under Xvfb with ARGS (comma-separated, e.g. the screen to open
# and the frame count), then checks that it printed its frame figures and that its
# screenshot shows a picture (and, with MAX_DRAW_CALLS, that it drew in few calls).
file(REMOVE ${SHOT})
string(REPLACE "," ";" ARGS "${ARGS}")
execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} ${ARGS} --screenshot ${SHOT}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
message("${out}")
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dragrace exited with ${rc}:\n${err}")
endif()
foreach(key frame_ms_median frame_ms_p99 frame_ms_max draw_calls)
    if(NOT out MATCHES "${key}=[0-9.]+")
        message(FATAL_ERROR "dragrace printed no ${key}=")
    endif()
endforeach()
# With MAX_DRAW_CALLS: the frames' median draw calls stay within it.
if(DEFINED MAX_DRAW_CALLS)
    string(REGEX MATCH "draw_calls=([0-9]+)" _ "${out}")
    if(CMAKE_MATCH_1 GREATER MAX_DRAW_CALLS)
        message(FATAL_ERROR "${CMAKE_MATCH_1} draw calls, more than ${MAX_DRAW_CALLS}")
    endif()
endif()
if(NOT EXISTS ${SHOT})
    message(FATAL_ERROR "no screenshot written")
endif()
execute_process(COMMAND ${CHECK} ${SHOT} 1280 720 RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the screenshot looks wrong")
endif()
