# One helper per kind of test. A missing test dependency stops the configure
# step: tests must never disappear silently.

# GoogleTest: the installed package, unless the build made its own targets.
macro(sw_find_gtest)
  if(NOT TARGET GTest::gtest)
    find_package(GTest REQUIRED)
  endif()
endmacro()

# add_core_test(NAME source...): a GoogleTest executable over the core.
function(add_core_test name)
  sw_find_gtest()
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE sw93172core GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    SW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    SW_EDS_CORPUS_DIR="${PROJECT_SOURCE_DIR}/../shared/corpus/eds")
  sw_set_warnings(${name})
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES LABELS core DISCOVERY_TIMEOUT 60)
endfunction()

# add_gui_test(NAME source...): a Qt Test executable run offscreen.
function(add_gui_test name)
  find_package(Qt6 REQUIRED COMPONENTS Test Widgets)
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  target_link_libraries(${name} PRIVATE sw93172gui Qt6::Test Qt6::Widgets)
  target_compile_definitions(${name} PRIVATE SW_TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data")
  sw_set_warnings(${name})
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES LABELS gui
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# add_cli_test(NAME COMMAND...): runs the command-line tool.
function(add_cli_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS cli)
endfunction()
