cmake_minimum_required(VERSION 3.25)
# Checks that a game folder includes only headers of the game libraries it may
# use. Two ways to run it (cmake -P):
#   -DROOT=<source dir> -DLIBRARY=<folder> -DALLOWED=<folder,folder,...>
#   -DROOT=<source dir> -DTABLE=<folder=a,b,c:folder=...:>   every library, and
#       every folder under game/ must be one of them
# Each offending include is reported as FILE:LINE with what it includes.

function(check_folder library allowed out_errors)
  set(errors "")
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/game/${library}/*.h ${ROOT}/game/${library}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${ROOT}/${file} lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]+\"game/([^/\"]+)/")
        set(target ${CMAKE_MATCH_1})
        if(NOT target IN_LIST allowed)
          list(APPEND errors
               "${file}:${number}: game/${library} includes a header of game/${target}, which game_${library} does not link")
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out_errors} "${errors}" PARENT_SCOPE)
endfunction()

set(all_errors "")
if(DEFINED TABLE)
  set(declared "")
  string(REPLACE ":" ";" entries "${TABLE}")
  foreach(entry ${entries})
    string(REGEX MATCH "^([^=]+)=(.*)$" _ "${entry}")
    set(library ${CMAKE_MATCH_1})
    string(REPLACE "," ";" allowed "${CMAKE_MATCH_2}")
    list(APPEND declared ${library})
    check_folder(${library} "${allowed}" errors)
    list(APPEND all_errors ${errors})
  endforeach()
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${ROOT}/game ${ROOT}/game/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${ROOT}/game/${child} AND NOT child IN_LIST declared)
      list(APPEND all_errors "game/${child}: a folder that is no game library (declare it in game/CMakeLists.txt)")
    endif()
  endforeach()
else()
  string(REPLACE "," ";" allowed "${ALLOWED}")
  check_folder(${LIBRARY} "${allowed}" all_errors)
endif()

# One unwrapped line per finding, so that editors can jump to FILE:LINE.
if(all_errors)
  foreach(error IN LISTS all_errors)
    execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${error}")
  endforeach()
  list(LENGTH all_errors count)
  message(FATAL_ERROR "${count} include(s) break the game's layering (game/CMakeLists.txt)")
endif()
