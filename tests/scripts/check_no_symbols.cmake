# Fails when BINARY carries any of SYMBOLS (demangled name parts, split by commas), saying
# which, as WHAT. Used to show that a program does not link a part it must not carry:
# the headless tools the sound synthesiser, the shipped programs the JSON library.
find_program(NM nm)
if(NOT NM)
    message(STATUS "nm not found; skipped")
    return()
endif()
execute_process(COMMAND ${NM} -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm could not read ${BINARY}")
endif()
string(REPLACE "," ";" names "${SYMBOLS}")
foreach(name IN LISTS names)
    string(FIND "${symbols}" "${name}" at)
    if(NOT at EQUAL -1)
        message(FATAL_ERROR "${BINARY} links ${WHAT} (${name})")
    endif()
endforeach()
