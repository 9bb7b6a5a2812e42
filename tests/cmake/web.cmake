# Web build checks that run in the native test tree. The WebAssembly side comes
# from build/web (make web-build); without Emscripten on the machine they are not
# registered at all.
find_program(DRAGRACE_EMCC emcc)
find_program(DRAGRACE_NODE NAMES node nodejs)
if(DRAGRACE_EMCC AND DRAGRACE_NODE AND TARGET dragsim)
    # Argument sets, separated by "--": each is run natively and as WebAssembly.
    set(WEB_DRAGSIM_CASES
        -- --car default --shift-rpm 5400 --csv -
        -- --car default --shift-rpm 5300 --engine 6 --transmission 6 --differential 6 --body 6 --grip 6
           --gearbox 2 --final-drive 2 --distance 804 --csv -
        -- --car BMW_E30 --shift-rpm 5000 --dt 0.0166667 --csv -)
    set(WEB_DRAGSIM ${CMAKE_SOURCE_DIR}/build/web/src/tools/dragsim/dragsim.js)
    add_test(NAME web_dragsim_matches_native
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/compare-dragsim.sh $<TARGET_FILE:dragsim> ${WEB_DRAGSIM}
                     ${DRAGRACE_NODE} ${WEB_DRAGSIM_CASES})
    set_tests_properties(web_dragsim_matches_native PROPERTIES LABELS web TIMEOUT 600
                         ENVIRONMENT "WEB_BUILD_DIR=${CMAKE_SOURCE_DIR}/build/web;NODE_PATH=/usr/share/nodejs"
                         RUN_SERIAL TRUE)
    # Without the WebAssembly build it is skipped, unless every part is required.
    if(NOT DRAGRACE_REQUIRE_ALL)
        set_tests_properties(web_dragsim_matches_native PROPERTIES SKIP_RETURN_CODE 77)
    endif()
    # Races recorded natively and re-run by both builds.
    add_test(NAME web_replay_matches_native
             COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/compare-replay.sh $<TARGET_FILE:dragsim> ${WEB_DRAGSIM}
                     ${DRAGRACE_NODE}
                     -- --player BMW_E30 --opponent Nissan_GTR_R32 --engine 4 --player-shift-rpm 5700
                     -- --player Ferrari_458_Italia --opponent Bugatti_Chiron --distance 804 --opponent-tolerance 17
                        --player-shift-rpm 8200 --gearbox 2 --final-drive 2 --dt 0.0166667)
    set_tests_properties(web_replay_matches_native PROPERTIES LABELS web TIMEOUT 600
                         ENVIRONMENT "WEB_BUILD_DIR=${CMAKE_SOURCE_DIR}/build/web;NODE_PATH=/usr/share/nodejs"
                         RUN_SERIAL TRUE)
    if(NOT DRAGRACE_REQUIRE_ALL)
        set_tests_properties(web_replay_matches_native PROPERTIES SKIP_RETURN_CODE 77)
    endif()
elseif(NOT EMSCRIPTEN)
    dragrace_skip(web_dragsim_matches_native "needs emcc and node; scripts/install-deps.sh web")
    dragrace_skip(web_replay_matches_native "needs emcc and node; scripts/install-deps.sh web")
endif()
