# Small helpers shared by every folder.

# quillor_add_test(<name> [QT] SOURCES <files...> LIBS <targets...>)
# Builds one GoogleTest program and registers its cases with CTest (a Qt
# program also as one entry that runs it whole). Every test
# runs headless (offscreen Qt platform) and finds the built application data
# through QUILLOR_APP_DIR / QUILLOR_DATA_DIR. With QT, the program's main()
# creates the one QApplication before the first test (platform/testing).
function(quillor_add_test name)
  if(NOT QUILLOR_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_QT)
    set(_main quillor_qt_test_main)
  else()
    set(_main GTest::gtest_main)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} ${_main} GTest::gtest GTest::gmock)
  # The tests' own accessors (control/testing: the lab's connection ...).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/control/testing)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    QUILLOR_APP_DIR="${APP_DIR}"
    QUILLOR_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QUILLOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} appdata)
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLOR_TESTING=1"
               TIMEOUT ${QUILLOR_TEST_TIMEOUT})
  # A Qt test program also runs whole, every case in one process with one
  # application object, as a developer runs it: what one case leaves behind
  # (a window deleted later, a timer) meets the cases after it.
  if(T_QT)
    add_test(NAME ${name}_whole COMMAND ${name})
    set_tests_properties(${name}_whole PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLOR_TESTING=1"
      LABELS whole
      TIMEOUT 900)
  endif()
endfunction()

# quillor_add_bench(<name> SOURCES <files...> LIBS <targets...>)
function(quillor_add_bench name)
  if(NOT QUILLOR_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_LIBS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/control/testing)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_compile_definitions(${name} PRIVATE
    QUILLOR_APP_DIR="${APP_DIR}"
    QUILLOR_BUILD_DIR="${CMAKE_BINARY_DIR}"
    QUILLOR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  add_dependencies(${name} appdata)
  # Each benchmark program runs once, every case for a moment only, so that a
  # benchmark that no longer runs to its end fails the tests.
  if(QUILLOR_TESTS)
    add_test(NAME ${name}_runs COMMAND ${name} --benchmark_min_time=0.0001)
    set_tests_properties(${name}_runs PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUILLOR_TESTING=1"
      FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
      LABELS bench
      TIMEOUT 120)
  endif()
endfunction()

# quillor_add_subdirs(<dir...>): add the listed sub-folders that have a CMakeLists.txt.
macro(quillor_add_subdirs)
  foreach(_d ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_d}/CMakeLists.txt)
      add_subdirectory(${_d})
    endif()
  endforeach()
endmacro()
