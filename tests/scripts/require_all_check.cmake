# Configures the project with one optional dependency hidden (Google Benchmark) in a
# scratch folder: without DRAGRACE_REQUIRE_ALL the benchmarks are skipped with a status
# line and the configure succeeds; with it, the configure fails and names them.
# Usage: cmake -DSOURCE=... -DWORK=... -DGENERATOR=... -DCXX=... -P require_all_check.cmake
foreach(mode OFF ON)
    set(dir ${WORK}/require_all_${mode})
    file(REMOVE_RECURSE ${dir})
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${dir} -G ${GENERATOR} -DCMAKE_CXX_COMPILER=${CXX}
                -DCMAKE_C_COMPILER=${CC} -DDRAGRACE_TESTS=OFF -DDRAGRACE_DESKTOP=OFF
                -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DDRAGRACE_REQUIRE_ALL=${mode}
        RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    file(REMOVE_RECURSE ${dir})
    set(all "${out}${err}")
    if(mode STREQUAL "OFF")
        if(NOT status EQUAL 0 OR NOT all MATCHES "dragrace_bench: skipped")
            message(FATAL_ERROR "without DRAGRACE_REQUIRE_ALL the configure should skip the benchmarks and pass "
                                "(status ${status}):\n${all}")
        endif()
    else()
        if(status EQUAL 0 OR NOT all MATCHES "dragrace_bench: missing, and DRAGRACE_REQUIRE_ALL is on")
            message(FATAL_ERROR "with DRAGRACE_REQUIRE_ALL the configure should fail naming the benchmarks "
                                "(status ${status}):\n${all}")
        endif()
    endif()
endforeach()
