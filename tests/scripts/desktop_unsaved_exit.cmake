# Runs the desktop game under Xvfb on a profile whose folder cannot be made (a path in
# /proc), for a few frames of the map, whose first-start grant changes the profile: the
# save fails, so the game must say so and exit with status 1, not 0.
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DRAGRACE_PROFILE=/proc/dragrace-no-such-folder/profile.json
            ${XVFB_RUN} -a -s "-screen 0 1280x720x24" ${GAME} --screen Map --frames 5
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "dragrace exited with ${rc}, expected 1:\n${err}")
endif()
if(NOT err MATCHES "this run's progress is not saved in /proc/dragrace-no-such-folder/profile.json")
    message(FATAL_ERROR "dragrace did not say that the progress is not saved:\n${err}")
endif()
