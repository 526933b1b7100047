# The form of the support telephone number, checked when the build is
# configured and by the tests (cmake -DSUPPORT_PHONE=VALUE -P
# saver_settings.cmake): saying 1 holds exactly 12 characters.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/setting_form.cmake)
velk_check_setting(SUPPORT_PHONE "12 characters of digits, blanks and + - / ( ) ."
                   "-0-9 +/().:12")
