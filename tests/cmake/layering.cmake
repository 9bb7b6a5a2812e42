# The layers of src/Layers.cmake: every include of the sources against the table, and the
# check and the build's include paths fed an upward include (and allowed ones).
add_test(NAME layering COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src -P
                               ${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layering.cmake)
add_test(NAME layering_fixtures
         COMMAND ${CMAKE_COMMAND} -DSRC=${PROJECT_SOURCE_DIR}/src
                 -DCHECK=${CMAKE_CURRENT_SOURCE_DIR}/scripts/check_layering.cmake
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/layering_fixtures -DCXX=${CMAKE_CXX_COMPILER}
                 -DLAYERS=${CMAKE_BINARY_DIR}/layers -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/layering_cases.cmake)
