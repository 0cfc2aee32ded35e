# Helpers that keep each folder's CMakeLists.txt to a few lines.

# vellomar_library(NAME <target> [DEPS <targets...>] [PUBLIC_DEPS <targets...>])
# Builds every .cpp of the calling folder into one static library whose headers are
# included from src/ ("framework/core/signal.h").
function(vellomar_library)
  cmake_parse_arguments(ARG "" "NAME" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${ARG_NAME} STATIC ${sources} ${headers})
  target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${ARG_NAME} PUBLIC ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
endfunction()

# vellomar_test(NAME <target> [DEPS <targets...>])
# One test program per folder of tests/, from every .cpp in it; each test case is its own CTest test.
function(vellomar_test)
  cmake_parse_arguments(ARG "" "NAME" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${ARG_NAME} ${sources})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${ARG_NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${ARG_NAME} PRIVATE
    VELLOMAR_SOURCE_ASSETS="${VELLOMAR_SOURCE_ASSETS}"
    VELLOMAR_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${ARG_NAME} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# Adds every subfolder (recursively, parents first) that has a CMakeLists.txt, so a new
# library only needs its own folder. Order: framework core, platform, framework scene, the rest.
function(vellomar_add_subdirectories root)
  set(order
    framework/core
    platform/time platform/scene platform/storage platform/assets platform/physics
    platform/render platform/anim platform/audio platform/ui platform/sdk platform/app
    framework/scene
    ui_states audio
    game/data game/config game/services game/economy game/match game/analytics game/screens game/scene)
  set(added "")
  foreach(dir ${order})
    if(EXISTS ${PROJECT_SOURCE_DIR}/${root}/${dir}/CMakeLists.txt)
      add_subdirectory(${root}/${dir})
      list(APPEND added ${dir})
    endif()
  endforeach()
  if(EXISTS ${PROJECT_SOURCE_DIR}/${root}/CMakeLists.txt)
    add_subdirectory(${root})
  endif()
endfunction()

# vellomar_write_link_graph(<file>)
# Writes the link graph of our libraries, one "target: dep;dep" line each (only vellomar_*
# libraries; generator expressions such as $<LINK_ONLY:...> unwrapped), for
# cmake/check_link_graph.cmake. Call it once every library exists.
function(vellomar_write_link_graph file)
  set(dirs ${PROJECT_SOURCE_DIR})
  set(libraries "")
  while(dirs)
    list(POP_FRONT dirs dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target ${targets})
      get_target_property(type ${target} TYPE)
      if(target MATCHES "^vellomar_" AND type MATCHES "LIBRARY$")
        list(APPEND libraries ${target})
      endif()
    endforeach()
  endwhile()
  set(text "")
  foreach(target ${libraries})
    get_target_property(private ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(deps "")
    foreach(dep ${private} ${interface})
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      if(dep IN_LIST libraries)
        list(APPEND deps ${dep})
      endif()
    endforeach()
    list(REMOVE_DUPLICATES deps)
    string(APPEND text "${target}: ${deps}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
