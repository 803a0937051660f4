# Language, warnings, sanitizers and what keeps builds quick.

set(JADEGATE_SANITIZE "" CACHE STRING "The value of -fsanitize=, or empty")
option(JADEGATE_FUZZ "Build for libFuzzer, which needs clang" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_DEBUG "-g1 -D_GLIBCXX_ASSERTIONS")
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-missing-field-initializers -Werror -pthread)
add_link_options(-pthread -Wl,--as-needed)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 raises these inside correct uses of std::string, std::variant and Asio's fences.
  add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                      -Wno-stringop-overread -Wno-tsan)
endif()

if(JADEGATE_SANITIZE)
  add_compile_options(-fsanitize=${JADEGATE_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The sanitizers' records would otherwise cost millions of relocations at every start.
  add_link_options(-fsanitize=${JADEGATE_SANITIZE} -no-pie)
  add_compile_definitions(JADEGATE_SANITIZED)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND JADEGATE_SANITIZE MATCHES "undefined")
    # g++ leaves out of "undefined" the conversion of a real number that its integer type cannot hold, which a number
    # from a server can reach.
    add_compile_options(-fsanitize=float-cast-overflow)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND JADEGATE_SANITIZE MATCHES "undefined")
    # Clang 14 cannot place the function-type check in front of a coroutine ("Cannot represent a difference across
    # sections").
    add_compile_options(-fno-sanitize=function)
  endif()
endif()

if(JADEGATE_FUZZ)
  # Without its time stamp, a precompiled header stays valid when it comes out of the compiler cache.
  add_compile_options(-fsanitize=fuzzer-no-link "SHELL:-Xclang -fno-pch-timestamp")
endif()

find_program(CCACHE ccache)
if(CCACHE)
  # Relative paths let several checkouts share one cache; the sloppiness is what precompiled headers need.
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
      CCACHE_INODECACHE=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

find_package(PkgConfig REQUIRED)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
