# dragsim's own parts as unit tests: the shift styles of its drivers, and every model's
# pace through the model against the road tests (tiers in order, real order, ±10 %).
if(NOT TARGET dragsim_lib)
    return()
endif()
add_executable(dragsim_tests ${CMAKE_CURRENT_SOURCE_DIR}/tools/dragsim/ShiftDriverTest.cpp
                             ${CMAKE_CURRENT_SOURCE_DIR}/tools/dragsim/CarPaceTest.cpp)
target_link_libraries(dragsim_tests PRIVATE dragsim_lib GTest::gtest GTest::gtest_main)
gtest_discover_tests(dragsim_tests DISCOVERY_TIMEOUT 60)
