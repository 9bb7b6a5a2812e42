# Runs dragsim's race mode end to end and checks its output.
#   -DDRAGSIM=path  -DMODE=default|usage
# default: the stock-car race prints a CSV with one 10-field row per fixed step,
#          numbered from 1, and a summary that matches the known result.
# usage:   bad command lines answer with status 2 and the usage text on stderr.

if(MODE STREQUAL "default")
    execute_process(
        COMMAND ${DRAGSIM} --race --player default --opponent default --opponent-tolerance 10
                --player-shift-rpm 5300 --csv -
        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "dragsim --race exited ${rc}: ${err}")
    endif()
    string(REPLACE "\n" ";" lines "${out}")
    list(GET lines 0 header)
    if(NOT header STREQUAL
       "step,clock_s,player_gear,player_rpm,player_kmh,player_m,opponent_gear,opponent_rpm,opponent_kmh,opponent_m")
        message(FATAL_ERROR "unexpected CSV header: ${header}")
    endif()
    set(expected_step 1)
    set(summary "")
    list(LENGTH lines n)
    math(EXPR last "${n} - 1")
    foreach(i RANGE 1 ${last})
        list(GET lines ${i} line)
        if(line STREQUAL "")
            continue()
        endif()
        if(line MATCHES "^[a-z_0-9]+=")
            list(APPEND summary "${line}")
            continue()
        endif()
        if(summary)
            message(FATAL_ERROR "CSV row after the summary: ${line}")
        endif()
        string(REPLACE "," ";" fields "${line}")
        list(LENGTH fields nf)
        list(GET fields 0 step)
        if(NOT nf EQUAL 10 OR NOT step EQUAL expected_step)
            message(FATAL_ERROR "bad row ${expected_step}: ${line}")
        endif()
        math(EXPR expected_step "${expected_step} + 1")
    endforeach()
    # The stock player shifts once and wins; the opponent, whose shift point lies above
    # the stock curve, stays in first gear and is still running when the results load.
    # Then both time slips (no reaction times without pro start; the opponent is not over
    # the line when the results load, so it has no ET and there is no margin).
    set(want "player_time=17.1000004;opponent_time=18.6199989;winner=player;time100=9.35999966;opponent_time100=0"
             "rt=;t60ft=3.68415132;t330ft=7.98567618;t660ft=11.4952069;trap660_kmh=113.052925"
             "t1000ft=14.5147932;et=17.0751113;trap_kmh=140.723088"
             "opponent_rt=;opponent_t60ft=3.68415132;opponent_t330ft=8.06053436;opponent_t660ft=12.5738667"
             "opponent_trap660_kmh=80.2295013;opponent_t1000ft=17.2239666;opponent_et=;opponent_trap_kmh="
             "margin_s=")
    string(JOIN ";" want ${want})
    if(NOT summary STREQUAL want)
        message(FATAL_ERROR "summary differs:\n  got  ${summary}\n  want ${want}")
    endif()
    if(NOT expected_step EQUAL 1145)
        message(FATAL_ERROR "expected 1144 rows, got ${expected_step} - 1")
    endif()
elseif(MODE STREQUAL "usage")
    set(cases
        "--race|--opponent-engine|7"
        "--race|--opponent-tolerance|ten"
        "--race|--player-shift-rpm"
        "--race|--opponent|NoSuchCar"
        "--race|--shift-rpm|5000"
        "--race|--no-shift|--player-shift-rpm|5000"
        "--race|--bogus"
        "--race|--pro-start|soon"
        "--race|--pro-start|-3.2"
        "--race|--pro-start|61"
        "--race|--pro-start|nan"
        "--race|--pro-start|0.2|--opponent-rt|-0.1"
        "--race|--opponent-rt|0.2")
    foreach(c ${cases})
        string(REPLACE "|" ";" args "${c}")
        execute_process(COMMAND ${DRAGSIM} ${args} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
        if(NOT rc EQUAL 2)
            message(FATAL_ERROR "dragsim ${args}: status ${rc}, expected 2")
        endif()
        if(NOT err MATCHES "usage: dragsim --race")
            message(FATAL_ERROR "dragsim ${args}: no usage on stderr: ${err}")
        endif()
        if(NOT out STREQUAL "")
            message(FATAL_ERROR "dragsim ${args}: printed to stdout: ${out}")
        endif()
    endforeach()
else()
    message(FATAL_ERROR "unknown MODE '${MODE}'")
endif()
