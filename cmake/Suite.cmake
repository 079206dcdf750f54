# Small helpers shared by every folder's CMakeLists.txt.

# Compiles through ccache when it is installed (and no other launcher was
# given), with paths taken relative to the source folder so that another
# clone or build folder reuses the same cache entries, and with the settings
# that let it cache compilations that use precompiled headers.
macro(suite_use_compiler_cache)
  find_program(SUITE_CCACHE ccache)
  if(SUITE_CCACHE AND (NOT CMAKE_CXX_COMPILER_LAUNCHER OR CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache$"))
    set(_suite_ccache ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros ${SUITE_CCACHE})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_suite_ccache})
    set(CMAKE_C_COMPILER_LAUNCHER ${_suite_ccache})
  endif()
endmacro()

# Adds a folder of the window layers as suite_add_folder does; its targets
# of some size (and those of its tests) compile the Qt headers that nearly
# every file includes once per target instead of once per file (the tests
# share theirs: suite_test_headers).
function(suite_add_qt_folder dir)
  suite_add_folder(${dir})
  foreach(sub ${dir} ${dir}/tests)
    get_property(_added GLOBAL PROPERTY SUITE_ADDED_FOLDERS)
    if(NOT sub IN_LIST _added)
      continue()
    endif()
    get_property(_targets DIRECTORY ${CMAKE_SOURCE_DIR}/${sub} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS _targets)
      get_target_property(_type ${t} TYPE)
      get_target_property(_sources ${t} SOURCES)
      list(LENGTH _sources _count)
      get_target_property(_shared ${t} PRECOMPILE_HEADERS_REUSE_FROM)
      if((_type STREQUAL "STATIC_LIBRARY" OR _type STREQUAL "EXECUTABLE") AND _count GREATER 3 AND NOT _shared)
        target_precompile_headers(${t} PRIVATE <QApplication> <QDialog> <QPainter> <QWidget>)
      endif()
    endforeach()
  endforeach()
endfunction()

# Adds a folder (and its tests/ sub-folder, when present) to the build.
function(suite_add_folder dir)
  if(EXISTS ${CMAKE_SOURCE_DIR}/${dir}/CMakeLists.txt)
    add_subdirectory(${dir})
    set_property(GLOBAL APPEND PROPERTY SUITE_ADDED_FOLDERS ${dir})
    if(SUITE_TESTS AND EXISTS ${CMAKE_SOURCE_DIR}/${dir}/tests/CMakeLists.txt)
      add_subdirectory(${dir}/tests)
      set_property(GLOBAL APPEND PROPERTY SUITE_ADDED_FOLDERS ${dir}/tests)
    endif()

  endif()
endfunction()

