# velk_headers(TARGET [HEADERS a.h ...] [PRIVATE b.h ...])
# Who may include the target's headers. They are linked into
# BUILD/include/TARGET under their path from the source root (so included
# as "folder/name.h"), and that root is the target's include directory:
# public for a library, so that exactly the targets that link it see them;
# a program's or test's own. Only this folder's headers, not its
# subfolders': a part in a subfolder is a library of its own. HEADERS:
# the target's headers when the folder holds more than one target's (by
# default every .h here but the PRIVATE ones). PRIVATE headers go to
# BUILD/include-private/TARGET: the library's own sources see them, and its
# tests and fuzz targets (velk_internals).
function(velk_headers target)
  cmake_parse_arguments(H "" "" "HEADERS;PRIVATE" ${ARGN})
  if(NOT H_HEADERS)
    file(GLOB H_HEADERS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    if(H_PRIVATE)
      list(REMOVE_ITEM H_HEADERS ${H_PRIVATE})
    endif()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(type MATCHES "LIBRARY$")
    set(scope PUBLIC)
  else()
    set(scope PRIVATE)
  endif()
  _velk_stage_headers(${CMAKE_BINARY_DIR}/include/${target} ${H_HEADERS})
  target_include_directories(${target} ${scope} ${CMAKE_BINARY_DIR}/include/${target})
  if(H_PRIVATE)
    set(root ${CMAKE_BINARY_DIR}/include-private/${target})
    _velk_stage_headers(${root} ${H_PRIVATE})
    target_include_directories(${target} PRIVATE ${root})
    set_property(TARGET ${target} PROPERTY VELK_PRIVATE_INCLUDE ${root})
  endif()
endfunction()

function(_velk_stage_headers root)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(REMOVE_RECURSE ${root})
  file(MAKE_DIRECTORY ${root}/${folder})
  foreach(header ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${header})
      message(FATAL_ERROR "velk_headers: no ${header} in ${CMAKE_CURRENT_SOURCE_DIR}")
    endif()
    get_filename_component(dir ${root}/${folder}/${header} DIRECTORY)
    file(MAKE_DIRECTORY ${dir})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${root}/${folder}/${header} SYMBOLIC)
  endforeach()
endfunction()

# velk_internals(TARGET LIBRARY ...)
# Lets a library's test, fuzz target or benchmark see its private headers.
function(velk_internals target)
  foreach(lib ${ARGN})
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${lib},VELK_PRIVATE_INCLUDE>)
  endforeach()
endfunction()

# velk_test(NAME SOURCES a.cpp ... [LIBS lib ...] [INTERNALS lib ...] [PROGRAMS target ...])
# A GoogleTest executable in BUILD/tests; it sees the headers of its folder,
# INTERNALS the private headers of those libraries. PROGRAMS are built before
# it, for end-to-end tests that run them in a machine.
function(velk_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;INTERNALS;PROGRAMS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} pc_testing GTest::gtest_main)
  velk_headers(${name})
  velk_internals(${name} ${T_INTERNALS})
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

# velk_include_check(NAME TARGET HEADER [ALLOWED])
# A test that the build keeps the layers: HEADER included in a source of
# TARGET is not found (ALLOWED: it compiles, the control case).
function(velk_include_check name target header)
  cmake_parse_arguments(C "ALLOWED" "" "" ${ARGN})
  if(NOT TARGET ${target})
    return()
  endif()
  set(source ${CMAKE_BINARY_DIR}/include-checks/${name}.cpp)
  file(WRITE ${source} "#include \"${header}\"\n")
  set(dirs "$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>")
  add_test(NAME include_check_${name}
    COMMAND ${CMAKE_CXX_COMPILER} -std=c++20 -fsyntax-only "-I$<JOIN:${dirs},;-I>" ${source}
    COMMAND_EXPAND_LISTS)
  set_tests_properties(include_check_${name} PROPERTIES TIMEOUT 300)
  if(NOT C_ALLOWED)
    string(REPLACE "." "\\." pattern "${header}")
    set_tests_properties(include_check_${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "${pattern}.*(No such file|not found)")
  endif()
endfunction()
