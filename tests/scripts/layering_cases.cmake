cmake_minimum_required(VERSION 3.20)
# The layering check and the build's include paths, fed small fixtures: an upward
# include must fail both, an allowed one must pass both.
#
#   cmake -DSRC=<src> -DCHECK=<check_layering.cmake> -DWORK=<scratch folder>
#         [-DCXX=<compiler> -DLAYERS=<build>/layers] -P layering_cases.cmake

# Each case: name | file written in a fixture src/ | its include | expected ("pass" or a
# part of the check's message). The included file is created too (or a real one is
# copied for the compile cases), so the check resolves it as the compiler would.
set(cases
    "upward from host|host/Random.cpp|menus/LevelMenu.h|host/Random.cpp: includes \"menus/LevelMenu.h\", but host may not include menus"
    "race reading the HUD|race/Race.cpp|hud/Cluster.h|race may not include hud"
    "vehicle reading the race|vehicle/Car.h|race/Race.h|vehicle may not include race"
    "profile reading the career|profile/ProfileCodec.cpp|career/Results.h|profile may not include career"
    "gl backend reading the game|platform/gl/Renderer.cpp|career/PlayerStats.h|platform/gl may not include career"
    "a tool below the platform it uses|tools/dragsim/Table.cpp|gl/Renderer.h|tools/dragsim may not include platform/gl"
    "downward from menus|menus/LevelMenu.cpp|race/Race.h|pass"
    "the folder's own header, by its path|race/Race.cpp|race/Race.h|pass"
    "a backend's own header, next to it|platform/gl/Renderer.cpp|Renderer.h|pass"
    "a tool reading the game|tools/playtest/Playtest.cpp|content/Game.h|pass"
    "the desktop game reading a tool|platform/desktop/main.cpp|playtest/Playtest.h|pass"
    "platform header in the game|hud/Cluster.cpp|<SDL.h>|only src/platform may include platform headers"
    "a folder outside the table|newfolder/Thing.cpp|host/Host.h|its folder newfolder is not in src/Layers.cmake")

set(failed "")
set(n 0)
foreach(c ${cases})
    string(REPLACE "|" ";" fields "${c}")
    list(GET fields 0 name)
    list(GET fields 1 file)
    list(GET fields 2 include)
    list(GET fields 3 expected)
    math(EXPR n "${n} + 1")
    set(root ${WORK}/case${n}/src)
    file(REMOVE_RECURSE ${WORK}/case${n})
    file(MAKE_DIRECTORY ${root})
    file(COPY ${SRC}/Layers.cmake DESTINATION ${root})
    if(include MATCHES "^<")
        file(WRITE ${root}/${file} "#include ${include}\n")
    else()
        file(WRITE ${root}/${file} "#include \"${include}\"\n")
        # Where the compiler would find it: next to the file for a bare name, under
        # platform/ or tools/ for a backend's or a tool's folder, else under src/.
        get_filename_component(dir ${file} DIRECTORY)
        if(NOT include MATCHES "/")
            set(target ${dir}/${include})
        elseif(include MATCHES "^(gl|file|audio|desktop|web)/")
            set(target platform/${include})
        elseif(include MATCHES "^(playtest|dragsim)/")
            set(target tools/${include})
        else()
            set(target ${include})
        endif()
        if(NOT EXISTS ${root}/${target})
            file(WRITE ${root}/${target} "#pragma once\n")
        endif()
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -DSRC=${root} -P ${CHECK} RESULT_VARIABLE rc OUTPUT_VARIABLE out
                    ERROR_VARIABLE out)
    if(expected STREQUAL "pass")
        if(NOT rc EQUAL 0)
            list(APPEND failed "${name}: the check refused it:\n${out}")
        endif()
    else()
        string(FIND "${out}" "${expected}" at)
        if(rc EQUAL 0 OR at EQUAL -1)
            list(APPEND failed "${name}: expected the check to fail with \"${expected}\", got (status ${rc}):\n${out}")
        endif()
    endif()
endforeach()

# The build itself: host's include path does not reach menus/, content's does.
if(CXX AND LAYERS)
    file(WRITE ${WORK}/upward.cpp "#include \"menus/LevelMenu.h\"\n")
    foreach(layer host content)
        execute_process(COMMAND ${CXX} -std=c++20 -fsyntax-only -I${LAYERS}/${layer} ${WORK}/upward.cpp
                        RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
        if(layer STREQUAL "host" AND rc EQUAL 0)
            list(APPEND failed "compiling host code that includes menus/LevelMenu.h succeeded")
        elseif(layer STREQUAL "content" AND NOT rc EQUAL 0)
            list(APPEND failed "compiling content code that includes menus/LevelMenu.h failed:\n${out}")
        endif()
    endforeach()
endif()

if(failed)
    list(JOIN failed "\n\n" text)
    message(FATAL_ERROR "${text}")
endif()
message("layering: ${n} fixture cases held")
