# dragsim --race --record FILE then --replay FILE: the replay re-runs to the same lines
# (exit 0), a copy with one shift moved does not reproduce (exit 1), and files that are
# not usable replays exit 2 with a message and print no race.
#   -DDRAGSIM=path  -DWORK=folder
file(MAKE_DIRECTORY ${WORK})
set(replay ${WORK}/recorded.json)
execute_process(COMMAND ${DRAGSIM} --race --player BMW_E30 --opponent Nissan_GTR_R32 --engine 3
                        --opponent-tolerance 30 --player-shift-rpm 5600 --record ${replay}
                RESULT_VARIABLE rc OUTPUT_VARIABLE raced ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${replay})
    message(FATAL_ERROR "dragsim --race --record exited ${rc}: ${err}")
endif()

execute_process(COMMAND ${DRAGSIM} --replay ${replay} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "reproduced=yes")
    message(FATAL_ERROR "the replay did not reproduce (exit ${rc}): ${out}${err}")
endif()
# The race's lines are the recording race's own.
string(FIND "${out}" "${raced}" at)
if(at EQUAL -1)
    message(FATAL_ERROR "replayed lines differ:\n${out}\nraced:\n${raced}")
endif()

# One shift a step later: a valid file whose race ends otherwise.
file(READ ${replay} text)
string(REGEX MATCH "\\[([0-9]+),\"U\\+\"\\]" shift "${text}")
set(step ${CMAKE_MATCH_1})
math(EXPR later "${step} + 1")
string(REPLACE "[${step},\"U+\"]" "[${later},\"U+\"]" moved "${text}")
file(WRITE ${WORK}/moved.json "${moved}")
execute_process(COMMAND ${DRAGSIM} --replay ${WORK}/moved.json RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 1 OR NOT out MATCHES "reproduced=no")
    message(FATAL_ERROR "a moved shift should not reproduce (exit 1), got ${rc}: ${out}${err}")
endif()

# name | file text ("" writes no file)
string(SUBSTRING "${text}" 0 200 truncated)
string(REPLACE "\"version\": 1" "\"version\": 7" newer "${text}")
string(REPLACE "BMW_E30" "Ford_Focus" unknown "${text}")
foreach(case truncated newer unknown missing folder)
    set(path ${WORK}/${case}.json)
    if(case STREQUAL "folder")
        file(MAKE_DIRECTORY ${path})
    elseif(NOT case STREQUAL "missing")
        file(WRITE ${path} "${${case}}")
    endif()
    execute_process(COMMAND ${DRAGSIM} --replay ${path} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 2 OR out MATCHES "player_time" OR NOT err MATCHES "dragsim: ")
        message(FATAL_ERROR "${case}: a bad replay file should exit 2 with a message, got ${rc}: ${out}${err}")
    endif()
endforeach()
