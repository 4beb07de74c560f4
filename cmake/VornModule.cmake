# Helpers shared by every module of the tree. A module is a folder whose
# .cpp files form one static library; tests and benchmarks mirror the folders.

function(vm_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
   )
  if(VM_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

function(vm_sanitize target)
  if(VM_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# vm_module(NAME DIR <dir> [DEPS targets...])
# Builds every .cpp under DIR (recursively) into the static library NAME.
function(vm_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS" ${ARGN})
  if(NOT M_DIR)
    set(M_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  vm_warnings(${name})
  vm_sanitize(${name})
endfunction()

# vm_test(NAME DIR <dir> DEPS targets...)
# One GoogleTest executable per test folder; each test case becomes a CTest test.
function(vm_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  vm_warnings(${name})
  vm_sanitize(${name})
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST PROPERTIES LABELS ${name})
  # The environment is set by a script that runs after discovery: a list value
  # (two variables) does not survive gtest_discover_tests' PROPERTIES.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_script}
    "foreach(t IN LISTS ${name}_TESTS)\n"
    "  set_tests_properties(\"\${t}\" PROPERTIES ENVIRONMENT \"VM_SOURCE_DIR=${CMAKE_SOURCE_DIR};VM_BINARY_DIR=${CMAKE_BINARY_DIR}\")\n"
    "endforeach()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()

# vm_bench(NAME DIR <dir> DEPS targets...)
function(vm_bench name)
  cmake_parse_arguments(B "" "DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${B_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark benchmark::benchmark_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  vm_warnings(${name})
endfunction()

# vm_game_library(NAME DEPS targets...)
# The library game_NAME from every .cpp under game/NAME. Game libraries are
# declared bottom to top: a game library may link only one declared before it,
# which keeps their graph free of cycles. Every build checks that the folder
# includes no header of a game library it does not link, directly or through
# the libraries it links.
function(vm_game_library name)
  cmake_parse_arguments(G "" "" "DEPS" ${ARGN})
  set(allowed ${name})
  foreach(dep ${G_DEPS})
    if(dep MATCHES "^game_(.+)$")
      set(dep_name ${CMAKE_MATCH_1})
      if(NOT TARGET ${dep})
        message(FATAL_ERROR "game_${name} links ${dep}, which is not declared before it: game libraries "
                            "are declared bottom to top, so that their links form no cycle")
      endif()
      get_property(dep_allowed GLOBAL PROPERTY VM_GAME_ALLOWED_${dep_name})
      list(APPEND allowed ${dep_allowed})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES allowed)
  set_property(GLOBAL PROPERTY VM_GAME_ALLOWED_${name} ${allowed})
  set_property(GLOBAL APPEND PROPERTY VM_GAME_LIBRARIES ${name})

  set(dir ${CMAKE_SOURCE_DIR}/game/${name})
  vm_module(game_${name} DIR ${dir} DEPS ${G_DEPS})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/game_${name}.includes-checked)
  string(REPLACE ";" "," allowed_arg "${allowed}")
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} -DLIBRARY=${name} -DALLOWED=${allowed_arg}
            -P ${CMAKE_SOURCE_DIR}/cmake/CheckGameIncludes.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/CheckGameIncludes.cmake
    COMMENT "Checking the includes of game/${name}")
  add_custom_target(game_${name}_includes DEPENDS ${stamp})
  add_dependencies(game_${name} game_${name}_includes)
endfunction()

# A test that runs the include check of every game library, and fails on a
# game folder that is not a declared library.
function(vm_game_layering_test)
  if(NOT VM_BUILD_TESTS)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY VM_GAME_LIBRARIES)
  set(table "")
  foreach(name ${libraries})
    get_property(allowed GLOBAL PROPERTY VM_GAME_ALLOWED_${name})
    string(REPLACE ";" "," allowed "${allowed}")
    string(APPEND table "${name}=${allowed}:")
  endforeach()
  add_test(NAME GameLayering.IncludesFollowTheLinks
           COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_SOURCE_DIR} "-DTABLE=${table}"
                   -P ${CMAKE_SOURCE_DIR}/cmake/CheckGameIncludes.cmake)
  set_tests_properties(GameLayering.IncludesFollowTheLinks PROPERTIES LABELS layering)
endfunction()
