# The desktop game and its renderer, tested by running them: under Xvfb the game
# renders its showcase for 30 frames and saves a screenshot, which must show a
# picture. OpenAL's null device stands in for a sound card, so the sound backend
# runs too. Skipped where the desktop game or xvfb-run is not available.
if(TARGET render_core)
    add_executable(render_gl_tests ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/ButtonCaptionsTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/FontAtlasTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/MeshCutTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/MipChainTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/SmokeParticlesTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/StillCullingTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/SunShadowTest.cpp
                                   ${CMAKE_CURRENT_LIST_DIR}/../platform/gl/WorldCacheTest.cpp)
    # The game's screens too, to lay their captions out in the renderer's font.
    target_link_libraries(render_gl_tests PRIVATE render_core content GTest::gtest GTest::gtest_main)
    # The race screens' fixture, to look at the strip from a race's cameras.
    target_include_directories(render_gl_tests PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
    # stb_truetype itself, to compare the atlas's distance fields with the library's.
    target_include_directories(render_gl_tests SYSTEM PRIVATE ${DRAGRACE_STB_DIR})
    # The whole font, to compare the embedded cut of it with.
    target_compile_definitions(render_gl_tests PRIVATE DRAGRACE_UI_FONT_FILE="${DRAGRACE_UI_FONT}")
    gtest_discover_tests(render_gl_tests DISCOVERY_TIMEOUT 60)
endif()

if(TARGET desktop_core)
    add_executable(desktop_tests ${CMAKE_CURRENT_LIST_DIR}/../platform/desktop/OptionsTest.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/../platform/desktop/FrameStatsTest.cpp)
    target_link_libraries(desktop_tests PRIVATE desktop_core GTest::gtest GTest::gtest_main)
    gtest_discover_tests(desktop_tests DISCOVERY_TIMEOUT 60)
endif()

find_program(XVFB_RUN xvfb-run)
# xvfb-run -a picks a display by looking for a free lock file, which two runs started
# together can both pick: the runs under Xvfb hold one lock (RESOURCE_LOCK xvfb).
if(TARGET dragrace AND XVFB_RUN)
    add_executable(png_check ${CMAKE_CURRENT_LIST_DIR}/../scripts/png_check.cpp)
    target_include_directories(png_check SYSTEM PRIVATE ${DRAGRACE_STB_DIR})
    # Leak checking stays off for these runs: the GL and sound drivers are loaded and
    # unloaded at run time, and what they keep cannot even be traced to a library. The
    # renderer's and the sound's platform-free parts are leak-checked in their unit tests.
    # MAX_DRAW_CALLS before the name: the frames' median draw calls must stay within it.
    function(desktop_screenshot_test name)
        string(REPLACE ";" "," args "${ARGN}")
        set(limit "")
        if(DEFINED MAX_DRAW_CALLS)
            set(limit -DMAX_DRAW_CALLS=${MAX_DRAW_CALLS})
        endif()
        add_test(NAME desktop.${name}
                 COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DGAME=$<TARGET_FILE:dragrace>
                         -DCHECK=$<TARGET_FILE:png_check> -DSHOT=${CMAKE_CURRENT_BINARY_DIR}/desktop_${name}.png
                         -DARGS=${args} ${limit} -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/desktop_screenshot.cmake)
        set_tests_properties(desktop.${name} PROPERTIES TIMEOUT 240 RESOURCE_LOCK xvfb ENVIRONMENT
            "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
    endfunction()
    # The showcase (every kind of thing the renderer draws), and the real game driven
    # by a playtest script to a painted car in the garage.
    desktop_screenshot_test(screenshot --screen Showcase --frames 30)
    desktop_screenshot_test(playtest_screenshot --playtest ${PROJECT_SOURCE_DIR}/scripts/shots/red_bmw_garage.play
                            --frames 10)
    # All 16 models twice from the first frame: the still batch takes them in a few calls.
    set(MAX_DRAW_CALLS 99)
    desktop_screenshot_test(lineup_draw_calls --screen Lineup --frames 2)
    unset(MAX_DRAW_CALLS)
    add_test(NAME desktop.bad_arguments COMMAND dragrace --frames nope)
    set_tests_properties(desktop.bad_arguments PROPERTIES WILL_FAIL TRUE)
    # A final save that fails makes the exit status 1.
    add_test(NAME desktop.unsaved_progress_exit_status
             COMMAND ${CMAKE_COMMAND} -DXVFB_RUN=${XVFB_RUN} -DGAME=$<TARGET_FILE:dragrace>
                     -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/desktop_unsaved_exit.cmake)
    set_tests_properties(desktop.unsaved_progress_exit_status PROPERTIES TIMEOUT 240 RESOURCE_LOCK xvfb ENVIRONMENT
        "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
elseif(TARGET dragrace)
    dragrace_skip("desktop tests" "xvfb-run not found; scripts/install-deps.sh play")
endif()
