# The desktop profile file store: durability tests (atomic saves, damaged files,
# a child killed while saving). They live outside the per-folder test executables
# because they need the platform library profile_file.
if(TARGET profile_file)
    add_executable(profile_file_tests ${CMAKE_CURRENT_LIST_DIR}/../platform/file/FileProfileStoreTest.cpp
                                      ${CMAKE_CURRENT_LIST_DIR}/../platform/file/FileTextStoreTest.cpp)
    target_link_libraries(profile_file_tests PRIVATE profile_file content GTest::gtest GTest::gtest_main)
    target_include_directories(profile_file_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    gtest_discover_tests(profile_file_tests DISCOVERY_TIMEOUT 60)
endif()
