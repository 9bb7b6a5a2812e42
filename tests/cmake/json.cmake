# The shipped programs carry no JSON library: they read and write JSON with our own
# profile/Json* (the profile tests hold it to the library, which they alone link).
foreach(program dragrace dragsim playtest)
    if(TARGET ${program})
        add_test(NAME ${program}_links_no_json_library
                 COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:${program}>
                         "-DSYMBOLS=nlohmann::" "-DWHAT=the JSON library"
                         -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/check_no_symbols.cmake)
    endif()
endforeach()
# The check itself: the profile tests do link the library, so it must fail there.
add_test(NAME check_no_json_library_sees_the_library
         COMMAND ${CMAKE_COMMAND} -DBINARY=$<TARGET_FILE:profile_tests>
                 "-DSYMBOLS=nlohmann::" "-DWHAT=the JSON library"
                 -P ${CMAKE_CURRENT_LIST_DIR}/../scripts/check_no_symbols.cmake)
set_tests_properties(check_no_json_library_sees_the_library PROPERTIES WILL_FAIL TRUE)
