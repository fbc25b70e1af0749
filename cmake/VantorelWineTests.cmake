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
