# Build information for the banner line and the helpers that assemble targets.

set(VORLIX_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)

find_package(Git QUIET)
set(VORLIX_BUILD_ID "unknown")
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --short=12 HEAD
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE _rev OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE _rev_status ERROR_QUIET)
  if(_rev_status EQUAL 0 AND NOT _rev STREQUAL "")
    set(VORLIX_BUILD_ID "${_rev}")
  endif()
endif()

# string(TIMESTAMP) honours SOURCE_DATE_EPOCH when it is set.
string(TIMESTAMP VORLIX_BUILD_DATE "%Y-%m-%d %H:%M" UTC)
set(VORLIX_VERSION "${PROJECT_VERSION}r")
configure_file(${PROJECT_SOURCE_DIR}/cmake/vorlix_version.h.in ${VORLIX_GENERATED_DIR}/vorlix_version.h @ONLY)

# The programs' shared entry point (tools/common/program_entry.cpp) belongs to
# the programs alone, never to a library that tests link with their own main.
set(VORLIX_PROGRAM_ENTRY ${PROJECT_SOURCE_DIR}/tools/common/program_entry.cpp)

# A library from every .cpp of a directory; an interface library while it has none.
function(vorlix_static_or_interface target dir dep)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  list(REMOVE_ITEM _src ${VORLIX_PROGRAM_ENTRY})
  if(_src)
    add_library(${target} STATIC ${_src})
    target_link_libraries(${target} PUBLIC ${dep})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${dep})
  endif()
endfunction()

# A program from tools/<name>/: main.cpp holds the program's body
# `program_main` (and its own parser and help), which the shared entry point
# runs guarded; every other .cpp of the directory forms the library
# vorlix_tool_<name>, which tests can link.
function(vorlix_add_program name)
  set(_dir ${PROJECT_SOURCE_DIR}/tools/${name})
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${_dir}/*.cpp)
  list(REMOVE_ITEM _src ${_dir}/main.cpp)
  set(_deps vorlix_common vorlix_mesh)
  if(name STREQUAL "tetramesh_optimizer")
    list(PREPEND _deps vorlix_optimizer)
  endif()
  if(_src)
    add_library(vorlix_tool_${name} STATIC ${_src})
    target_link_libraries(vorlix_tool_${name} PUBLIC ${_deps})
    set_property(GLOBAL APPEND PROPERTY VORLIX_TOOL_LIBRARIES vorlix_tool_${name})
    set(_deps vorlix_tool_${name})
  endif()
  if(EXISTS ${_dir}/main.cpp)
    if(NOT TARGET vorlix_program_entry)
      add_library(vorlix_program_entry OBJECT ${VORLIX_PROGRAM_ENTRY})
      target_link_libraries(vorlix_program_entry PUBLIC vorlix_common)
    endif()
    add_executable(${name} ${_dir}/main.cpp)
    target_link_libraries(${name} PRIVATE vorlix_program_entry ${_deps})
    set_property(GLOBAL APPEND PROPERTY VORLIX_PROGRAMS ${name})
  endif()
endfunction()
