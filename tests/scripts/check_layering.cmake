# Fails when game or host code includes a platform header: only src/platform may.
file(GLOB_RECURSE sources ${SRC}/host/* ${SRC}/profile/* ${SRC}/data/* ${SRC}/state/* ${SRC}/vehicle/* ${SRC}/race/* ${SRC}/hud/* ${SRC}/career/*
     ${SRC}/menus/* ${SRC}/content/*)
set(bad "")
foreach(f ${sources})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL|GLES|EGL|AL/|emscripten|unistd|fcntl|sys/|windows)")
    if(lines)
        list(APPEND bad "${f}: ${lines}")
    endif()
endforeach()
if(bad)
    message(FATAL_ERROR "platform headers outside src/platform:\n${bad}")
endif()
