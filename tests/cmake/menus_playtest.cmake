# End-to-end scripts of the menus (tests/playtest/menus_*.txt), each played by the
# playtest runner on the real game with a fresh profile file. The first start runs a
# second time on the file the first run left, to show the grant is paid only once.
if(NOT TARGET playtest)
    return()
endif()
set(_menus_dir ${CMAKE_CURRENT_SOURCE_DIR}/playtest)
set(_menus_out ${CMAKE_CURRENT_BINARY_DIR}/playtest)
set(_menus_run ${CMAKE_CURRENT_SOURCE_DIR}/scripts/run_playtest.cmake)
file(MAKE_DIRECTORY ${_menus_out})

# name | profile file | remove it first (ON/OFF)
function(menus_playtest name profile fresh)
    set(script ${_menus_dir}/${name}.txt)
    set(extra "")
    if(fresh)
        set(extra -DPROFILE=${profile})
    endif()
    add_test(NAME playtest_${name}
             COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest> "-DARGS=--profile;${profile};${script}"
                     -DEXPECT_RC=0 ${extra} -P ${_menus_run})
    set_tests_properties(playtest_${name} PROPERTIES TIMEOUT 900)
endfunction()

menus_playtest(menus_first_start ${_menus_out}/menus_first_start.json ON)
menus_playtest(menus_first_start_restart ${_menus_out}/menus_first_start.json OFF)
set_tests_properties(playtest_menus_first_start PROPERTIES FIXTURES_SETUP menus_first_start)
set_tests_properties(playtest_menus_first_start_restart PROPERTIES FIXTURES_REQUIRED menus_first_start)

foreach(name menus_shop_and_showroom menus_story_tier1 menus_gift)
    if(EXISTS ${_menus_dir}/${name}.txt)
        menus_playtest(${name} ${_menus_out}/${name}.json ON)
    endif()
endforeach()

# A damaged profile file: the map tells the player it was kept aside and a new one begun.
set(_menus_damaged ${_menus_out}/menus_damaged_profile.json)
add_test(NAME playtest_menus_damaged_profile_setup
         COMMAND ${CMAKE_COMMAND} -E copy ${_menus_dir}/menus_damaged_profile.data ${_menus_damaged})
set_tests_properties(playtest_menus_damaged_profile_setup PROPERTIES FIXTURES_SETUP menus_damaged_profile)
add_test(NAME playtest_menus_damaged_profile
         COMMAND ${CMAKE_COMMAND} -DPLAYTEST=$<TARGET_FILE:playtest>
                 "-DARGS=--profile;${_menus_damaged};${_menus_dir}/menus_damaged_profile.txt" -DEXPECT_RC=0
                 "-DEXPECT_OUT=noticeText: The saved profile was damaged and could not be read" -P ${_menus_run})
set_tests_properties(playtest_menus_damaged_profile PROPERTIES FIXTURES_REQUIRED menus_damaged_profile)
