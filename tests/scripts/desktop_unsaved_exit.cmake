# Runs the desktop game under Xvfb on a profile whose folder cannot be made (a path in
# /proc), for a few frames of the map, whose first-start grant changes the profile: the
# save fails, so the game must say so and exit with status 1, not 0.
# The game's own status is written to a file from inside the X session: xvfb-run exits
# with 5 instead of it when its temporary folder cannot be removed, which has happened
# on a loaded machine and says nothing about the game.
set(status_file ${CMAKE_CURRENT_BINARY_DIR}/desktop_unsaved_exit.status)
file(REMOVE ${status_file})
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DRAGRACE_PROFILE=/proc/dragrace-no-such-folder/profile.json
            ${XVFB_RUN} -a -s "-screen 0 1280x720x24"
            sh -c "\"$0\" --screen Map --frames 5; echo $? > \"$1\"" ${GAME} ${status_file}
    RESULT_VARIABLE xvfb_rc OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 200)
if(NOT EXISTS ${status_file})
    message(FATAL_ERROR "the game did not run under Xvfb (xvfb-run exited with ${xvfb_rc}):\n${err}")
endif()
file(STRINGS ${status_file} rc LIMIT_COUNT 1)
if(NOT rc EQUAL 1)
    message(FATAL_ERROR "dragrace exited with ${rc}, expected 1:\n${err}")
endif()
if(NOT err MATCHES "this run's progress is not saved in /proc/dragrace-no-such-folder/profile.json")
    message(FATAL_ERROR "dragrace did not say that the progress is not saved:\n${err}")
endif()
