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

# velk_dos_program(TARGET [NAME file] [TEST])
# A program of the PC: a program image ("PCEXE file") may name it. Exec runs
# nothing else that lies beside the programs (pc itself, a benchmark, a
# tool); the names are listed in BUILD/bin/${VELK_PROGRAM_LIST}, and the
# installed list holds the product's programs only. TEST: a program of the
# tests, never installed. NAME: its file in BUILD/bin when that is not the
# target's name.
set(VELK_PROGRAM_LIST dos-programs)
function(velk_dos_program target)
  cmake_parse_arguments(P "TEST" "NAME" "" ${ARGN})
  if(NOT P_NAME)
    set(P_NAME ${target})
  endif()
  set_property(GLOBAL APPEND PROPERTY VELK_DOS_PROGRAMS ${P_NAME})
  if(NOT P_TEST)
    set_property(GLOBAL APPEND PROPERTY VELK_PRODUCT_PROGRAMS ${P_NAME})
  endif()
endfunction()

# Writes a list of program names, one a line.
function(velk_write_program_list file property)
  get_property(names GLOBAL PROPERTY ${property})
  list(SORT names)
  list(JOIN names "\n" text)
  file(GENERATE OUTPUT ${file} CONTENT "${text}\n")
endfunction()
