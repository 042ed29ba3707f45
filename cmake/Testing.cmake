# GoogleTest: the system library natively; built from Debian's sources for the cross build.
if(WIN32)
  set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
else()
  find_package(GTest REQUIRED)
endif()

# Every test carries one label, its kind, so that `ctest -L e2e` runs one kind alone:
#   unit     a GoogleTest program of the modules, in-process (natively or under Wine)
#   e2e      the real programs under Wine, driven from outside as a user drives them
#   robust   faults, load, timing and fuzzing
#   release  what ships: sizes, imports, resources, reproducible builds
# zan_add_test labels its programs unit; the scripts of zan_add_wine_test take the kind of their
# folder, which the folder's CMakeLists.txt names in zan_test_kind; a test added with add_test
# names its kind in its own LABELS property or its folder's (size/, fuzz/).

# zan_add_test(name sources... LIBS libs...): one test program, run as one CTest test
# (under Wine through the cross-compiling emulator in the Windows build).
function(zan_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES LABELS unit)
endfunction()

# The test programs that run under Wine beside the programs under test (the probe, the editor,
# the test host...) share one folder, which every Windows test script gets as ZAN_TOOLS.
set(ZAN_TOOLS ${PROJECT_BINARY_DIR}/tests/tools)

# zan_add_tool(name sources...): one test program in ZAN_TOOLS, with the harness's
# window and clipboard helpers (tests/harness/ZanHarness.h).
function(zan_add_tool name)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ZAN_TOOLS})
  target_link_libraries(${name} PRIVATE zan_harness)
endfunction()

# zan_add_wine_test(name script args...): a test script of the Windows programs, run by bash on
# the test run's display and Wine prefix with the harness's environment (tests/harness/lib.sh).
# Each script ends every program of the prefix: never run beside another test.
function(zan_add_wine_test name script)
  if(NOT zan_test_kind)
    message(FATAL_ERROR "${name}: set zan_test_kind (e2e, robust or release) in ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  add_test(NAME ${name} COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/${script} ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS ${zan_test_kind} TIMEOUT 300 RUN_SERIAL TRUE ENVIRONMENT
    "ZAN_TOOLS=${ZAN_TOOLS};ZAN_PROTOCOL=${ZAN_PROTOCOL_SH};ZAN_ARTEFACTS=${CMAKE_CURRENT_BINARY_DIR}/artefacts/${name};ZAN_ZANTY=$<TARGET_FILE:Zanty>;ZAN_DOUBLE=$<TARGET_FILE:ZantoDouble>;ZAN_LIBRARY=$<TARGET_FILE:Zanto>")
endfunction()
