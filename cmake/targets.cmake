# The few kinds of target the project is made of.

pkg_check_modules(fmt REQUIRED IMPORTED_TARGET GLOBAL fmt)

function(jadegate_subdirectory folder)
  file(GLOB list CONFIGURE_DEPENDS ${folder}/CMakeLists.txt)
  if(list)
    add_subdirectory(${folder})
  endif()
endfunction()

# jadegate_precompile(NAME HEADER...): a precompiled header that other targets reuse.
function(jadegate_precompile name)
  file(CONFIGURE OUTPUT ${name}.cpp CONTENT "")
  add_library(${name} OBJECT ${CMAKE_CURRENT_BINARY_DIR}/${name}.cpp)
  target_precompile_headers(${name} PRIVATE ${ARGN})
endfunction()

set(JADEGATE_COMMON_HEADERS <algorithm> <array> <chrono> <cmath> <coroutine> <deque> <filesystem> <functional> <map>
    <memory> <mutex> <optional> <set> <span> <string> <unordered_map> <variant> <vector> <fmt/format.h> <glm/vec2.hpp>
    <glm/vec3.hpp>)
jadegate_precompile(common_headers ${JADEGATE_COMMON_HEADERS})

# jadegate_library(NAME [USES library...] [PACKAGES pkg-config-name...] [GENERATED file...])
# Every source under the current folder but main.cpp. The objects are linked whole, so that the types which only
# templates and scripts name still describe themselves. Set further properties on NAME_objects.
function(jadegate_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;PACKAGES;GENERATED")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name}_objects OBJECT ${sources} ${arg_GENERATED})
  target_precompile_headers(${name}_objects REUSE_FROM common_headers)
  target_include_directories(${name}_objects PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
  target_link_libraries(${name}_objects PUBLIC PkgConfig::fmt)
  foreach(package IN LISTS arg_PACKAGES)
    pkg_check_modules(${package} REQUIRED IMPORTED_TARGET GLOBAL ${package})
    # The feature macros that packages pass on from their own dependencies would void the precompiled header.
    set_property(TARGET PkgConfig::${package} PROPERTY INTERFACE_COMPILE_OPTIONS "")
    target_link_libraries(${name}_objects PRIVATE PkgConfig::${package})
  endforeach()

  add_library(${name} INTERFACE)
  target_link_libraries(${name} INTERFACE ${name}_objects $<TARGET_OBJECTS:${name}_objects> ${arg_USES})
  list(TRANSFORM arg_USES APPEND _objects)
  target_link_libraries(${name}_objects PUBLIC ${arg_USES})
endfunction()

# jadegate_program(NAME library...): the main.cpp of the current folder.
function(jadegate_program name)
  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_compile_definitions(${name} PRIVATE JADEGATE_VERSION="${PROJECT_VERSION}")
  add_dependencies(${name} data)
endfunction()
