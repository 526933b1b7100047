# velk_check_setting(NAME "FORM" CLASS:COUNT ...)
# Stops the configuration when the build setting NAME is not the run of
# character classes given, COUNT characters of each ("A-Z:3 0-9:4"); FORM
# says it in words for the message. Also used in script mode (cmake -P).
function(velk_check_setting name form)
  set(pattern "^")
  foreach(part ${ARGN})
    string(REPLACE ":" ";" part "${part}")
    list(GET part 0 class)
    list(GET part 1 count)
    string(REPEAT "[${class}]" ${count} run)
    string(APPEND pattern "${run}")
  endforeach()
  if(NOT "${${name}}" MATCHES "${pattern}$")
    message(FATAL_ERROR "${name} is \"${${name}}\": it must be ${form}")
  endif()
endfunction()

# velk_setting_tests(PREFIX SCRIPT GOOD "NAME|-DSETTING=VALUE" ...)
# Runs the check SCRIPT on the settings GOOD (a list of -D arguments) as a
# test PREFIX_good, and once for each case with its setting on top as a test
# PREFIX_NAME that passes when the check refuses it.
function(velk_setting_tests prefix script good)
  add_test(NAME ${prefix}_good COMMAND ${CMAKE_COMMAND} ${good} -P ${script})
  set_tests_properties(${prefix}_good PROPERTIES TIMEOUT 300)
  foreach(case ${ARGN})
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 name)
    list(GET case 1 setting)
    add_test(NAME ${prefix}_${name} COMMAND ${CMAKE_COMMAND} ${good} ${setting} -P ${script})
    set_tests_properties(${prefix}_${name} PROPERTIES TIMEOUT 300 WILL_FAIL TRUE)
  endforeach()
endfunction()
