# Windows test programs run under wine64 (CMAKE_CROSSCOMPILING_EMULATOR, cmake/wine-run.sh). A run
# of ctest makes one fresh wine prefix in the build tree before the first wine test and removes it
# after the last, so no state carries over from an earlier run and the prefix (about 700 MB) does
# not stay behind.
set(VANTOREL_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
add_test(NAME wine_prefix_create
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh create ${VANTOREL_WINE_PREFIX})
add_test(NAME wine_prefix_remove
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh remove ${VANTOREL_WINE_PREFIX})
# A test that hangs under wine (a crash handler waiting, say) must not hold up the run.
set(VANTOREL_WINE_TEST_TIMEOUT 300)
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix
  TIMEOUT ${VANTOREL_WINE_TEST_TIMEOUT})
set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_prefix)

# Test `name` runs in the run's prefix.
function(vantorel_run_under_wine name)
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    ENVIRONMENT "WINEPREFIX=${VANTOREL_WINE_PREFIX}"
    TIMEOUT ${VANTOREL_WINE_TEST_TIMEOUT})
endfunction()

# Test programs that open windows run on an Xvfb display of their own, one at a time, in a second
# prefix that no display-less program ever uses: a wine server (and its desktop) started without a
# display would make every later window in its prefix fail. Each run stops its server before its
# display goes (cmake/wine-window-run.sh).
set(VANTOREL_WINE_WINDOW_PREFIX ${CMAKE_BINARY_DIR}/wine-window-prefix)
add_test(NAME wine_window_prefix_create
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh create ${VANTOREL_WINE_WINDOW_PREFIX})
add_test(NAME wine_window_prefix_remove
  COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-prefix.sh remove ${VANTOREL_WINE_WINDOW_PREFIX})
set_tests_properties(wine_window_prefix_create PROPERTIES FIXTURES_SETUP wine_window_prefix
  TIMEOUT ${VANTOREL_WINE_TEST_TIMEOUT})
set_tests_properties(wine_window_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_window_prefix)

# A GoogleTest program `name` that opens windows.
function(vantorel_add_window_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  vantorel_target_options(${name})
  add_test(NAME ${name}
    COMMAND ${PROJECT_SOURCE_DIR}/cmake/wine-window-run.sh $<TARGET_FILE:${name}>)
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_window_prefix
    RESOURCE_LOCK wine_window_prefix
    ENVIRONMENT "WINEPREFIX=${VANTOREL_WINE_WINDOW_PREFIX}"
    TIMEOUT ${VANTOREL_WINE_TEST_TIMEOUT})
endfunction()
