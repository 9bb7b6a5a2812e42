# dragsim's race mode end to end: the stock-car race and the usage errors.
if(NOT TARGET dragsim)
    return()
endif()
foreach(mode default usage)
    add_test(NAME dragsim_race_${mode}
             COMMAND ${CMAKE_COMMAND} -DDRAGSIM=$<TARGET_FILE:dragsim> -DMODE=${mode}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_dragsim_race.cmake)
endforeach()
