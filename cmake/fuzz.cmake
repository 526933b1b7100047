# velk_fuzz(NAME SOURCES a.cpp ... [LIBS lib ...] CORPUS dir ...)
# A fuzz target: one LLVMFuzzerTestOneInput over the bytes of an outside
# input. With VELK_FUZZ it is a libFuzzer program; otherwise it replays its
# files. Either way its seed corpus runs as a test, and BUILD/fuzz/targets.txt
# lists it for .ci/fuzz.
file(WRITE ${CMAKE_BINARY_DIR}/fuzz/targets.txt "")
function(velk_fuzz name)
  cmake_parse_arguments(F "" "" "SOURCES;LIBS;CORPUS" ${ARGN})
  if(VELK_FUZZ)
    add_executable(${name} ${F_SOURCES})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    set(replay -runs=0)
  else()
    add_executable(${name} ${F_SOURCES} ${CMAKE_SOURCE_DIR}/fuzz/replay_main.cpp)
  endif()
  target_link_libraries(${name} PRIVATE ${F_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME ${name}_corpus COMMAND ${name} ${replay} ${F_CORPUS})
  set_tests_properties(${name}_corpus PROPERTIES TIMEOUT 300)
  string(JOIN " " corpus ${F_CORPUS})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz/targets.txt "${name} ${corpus}\n")
endfunction()
