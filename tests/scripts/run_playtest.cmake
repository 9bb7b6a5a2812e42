# Runs playtest and checks its exit status and, optionally, its output.
#   -DPLAYTEST=exe -DARGS="a;b" -DEXPECT_RC=0 [-DEXPECT_OUT=regex] [-DPROFILE=file]
# A PROFILE file is removed first, so every run starts from a fresh profile.
if(PROFILE)
    file(REMOVE ${PROFILE})
endif()
execute_process(COMMAND ${PLAYTEST} ${ARGS} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL EXPECT_RC)
    message(FATAL_ERROR "playtest exited with ${rc}, expected ${EXPECT_RC}")
endif()
if(DEFINED EXPECT_OUT AND NOT "${out}${err}" MATCHES "${EXPECT_OUT}")
    message(FATAL_ERROR "playtest output does not match '${EXPECT_OUT}'")
endif()
