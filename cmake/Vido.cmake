# One precompiled header for all libraries and one for all test binaries: a
# header per target would cost a hundred megabytes of disk each. The owners
# carry the flags every user has (-fPIC from Qt); a user whose extra macros
# the header mentions compiles it as text instead.
function(vido_precompiled_headers)
  add_library(vido_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp")
  target_link_libraries(vido_pch PUBLIC Qt6::Core)
  target_precompile_headers(vido_pch PRIVATE "${PROJECT_SOURCE_DIR}/src/base/pch.h")
  add_library(vido_test_pch STATIC "${PROJECT_SOURCE_DIR}/cmake/precompiled.cpp")
  target_include_directories(vido_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(vido_test_pch PUBLIC Qt6::Core QCoro6::Core GTest::gtest GTest::gmock)
  target_precompile_headers(vido_test_pch PRIVATE "${PROJECT_SOURCE_DIR}/tests/pch.h")
  vido_test_optimization(vido_test_pch)
  set_target_properties(vido_pch vido_test_pch PROPERTIES AUTOMOC OFF)
endfunction()

# Test code is built for a short build rather than speed (a third less
# compile time) and without debug information (a twentieth less; a failing
# test names its file and line itself): the code under test keeps the build
# type's, and the header the tests share must be compiled the same way as its
# users. At -Og GCC 12 takes std::stop_source's members for uninitialised.
function(vido_test_optimization target)
  target_compile_options(${target} PRIVATE "$<$<CONFIG:RelWithDebInfo>:-Og;-g0;-Wno-maybe-uninitialized>")
endfunction()

# Test binaries outside vido_library share the tests' precompiled header too.
function(vido_test_precompiled_headers target)
  target_precompile_headers(${target} REUSE_FROM vido_test_pch)
  vido_test_optimization(${target})
endfunction()

# Sources compile in batches, one translation unit each: on a small machine
# parsing the same headers and instantiating the same templates again for
# every source is most of the build. File-local names meet in a batch, so
# they must differ across a folder's files.
# Included into a batch a source is no longer GCC's main file, so its
# coroutine frames and file-local types would be taken for a header's.
function(vido_unity_build target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# Moc runs only for targets whose sources declare Qt meta-objects: most
# declare none, and each generator run and its compiled output cost seconds.
# Found when cmake runs (a new file runs it); the first Q_OBJECT added to an
# existing file of such a folder needs `cmake <build folder>` once.
# A source ends by including its header's moc output ("moc_X.cpp"; a part's
# generated state by its folder, "privacy/session/moc_PrivacyPartState.cpp"):
# compiled in the source's unity batch it costs little, where the target's
# own moc unit would parse the folder's headers again.
function(vido_automoc target)
  set(meta OFF)
  foreach(file IN LISTS ARGN)
    file(STRINGS "${file}" found REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
    if(found)
      set(meta ON)
      break()
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC ${meta})
endfunction()

# vido_library(<name> [DEPS ...] [TEST_DEPS ...] [TEST_LABELS ...] [TEST_PROPERTIES ...] [GUI_TESTS] [TEST_MAIN <target>])
#
# One static library per folder: every .cpp/.h directly in the calling folder.
# Its tests are every .cpp in the mirrored folder under tests/, built into one
# GoogleTest binary <name>_tests (fixtures in tests/<folder>/data, named by the
# macro VIDO_TEST_DATA), labelled with the folder path ('/' as '-')
# plus TEST_LABELS (x11, audio); TEST_PROPERTIES are set on every discovered
# test (RUN_SERIAL for suites that drive the shared display). GUI_TESTS gives the tests a QApplication
# instead of a QCoreApplication; TEST_MAIN names another main (a private display per process).
function(vido_library name)
  cmake_parse_arguments(ARG "GUI_TESTS" "TEST_MAIN" "DEPS;TEST_DEPS;TEST_LABELS;TEST_PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS
       "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  target_precompile_headers(${name} REUSE_FROM vido_pch)
  vido_unity_build(${name} 24)
  vido_automoc(${name} ${sources})

  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(test_dir "${PROJECT_SOURCE_DIR}/tests/${rel}")
  file(GLOB tests CONFIGURE_DEPENDS "${test_dir}/*.cpp" "${test_dir}/*.h")
  if(tests)
    string(REPLACE "/" "-" label "${rel}")
    # Directory labels reach every discovered test (a LABELS list passed as
    # one of the suites' properties would be split into separate properties).
    set_property(DIRECTORY APPEND PROPERTY LABELS ${label} ${ARG_TEST_LABELS})
    add_executable(${name}_tests ${tests})
    if(ARG_TEST_MAIN)
      set(test_main ${ARG_TEST_MAIN})
    elseif(ARG_GUI_TESTS)
      set(test_main vido_test_main_gui)
    else()
      set(test_main vido_test_main)
    endif()
    target_link_libraries(${name}_tests PRIVATE ${name} ${ARG_TEST_DEPS} ${test_main} GTest::gtest GTest::gmock)
    target_include_directories(${name}_tests PRIVATE "${PROJECT_SOURCE_DIR}/tests")
    vido_test_precompiled_headers(${name}_tests)
    vido_unity_build(${name}_tests 24)
    vido_automoc(${name}_tests ${tests})
    # Only where fixtures exist: an absolute path on every command line keeps
    # work trees and clones from sharing the compiler cache.
    if(EXISTS "${test_dir}/data")
      target_compile_definitions(${name}_tests PRIVATE VIDO_TEST_DATA="${test_dir}/data")
    endif()
    vido_gtest_suites(${name}_tests ${ARG_TEST_PROPERTIES})
  endif()
endfunction()

# vido_gtest_suites(<target> [<property> <value>]...)
#
# One ctest test per GoogleTest suite, each a process of its own, found when
# ctest starts. A test binary loads over two hundred shared libraries, a fifth
# of a second each start: a process per test spent a third of the suite's time
# there. A suite's tests share one process, as they do when the binary runs
# alone. Properties hold for every suite of the target.
function(vido_gtest_suites target)
  set(base "${CMAKE_CURRENT_BINARY_DIR}/${target}")
  set(properties "")
  foreach(item IN LISTS ARGN)
    string(APPEND properties "[==[${item}]==] ")
  endforeach()
  file(GENERATE OUTPUT "${base}_include.cmake" CONTENT
"set(exe [==[$<TARGET_FILE:${target}>]==])
set(working_dir [==[${CMAKE_CURRENT_BINARY_DIR}]==])
set(list_file [==[${base}_suites.cmake]==])
set(properties ${properties})
include([==[${PROJECT_SOURCE_DIR}/cmake/GoogleTestSuites.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${base}_include.cmake")
endfunction()

# vido_suite_timeout(<target> <seconds> <suite>...)
#
# A time limit of its own for the named suites of a test binary of the
# calling folder, in place of the test command's default or what per-test
# limits add up to: for the few whose honest run on a 2-core machine comes
# near that default or far below the sum. Read after the suites are found.
function(vido_suite_timeout target seconds)
  set(script "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n")
  foreach(suite IN LISTS ARGN)
    string(APPEND script "  set_tests_properties([==[${suite}]==] PROPERTIES TIMEOUT ${seconds})\n")
  endforeach()
  string(APPEND script "endif()\n")
  set(file "${CMAKE_CURRENT_BINARY_DIR}/${target}_timeouts.cmake")
  file(GENERATE OUTPUT "${file}" CONTENT "${script}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file}")
endfunction()

# vido_session_state(<target> <class> <header>...)
#
# Writes <class>.h from <class>.table of the calling folder at build time,
# into the generated folder under the same path as the folder's own headers
# ("privacy/session/PrivacyPartState.h"); the headers give its rows' types.
function(vido_session_state target class)
  file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}/src" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/generated/${rel}")
  set(generator "${PROJECT_SOURCE_DIR}/src/editor/session/GenerateSessionState.cmake")
  string(REPLACE ";" "," includes "${ARGN}")
  add_custom_command(
    OUTPUT "${dir}/${class}.h"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${dir}"
    COMMAND "${CMAKE_COMMAND}" -DTABLE=${CMAKE_CURRENT_SOURCE_DIR}/${class}.table -DOUTPUT=${dir}/${class}.h
            -DCLASS=${class} -DINCLUDES=${includes} -P "${generator}"
    DEPENDS "${class}.table" "${generator}"
    COMMENT "Writing ${class}.h from its table"
    VERBATIM)
  target_sources(${target} PRIVATE "${dir}/${class}.h")
  target_include_directories(${target} PUBLIC "${CMAKE_CURRENT_BINARY_DIR}/generated")
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
endfunction()
