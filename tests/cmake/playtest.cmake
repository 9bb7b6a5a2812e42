# playtest: the runner's own behaviour (arguments, script errors, expectations) and the
# end-to-end scripts under tests/playtest/, each played on the real game.
if(NOT TARGET playtest)
    return()
endif()
set(PLAYTEST_DIR ${CMAKE_CURRENT_SOURCE_DIR}/playtest)
set(PLAYTEST_RUN ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_playtest.cmake)
set(PLAYTEST_OUT ${CMAKE_CURRENT_BINARY_DIR}/playtest)
file(MAKE_DIRECTORY ${PLAYTEST_OUT})

# name | expected exit status | output pattern ("" for any) | arguments
function(playtest_case name rc pattern)
    add_test(NAME playtest_${name}
             COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest> "-DARGS=${ARGN}" -DEXPECT_RC=${rc}
                     "-DEXPECT_OUT=${pattern}" -DPROFILE=${PLAYTEST_OUT}/${name}.json -P ${PLAYTEST_RUN})
endfunction()

playtest_case(usage_without_script 2 "usage: playtest")
playtest_case(usage_bad_seed 2 "--seed needs a whole number" --seed x ${PLAYTEST_DIR}/runner_profile.play)
playtest_case(usage_unknown_option 2 "unknown option" --fast ${PLAYTEST_DIR}/runner_profile.play)
playtest_case(usage_missing_script 2 "cannot read the script" ${PLAYTEST_DIR}/no_such_script.play)
playtest_case(usage_script_is_folder 2 "cannot read the script .*: it is a folder" ${PLAYTEST_DIR})
playtest_case(runner_long_waits 1
              "line 2: waits last at most 3600 seconds.*line 3: waits last.*line 4: not a number.*line 5: waits last.*line 6: the clock moves at most"
              ${PLAYTEST_DIR}/runner_long_wait.play)
playtest_case(runner_profile 0 "\"money\": 1234" --seed 7 --profile ${PLAYTEST_OUT}/runner_profile.json
              ${PLAYTEST_DIR}/runner_profile.play)
playtest_case(runner_malformed_lines 1 "line 4: unknown command 'jump'.*line 5: not a number"
              ${PLAYTEST_DIR}/runner_malformed.play)
playtest_case(runner_failed_expectation 1 "FAIL line 3: .*expected 5, got 4" ${PLAYTEST_DIR}/runner_failure.play)
playtest_case(runner_missing_button 1 "line 2: no button named \"NoSuchButton\"" ${PLAYTEST_DIR}/runner_missing.play)

# Every other script is an end-to-end run that must hold line by line.
file(GLOB PLAYTEST_SCRIPTS CONFIGURE_DEPENDS ${PLAYTEST_DIR}/*.play)
foreach(script ${PLAYTEST_SCRIPTS})
    get_filename_component(name ${script} NAME_WE)
    if(NOT name MATCHES "^runner_")
        playtest_case(${name} 0 "" --profile ${PLAYTEST_OUT}/${name}.json ${script})
    endif()
endforeach()
