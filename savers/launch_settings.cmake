# The form of the launch settings, checked when the build is configured and
# by the tests (cmake -DNAME=VALUE ... -P launch_settings.cmake). A setting
# of the wrong form stops the configuration: the codes must match what the
# menu program sends, and saying 1 holds exactly 12 characters.
function(saver_check_setting name form)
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
saver_check_setting(SAVER_LAUNCH_CODE "3 capital letters, 4 digits, 2 capital letters and 5 digits"
                    A-Z:3 0-9:4 A-Z:2 0-9:5)
saver_check_setting(FONT33_LAUNCH_CODE "4 digits" 0-9:4)
saver_check_setting(SUPPORT_PHONE "12 characters of digits, blanks and + - / ( ) ."
                    "-0-9 +/().:12")
