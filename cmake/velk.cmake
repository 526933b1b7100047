# velk_test(NAME SOURCES a.cpp ... [LIBS lib ...] [PROGRAMS target ...])
# A GoogleTest executable in BUILD/tests; PROGRAMS are built before it, for
# end-to-end tests that run them in a machine.
function(velk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pc_testing GTest::gtest_main)
  add_dependencies(${name} pc-tool ${T_PROGRAMS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()
