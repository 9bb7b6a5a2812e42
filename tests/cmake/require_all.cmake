# DRAGRACE_REQUIRE_ALL turns a part skipped for a missing dependency into a configure error.
if(NOT EMSCRIPTEN)
    add_test(NAME require_all_fails_the_configure
             COMMAND ${CMAKE_COMMAND} -DSOURCE=${PROJECT_SOURCE_DIR} -DWORK=${CMAKE_CURRENT_BINARY_DIR}
                     -DGENERATOR=${CMAKE_GENERATOR} -DCXX=${CMAKE_CXX_COMPILER} -DCC=${CMAKE_C_COMPILER}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/scripts/require_all_check.cmake)
endif()
