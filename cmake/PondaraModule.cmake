# Helpers that keep the per-directory bookkeeping out of the top-level list.

set_property(GLOBAL PROPERTY PONDARA_TEST_SETS "")
set_property(GLOBAL PROPERTY PONDARA_BENCH_SOURCES "")

# pondara_library(NAME DIRS dir... LINKS target...)
# Builds a static library from every .cpp below the directories (recursively, but not into a
# subdirectory that is itself a library), and records the tests found there.
function(pondara_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;LINKS" ${ARGN})
  set(sources "")
  set(tests "")
  set(benches "")
  foreach(dir ${ARG_DIRS})
    if(dir STREQUAL "platform")
      file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    else()
      file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    endif()
    foreach(f ${found})
      get_filename_component(base ${f} NAME)
      if(base MATCHES "_test\\.cpp$")
        list(APPEND tests ${f})
      elseif(base MATCHES "_bench\\.cpp$")
        list(APPEND benches ${f})
      elseif(base MATCHES "_fuzz\\.cpp$")
        # libFuzzer targets: built by pondara_fuzzers() when the compiler can.
        set_property(GLOBAL APPEND PROPERTY PONDARA_FUZZ_SOURCES ${f})
        set_property(GLOBAL APPEND PROPERTY PONDARA_FUZZ_LIBS ${name})
      elseif(NOT base STREQUAL "main.cpp")
        list(APPEND sources ${f})
      endif()
    endforeach()
  endforeach()
  if(NOT sources)
    set(stub ${CMAKE_BINARY_DIR}/stubs/${name}.cpp)
    file(WRITE ${stub} "// ${name} has no sources yet.\n")
    list(APPEND sources ${stub})
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  if(tests)
    set_property(GLOBAL APPEND PROPERTY PONDARA_TEST_SETS "${name}")
    set_property(GLOBAL PROPERTY PONDARA_TESTS_${name} "${tests}")
  endif()
  if(benches)
    set_property(GLOBAL APPEND PROPERTY PONDARA_BENCH_SOURCES ${benches})
    set_property(GLOBAL APPEND PROPERTY PONDARA_BENCH_LIBS ${name})
  endif()
endfunction()

# Every test file includes gtest, whose parsing is a good part of a test file's compile time:
# the test programs share one precompiled header of it and the standard headers most tests use.
# The first test program builds it and the others reuse it (they are compiled with the same flags;
# -Winvalid-pch, which CMake adds, turns a mismatch into an error under -Werror).
set(PONDARA_TEST_PCH_HEADERS <gtest/gtest.h> <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem>
  <functional> <map> <memory> <set> <string> <utility> <vector>)

function(pondara_test_pch target)
  # With the header precompiled, gcc 12 reports its false -Warray-bounds (and kin) on std::string
  # code inlined from its own headers, which it stays silent about when it parses them as text.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-array-bounds -Wno-stringop-overflow -Wno-restrict)
  endif()
  get_property(owner GLOBAL PROPERTY PONDARA_TEST_PCH_OWNER)
  if(owner)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  else()
    target_precompile_headers(${target} PRIVATE ${PONDARA_TEST_PCH_HEADERS})
    set_property(GLOBAL PROPERTY PONDARA_TEST_PCH_OWNER ${target})
  endif()
endfunction()

# One test program per library, with the library's own tests; end-to-end tests that drive the
# real program live in tests/e2e and link everything.
function(pondara_tests)
  get_property(sets GLOBAL PROPERTY PONDARA_TEST_SETS)
  foreach(name ${sets})
    get_property(tests GLOBAL PROPERTY PONDARA_TESTS_${name})
    add_executable(${name}_tests ${tests})
    pondara_test_pch(${name}_tests)
    target_link_libraries(${name}_tests PRIVATE ${name} pondara_host_headless GTest::gtest GTest::gtest_main)
    if(name STREQUAL "pondara_databuilder")
      target_link_libraries(${name}_tests PRIVATE pondara_game)
      # The determinism test compares its own data set with the one the build wrote.
      add_dependencies(${name}_tests pondara_default_data)
    endif()
    target_compile_definitions(${name}_tests PRIVATE
      PONDARA_BUILD_DIR="${CMAKE_BINARY_DIR}" PONDARA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    gtest_discover_tests(${name}_tests DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "PONDARA_HOST=headless")
  endforeach()
  file(GLOB e2e CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/e2e/*.cpp)
  if(e2e)
    add_executable(pondara_e2e_tests ${e2e})
    pondara_test_pch(pondara_e2e_tests)
    target_link_libraries(pondara_e2e_tests PRIVATE pondara_game pondara_databuilder pondara_host_headless GTest::gtest GTest::gtest_main)
    target_compile_definitions(pondara_e2e_tests PRIVATE
      PONDARA_BUILD_DIR="${CMAKE_BINARY_DIR}" PONDARA_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      PONDARA_PROGRAM="$<TARGET_FILE:pondara>" PONDARA_DATA_TOOL="$<TARGET_FILE:pondara-data>")
    add_dependencies(pondara_e2e_tests pondara pondara-data pondara_default_data)
    gtest_discover_tests(pondara_e2e_tests DISCOVERY_MODE PRE_TEST)
  endif()
endfunction()

function(pondara_benchmarks)
  find_package(benchmark REQUIRED)
  get_property(benches GLOBAL PROPERTY PONDARA_BENCH_SOURCES)
  get_property(libs GLOBAL PROPERTY PONDARA_BENCH_LIBS)
  if(benches)
    add_executable(pondara_bench ${benches})
    target_link_libraries(pondara_bench PRIVATE ${libs} pondara_host_headless benchmark::benchmark benchmark::benchmark_main)
  endif()
endfunction()

# One libFuzzer executable per *_fuzz.cpp recorded by pondara_library(), linked with the library
# its file lives in, into ${CMAKE_BINARY_DIR}/fuzz; the target pondara_fuzz builds them all.
# Only with clang: the libraries are then built with coverage for the fuzzer (see the
# PONDARA_FUZZ option).
function(pondara_fuzzers)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(WARNING "PONDARA_FUZZ needs clang; no fuzz targets are built")
    return()
  endif()
  get_property(sources GLOBAL PROPERTY PONDARA_FUZZ_SOURCES)
  get_property(libs GLOBAL PROPERTY PONDARA_FUZZ_LIBS)
  add_custom_target(pondara_fuzz)
  foreach(source lib IN ZIP_LISTS sources libs)
    get_filename_component(name ${source} NAME_WE)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${lib} pondara_host_headless)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    add_dependencies(pondara_fuzz ${name})
  endforeach()
endfunction()
