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

# A library from every .cpp of a directory; an interface library while it has none.
function(vorlix_static_or_interface target dir dep)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(_src)
    add_library(${target} STATIC ${_src})
    target_link_libraries(${target} PUBLIC ${dep})
  else()
    add_library(${target} INTERFACE)
    target_link_libraries(${target} INTERFACE ${dep})
  endif()
endfunction()

# A program built from every .cpp of tools/<name>/.
function(vorlix_add_program name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tools/${name}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE vorlix_common vorlix_mesh)
  if(name STREQUAL "tetramesh_optimizer")
    target_link_libraries(${name} PRIVATE vorlix_optimizer)
  endif()
  set_property(GLOBAL APPEND PROPERTY VORLIX_PROGRAMS ${name})
endfunction()