# suite_library(NAME) builds a static library from every .cpp in the calling
# folder and its topic sub-folders (store/, calc/...), leaving out tests/ and
# sub-folders that are libraries of their own (they have a CMakeLists.txt).
# Links and includes are added by the caller with target_link_libraries.
function(suite_library name)
  file(GLOB_RECURSE _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER _src EXCLUDE REGEX "/tests/")
  file(GLOB_RECURSE _own LIST_DIRECTORIES false ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  foreach(_list IN LISTS _own)
    get_filename_component(_dir ${_list} DIRECTORY)
    list(FILTER _src EXCLUDE REGEX "^${_dir}/")
  endforeach()
  if(NOT _src)
    # A folder whose code has not arrived yet, or a headers-only one.
    set(_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp)
    file(WRITE ${_src} "// This folder has no sources of its own yet.\n")
  endif()
  add_library(${name} STATIC ${_src})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
endfunction()

# suite_scratch_folder(TARGET DIR) makes the test or benchmark executable
# TARGET move into DIR (in the build tree) before main, whatever folder it is
# started from.
# The folder is named in a small generated source of its own, so that the
# target's other sources compile the same in every build folder (and a
# compiler cache serves them across clones).
function(suite_scratch_folder target dir)
  file(MAKE_DIRECTORY ${dir})
  set(_source ${CMAKE_CURRENT_BINARY_DIR}/${target}_scratch_folder.cpp)
  file(CONFIGURE OUTPUT ${_source}
    CONTENT "#define SUITE_SCRATCH_DIR \"${dir}\"\n#include \"cmake/ScratchFolder.cpp\"\n")
  target_sources(${target} PRIVATE ${_source})
endfunction()

# suite_home_environment(VAR DIR) sets VAR to the environment of a home of
# its own in DIR ("home", with the configuration, data, cache and state
# folders below it), the layout cmake/ScratchFolder.cpp gives every test and
# benchmark executable: what a test starts never reaches the user's home.
function(suite_home_environment var dir)
  set(_home ${dir}/home)
  set(${var} "HOME=${_home};XDG_CONFIG_HOME=${_home}/.config;XDG_DATA_HOME=${_home}/.local/share"
      "XDG_CACHE_HOME=${_home}/.cache;XDG_STATE_HOME=${_home}/.local/state" PARENT_SCOPE)
endfunction()

# suite_label_tests() gives the tests the calling folder adds with add_test
# the label "drivers" and the label of the layer the folder belongs to, and
# the home of the folder's own (suite_home_environment) that the drivers they
# run take.
function(suite_label_tests)
  get_property(_tests DIRECTORY PROPERTY TESTS)
  if(_tests)
    suite_home_environment(_env ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${_tests} PROPERTIES LABELS "drivers;${SUITE_LAYER_LABEL}" ENVIRONMENT "${_env}")
  endif()
endfunction()

# suite_test(NAME LIBS...) builds one GoogleTest executable from every .cpp of
# the calling tests/ folder and registers its tests with CTest. Tests run in
# their own scratch folder so that files they write never meet another test's.
function(suite_test name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT _src)
    return()
  endif()
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # The tests' own sources are not optimised: the time of a test run lies in
  # the libraries' code, and optimising the test sources took half the time
  # of either build's code generation. The few whose own code computes a
  # reference by brute force say so (suite_optimised_test_sources).
  target_compile_options(${name} PRIVATE -O0)
  target_compile_definitions(${name} PRIVATE
    SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SUITE_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
  suite_test_headers(${name})
  set(_work ${CMAKE_CURRENT_BINARY_DIR}/work)
  suite_scratch_folder(${name} ${_work})
  # Labelled with the executable's name, so that CI can run one layer's tests.
  # Tests whose windows share one X display (SUITE_TEST_LOCK set by the
  # calling folder) run one at a time: keyboard focus is the display's, and
  # another test's window taking it would end an edit under way.
  # The user's folders (settings, recent files, shell file types, caches)
  # lie in the executable's scratch folder too, which the executable itself
  # sets before main (cmake/ScratchFolder.cpp), so that no test writes to
  # the home of whoever runs them, through CTest or not.
  # In a layer with a label of its own, the label is the layer's and the
  # executable's, as "qt_free.common_core_tests" (one label: the properties
  # reach the discovered tests as a flat list).
  set(_label ${name})
  if(SUITE_LAYER_LABEL)
    set(_label ${SUITE_LAYER_LABEL}.${name})
  endif()
  set(_props LABELS ${_label})
  if(SUITE_TEST_LOCK)
    list(APPEND _props RESOURCE_LOCK ${SUITE_TEST_LOCK})
  endif()
  gtest_discover_tests(${name} WORKING_DIRECTORY ${_work} DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60 PROPERTIES ${_props})
  # The tests that SUITE_SCALED_TESTS (a GoogleTest filter) names run a second
  # time as "scaled.<test>" on a display scaled by 2, as a desktop on a
  # high-density screen sets it (Qt takes the scale when its application
  # object is made): windows laid out in logical pixels draw in device pixels.
  if(SUITE_SCALED_TESTS)
    gtest_discover_tests(${name} WORKING_DIRECTORY ${_work} DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60 TEST_PREFIX scaled. TEST_FILTER ${SUITE_SCALED_TESTS}
      PROPERTIES ${_props} ENVIRONMENT QT_SCALE_FACTOR=2)
  endif()
endfunction()

# suite_test_headers(TARGET) gives the test executable TARGET the headers
# every test includes precompiled once for the whole build: GoogleTest's, and
# in the window layers Qt's most used ones too. One precompiled header serves
# the Qt-free layers' tests and one the window layers' (Qt's code is
# position-independent, which a precompiled header must match).
function(suite_test_headers target)
  if(SUITE_LAYER_LABEL)
    set(_holder suite_test_headers)
  else()
    set(_holder suite_test_headers_qt)
  endif()
  if(NOT TARGET ${_holder})
    # Written only when it differs, so that configuring again builds nothing.
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/${_holder}.cpp
      CONTENT "// Builds the precompiled header the tests share.\n")
    add_library(${_holder} STATIC ${CMAKE_BINARY_DIR}/${_holder}.cpp)
    set_target_properties(${_holder} PROPERTIES AUTOMOC OFF)
    target_link_libraries(${_holder} PRIVATE GTest::gtest GTest::gmock)
    target_include_directories(${_holder} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${_holder} PRIVATE -O0)
    target_compile_definitions(${_holder} PRIVATE
      SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
      SUITE_EXAMPLES_DIR="${CMAKE_SOURCE_DIR}/examples")
    target_precompile_headers(${_holder} PRIVATE <gtest/gtest.h>)
    if(NOT SUITE_LAYER_LABEL)
      target_link_libraries(${_holder} PRIVATE Qt6::Widgets)
      target_precompile_headers(${_holder} PRIVATE <QApplication> <QDialog> <QPainter> <QWidget>)
    endif()
  endif()
  target_precompile_headers(${target} REUSE_FROM ${_holder})
endfunction()

# suite_optimised_test_sources(FILES...) keeps these sources of the calling
# tests/ folder optimised, where the tests' own sources are not: tests whose
# own code computes a reference by brute force (or with Eigen, compiled into
# the test) took several times longer unoptimised. They go without the
# precompiled header, which is unoptimised.
function(suite_optimised_test_sources)
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -O1 SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# suite_test_display(TARGET) gives the test executable TARGET the virtual X
# server of a test's own (common/testing/TestDisplay.cpp), compiled once for
# every test that starts one.
function(suite_test_display target)
  if(NOT TARGET common_test_display)
    find_package(X11 REQUIRED)
    add_library(common_test_display STATIC ${CMAKE_SOURCE_DIR}/common/testing/TestDisplay.cpp)
    target_include_directories(common_test_display PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(common_test_display PRIVATE X11::X11 PUBLIC ${CMAKE_DL_LIBS})
  endif()
  target_link_libraries(${target} PRIVATE common_test_display)
endfunction()

# The program folder: executables go to bin/, which receives the files of
# examples/; the material database sits one folder up ("../Materials" from
# the program folder), so examples/Materials is copied there as well.
# Each program takes the allocation functions that put large arrays on huge
# pages (common/core/pages).
function(suite_program_folder target)
  if(NOT TARGET suite_program_files)
    add_custom_target(suite_program_files
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/examples ${CMAKE_BINARY_DIR}/bin
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/examples/Materials ${CMAKE_BINARY_DIR}/Materials
      VERBATIM)
  endif()
  add_dependencies(${target} suite_program_files)
  if(TARGET common_large_pages)
    target_link_libraries(${target} PRIVATE common_large_pages)
  endif()
endfunction()

# suite_startup_files(TARGET NAMES...) compiles the shipped start-up files
# NAMES of examples/ into the driver TARGET as common::ShippedStartupFiles(),
# which it reads when the program folder lacks one.
function(suite_startup_files target)
  set(_entries "")
  foreach(_name ${ARGN})
    set(_file ${CMAKE_SOURCE_DIR}/examples/${_name})
    file(READ ${_file} _text)
    string(REPLACE "\r" "" _text "${_text}") # the readers take either line end
    string(APPEND _entries "    {\"${_name}\", R\"shipped(${_text})shipped\"},\n")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  endforeach()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_startup_files.cpp)
  file(CONFIGURE OUTPUT ${_out} @ONLY CONTENT [=[// Generated by the build from the shipped start-up files of the driver.
#include "common/core/StartupFiles.h"

namespace common {

namespace {
const StartupFile kShipped[] = {
@_entries@};
} // namespace

std::span<const StartupFile> ShippedStartupFiles()
{
    return kShipped;
}

} // namespace common
]=])
  target_sources(${target} PRIVATE ${_out})
endfunction()

# suite_bench(NAME LIBS...) builds one Google Benchmark executable from every
# .cpp of the calling bench/ sub-folder. CTest runs it once with
# SUITE_BENCH_SMALL=1, which every benchmark honours by choosing a small size:
# CI checks that benchmarks build and run, never how fast.
function(suite_bench name)
  find_package(benchmark REQUIRED)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_link_libraries(${name} PRIVATE ${ARGN} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(_work ${CMAKE_CURRENT_BINARY_DIR}/work)
  suite_scratch_folder(${name} ${_work})
  add_test(NAME ${name}_smoke COMMAND ${name} --benchmark_min_time=0.001 WORKING_DIRECTORY ${_work})
  set_tests_properties(${name}_smoke PROPERTIES ENVIRONMENT SUITE_BENCH_SMALL=1 LABELS bench)
endfunction()

# suite_program_bench(NAME PROGRAM LIBS...) is suite_bench for a benchmark of
# a program's windows beside its driver (when the build has Qt): the sources
# know the driver as <PROGRAM>_CALC_EXE and the program's folder as
# <PROGRAM>_PROGRAM_DIR, and both are built first.
function(suite_program_bench name program)
  if(NOT SUITE_WITH_QT)
    return()
  endif()
  suite_bench(${name} ${ARGN})
  string(TOUPPER ${program} _upper)
  target_compile_definitions(${name} PRIVATE ${_upper}_CALC_EXE="$<TARGET_FILE:${program}-calc>"
                             ${_upper}_PROGRAM_DIR="$<TARGET_FILE_DIR:${program}>")
  add_dependencies(${name} ${program}-calc ${program})
endfunction()

# suite_fuzzer(NAME LIBS...) builds one libFuzzer target from every .cpp of the
# calling fuzz/ sub-folder; fuzz/run.sh runs each for a bounded time, starting
# from the files of a "corpus" folder beside the sources when there is one.
function(suite_fuzzer name)
  file(GLOB _src CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${_src})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(TARGET ${name} PROPERTY RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzzers)
  # The target fuzzers builds them all.
  if(NOT TARGET fuzzers)
    add_custom_target(fuzzers)
  endif()
  add_dependencies(fuzzers ${name})
  set_property(GLOBAL APPEND PROPERTY SUITE_FUZZERS ${name})
endfunction()

# suite_fuzz_coverage() gives every library of the suite that a fuzz target
# links, directly or through another library, the coverage instrumentation
# that guides the fuzzer. The rest of the build (the window layers, the
# programs, the tests) goes without it: it would only slow them down.
function(suite_fuzz_coverage)
  get_property(_todo GLOBAL PROPERTY SUITE_FUZZERS)
  set(_seen)
  while(_todo)
    list(POP_FRONT _todo _t)
    get_target_property(_libs ${_t} LINK_LIBRARIES)
    if(NOT _libs)
      continue()
    endif()
    foreach(_lib IN LISTS _libs)
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" _lib "${_lib}")
      if(NOT TARGET ${_lib} OR _lib IN_LIST _seen)
        continue()
      endif()
      get_target_property(_imported ${_lib} IMPORTED)
      get_target_property(_type ${_lib} TYPE)
      if(_imported OR NOT _type STREQUAL "STATIC_LIBRARY")
        continue()
      endif()
      list(APPEND _seen ${_lib})
      list(APPEND _todo ${_lib})
      target_compile_options(${_lib} PRIVATE -fsanitize=fuzzer-no-link)
    endforeach()
  endwhile()
  message(STATUS "Coverage-instrumented for the fuzzers: ${_seen}")
endfunction()
