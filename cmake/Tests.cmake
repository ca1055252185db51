# GoogleTest: Debian's build natively, built from Debian's sources for mingw.
enable_testing()
if(WIN32)
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
  set(SW_GTEST gtest_main gtest)
else()
  find_package(GTest REQUIRED)
  set(SW_GTEST GTest::gtest_main GTest::gtest)
endif()

# One ctest entry per test executable: under Wine every start costs a second.
function(sw_add_test name label)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE ${SW_GTEST})
  # The tests' own sources build unoptimised, in half the time: the code
  # they test is the programs' libraries, built as the programs ship them.
  # Unoptimised, a large test file holds more sections than plain COFF
  # allows.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O0>)
  if(WIN32)
    target_compile_options(${name} PRIVATE -Wa,-mbig-obj)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
  # A window test that waits for input that never comes fails instead of
  # stalling the run.
  set_tests_properties(${name} PROPERTIES LABELS ${label}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    ENVIRONMENT "SW_SAMPLE=${CMAKE_BINARY_DIR}/sample"
    TIMEOUT 1200)
endfunction()
