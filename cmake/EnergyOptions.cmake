# Compiler settings: the warnings of our code, the optional sanitizer build
# and the optional fuzzing build.
option(ENERGY_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(ENERGY_FUZZ "Build the libFuzzer targets under fuzz/ (needs clang)" OFF)

# The warnings our own code is held to; every target of the project links
# it, while code built from elsewhere keeps its own flags.
add_library(energy_warnings INTERFACE)
target_compile_options(energy_warnings INTERFACE -Wall -Wextra -Wpedantic)

if(ENERGY_SANITIZE AND ENERGY_FUZZ)
  message(FATAL_ERROR "ENERGY_SANITIZE and ENERGY_FUZZ are separate builds; the fuzzing build has its own sanitizers")
endif()

if(ENERGY_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

if(ENERGY_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "ENERGY_FUZZ needs clang (libFuzzer), e.g. CXX=clang++")
  endif()
  # Everything is instrumented for coverage and checked by ASan+UBSan; only
  # the fuzz targets themselves link the libFuzzer driver (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined -fno-sanitize-recover=all)
endif()

# The source and build folders are recorded in the debug information (and so
# in the linker's build id, a hash over it) and in __FILE__; they are written
# as . and build instead, so that the same sources give the same program in
# whatever folder they are built. The last matching map wins: the build folder
# is mapped after the source folder that usually holds it.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.)
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR "${PROJECT_BINARY_DIR}" NORMALIZE energy_build_in_source)
if(NOT energy_build_in_source)
  add_compile_options(-ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
endif()

# energy_node_program(TARGET)
# In the browser's build (emscripten), a program that node runs on this
# machine: a build step or a test. It reads and writes this machine's files
# as they are, links the JavaScript bindings that Qt's code calls, and
# finds the browser's languages where node has none (node_navigator.js).
function(energy_node_program target)
  if(EMSCRIPTEN)
    target_link_libraries(${target} PRIVATE embind)
    target_link_options(${target} PRIVATE "SHELL:-s NODERAWFS=1" "SHELL:-s EXIT_RUNTIME=1"
                        "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/cmake/node_navigator.js")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${PROJECT_SOURCE_DIR}/cmake/node_navigator.js")
  endif()
endfunction()
