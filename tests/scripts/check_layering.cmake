cmake_minimum_required(VERSION 3.20)
# Checks every include of every source folder against the layer table src/Layers.cmake:
# a quoted include must land in the folder itself or in one the table lets it use, and
# only src/platform may include SDL, GL, OpenAL, Emscripten or OS headers. Every folder
# of src/ with sources must be in the table.
#
#   cmake -DSRC=<src folder> -P check_layering.cmake              check; fails on a wrong edge
#   cmake -DSRC=<src folder> -DPRINT_GRAPH=ON -P check_layering.cmake
#                                 also print the include graph between folders, one edge a
#                                 line with the number of includes ("upward" marks a wrong one)
if(NOT SRC)
    message(FATAL_ERROR "check_layering: SRC (the src folder) is not set")
endif()
get_filename_component(SRC ${SRC} ABSOLUTE)
include(${SRC}/Layers.cmake)

# The folders the table knows: the game layers, then every key with a DRAGRACE_USES_ entry.
set(folders ${DRAGRACE_GAME_LAYERS})
get_cmake_property(variables VARIABLES)
foreach(v ${variables})
    if(v MATCHES "^DRAGRACE_USES_(.+)$" AND NOT CMAKE_MATCH_1 IN_LIST folders)
        list(APPEND folders ${CMAKE_MATCH_1})
    endif()
endforeach()

# The folder a source path (relative to src/) belongs to: platform/<backend>, tools/<tool>
# or the first path component.
function(folder_of relative out)
    if(relative MATCHES "^(platform|tools)/([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}" PARENT_SCOPE)
    elseif(relative MATCHES "^([^/]+)/")
        set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

set(errors "")
set(edges "")

# Every folder with C++ sources must be in the table.
file(GLOB_RECURSE all_sources RELATIVE ${SRC} ${SRC}/*.h ${SRC}/*.hpp ${SRC}/*.cpp)
foreach(f ${all_sources})
    folder_of(${f} folder)
    if(folder AND NOT folder IN_LIST folders)
        list(APPEND errors "src/${f}: its folder ${folder} is not in src/Layers.cmake")
    endif()
endforeach()

foreach(f ${all_sources})
    folder_of(${f} folder)
    if(NOT folder OR NOT folder IN_LIST folders)
        continue()
    endif()
    set(allowed ${folder} ${DRAGRACE_USES_${folder}})
    get_filename_component(dir ${SRC}/${f} DIRECTORY)
    file(STRINGS ${SRC}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line ${lines})
        if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<(SDL|GL|GLES|EGL|AL/|emscripten|unistd|fcntl|sys/|windows)")
            if(NOT folder MATCHES "^platform/")
                list(APPEND errors "src/${f}: ${line} (only src/platform may include platform headers)")
            endif()
            continue()
        endif()
        if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\"")
            continue()
        endif()
        set(name ${CMAKE_MATCH_1})
        # As the compiler looks: next to the file, then from src/, src/platform, src/tools.
        set(found "")
        foreach(root ${dir} ${SRC} ${SRC}/platform ${SRC}/tools)
            if(EXISTS ${root}/${name})
                get_filename_component(found ${root}/${name} ABSOLUTE)
                break()
            endif()
        endforeach()
        if(NOT found)
            continue() # a generated header (the embedded font); it lives in its own folder
        endif()
        file(RELATIVE_PATH target ${SRC} ${found})
        folder_of(${target} to)
        if(NOT to OR to STREQUAL folder)
            continue()
        endif()
        set(edge "${folder} -> ${to}")
        if(NOT to IN_LIST allowed)
            list(APPEND errors "src/${f}: includes \"${name}\", but ${folder} may not include ${to}")
            set(edge "${edge} upward")
        endif()
        list(APPEND edges "${edge}")
    endforeach()
endforeach()

if(PRINT_GRAPH)
    list(JOIN folders " " order)
    message("folders in src/Layers.cmake: ${order}")
    # One line per edge with its number of includes (the sorted list holds each edge's
    # includes side by side).
    list(SORT edges)
    set(previous "")
    set(count 0)
    foreach(e ${edges} "")
        if(e STREQUAL previous)
            math(EXPR count "${count} + 1")
            continue()
        endif()
        if(previous)
            message("${previous} (${count})")
        endif()
        set(previous "${e}")
        set(count 1)
    endforeach()
endif()

if(errors)
    # One line each, unwrapped, so an editor can jump to the file.
    foreach(e ${errors})
        message("${e}")
    endforeach()
    list(LENGTH errors count)
    message(FATAL_ERROR "layering: ${count} include(s) against the table in src/Layers.cmake")
endif()
