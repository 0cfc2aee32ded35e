# cmake -DSOURCE_DIR=<src> -P check_includes.cmake
# The headers a layer may include, as the link graph allows: the framework core includes only
# itself, the platform only itself and the framework core. An include of a header above would
# compile (every library sees all of src/) and link by luck, so it is refused here.
cmake_minimum_required(VERSION 3.20)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<src> -P check_includes.cmake")
endif()

set(problems "")
foreach(layer "framework/core" "platform")
  if(layer STREQUAL "platform")
    set(allowed "^(platform|framework/core)/")
  else()
    set(allowed "^framework/core/")
  endif()
  file(GLOB_RECURSE files ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" header "${line}")
      # Headers of the same folder, named without a path, are the folder's own.
      if(NOT header MATCHES "/" OR header MATCHES "${allowed}")
        continue()
      endif()
      file(RELATIVE_PATH shown ${SOURCE_DIR} ${file})
      list(APPEND problems "${shown} includes ${header}, above ${layer}")
    endforeach()
  endforeach()
endforeach()

if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "headers included from a layer above:\n  ${text}")
endif()
message(STATUS "the framework core and the platform include nothing above them")
