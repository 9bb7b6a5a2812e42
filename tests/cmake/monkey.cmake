# The monkey: its checks as unit tests, its command line, and a short run over the
# real game (two minutes of game time; under the sanitizers in make test).
if(NOT TARGET playtest)
    return()
endif()
add_executable(monkey_tests ${CMAKE_CURRENT_SOURCE_DIR}/tools/playtest/MonkeyTest.cpp)
target_link_libraries(monkey_tests PRIVATE playtest_lib GTest::gtest GTest::gtest_main)
gtest_discover_tests(monkey_tests DISCOVERY_TIMEOUT 60)

set(_monkey_run ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_playtest.cmake)
function(monkey_case name rc pattern)
    add_test(NAME playtest_${name} COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest> "-DARGS=${ARGN}"
                                           -DEXPECT_RC=${rc} "-DEXPECT_OUT=${pattern}" -P ${_monkey_run})
endfunction()
monkey_case(monkey_bad_minutes 2 "--monkey needs a number of minutes" --monkey -3)
monkey_case(monkey_with_script 2 "--monkey plays without a script" --monkey 1 some_script.txt)
monkey_case(monkey_short 0 "held \\(seed 20261223\\)" --monkey 2 --seed 20261223)
set_tests_properties(playtest_monkey_short PROPERTIES TIMEOUT 600)

# The played game and its profile file: saves per race, a profile in use.
add_executable(profile_use_tests ${CMAKE_CURRENT_SOURCE_DIR}/tools/playtest/ProfileUseTest.cpp)
target_link_libraries(profile_use_tests PRIVATE playtest_lib GTest::gtest GTest::gtest_main)
gtest_discover_tests(profile_use_tests DISCOVERY_TIMEOUT 60)
