# Fails when BINARY carries the JSON library: the shipped programs read and write their
# JSON with profile/Json, JsonReader and JsonWriter, and the library is only the tests'
# yardstick (a shipped source that includes it does not compile either).
find_program(NM nm)
if(NOT NM)
    message(STATUS "nm not found; skipped")
    return()
endif()
execute_process(COMMAND ${NM} -C ${BINARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "nm could not read ${BINARY}")
endif()
string(FIND "${symbols}" "nlohmann::" at)
if(NOT at EQUAL -1)
    message(FATAL_ERROR "${BINARY} links the JSON library (nlohmann::)")
endif()
