# The recorded race: scripts/record-race-audio.sh plays a scripted race in the desktop
# game with its sound mixed through OpenAL's loopback device, and audio_check measures
# the recording against the race's telemetry. Also: the headless tools link no sound
# synthesis at all.
find_program(XVFB_RUN xvfb-run)
if(TARGET dragrace AND XVFB_RUN)
    add_executable(audio_check ${CMAKE_CURRENT_LIST_DIR}/../scripts/audio_check.cpp)
    target_include_directories(audio_check PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..) # sound/SoundMeasures.h
    add_test(NAME desktop.recorded_race_audio
             COMMAND ${PROJECT_SOURCE_DIR}/scripts/record-race-audio.sh $<TARGET_FILE:dragrace>
                     $<TARGET_FILE:audio_check> ${CMAKE_CURRENT_BINARY_DIR}/race_audio)
    set_tests_properties(desktop.recorded_race_audio PROPERTIES TIMEOUT 240 RESOURCE_LOCK xvfb ENVIRONMENT
        "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
set(synthesis_symbols "sound::EngineSynth,sound::SoundBank,sound::musicJob,sound::tyreSqueal")
foreach(tool dragsim playtest)
    if(TARGET ${tool})
        add_test(NAME ${tool}_links_no_sound_synthesis
                 COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${tool}> "-DSYMBOLS=${synthesis_symbols}" "-DWHAT=the sound synthesis" -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/check_no_symbols.cmake)
    endif()
endforeach()
# The check itself: the desktop game does carry the synthesiser, so it must fail there.
if(TARGET dragrace)
    add_test(NAME desktop.check_no_synthesis_sees_the_synthesiser
             COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:dragrace> "-DSYMBOLS=${synthesis_symbols}" "-DWHAT=the sound synthesis" -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/check_no_symbols.cmake)
    set_tests_properties(desktop.check_no_synthesis_sees_the_synthesiser PROPERTIES WILL_FAIL TRUE)
endif()
# The backend itself, on OpenAL Soft's null device (no sound card needed).
if(TARGET audio_al)
    add_executable(audio_al_tests ${CMAKE_CURRENT_LIST_DIR}/../platform/audio/AudioBackendTest.cpp
                                  ${CMAKE_CURRENT_LIST_DIR}/../platform/audio/LatestTest.cpp)
    target_link_libraries(audio_al_tests PRIVATE audio_al GTest::gtest GTest::gtest_main)
    gtest_discover_tests(audio_al_tests DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT
        "ALSOFT_DRIVERS=null;ASAN_OPTIONS=detect_leaks=0:abort_on_error=1")
endif()
