# dragsim's race mode end to end: the stock-car race and the usage errors.
if(NOT TARGET dragsim)
    return()
endif()
foreach(mode default usage)
    add_test(NAME dragsim_race_${mode}
             COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim> -DMODE=${mode}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_dragsim_race.cmake)
endforeach()

# Record and replay: exit 0 reproduced, 1 not, 2 a bad file.
add_test(NAME dragsim_replay_exit_codes
         COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim> -DWORK=${CMAKE_CURRENT_BINARY_DIR}/dragsim_replay
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_dragsim_replay.cmake)
