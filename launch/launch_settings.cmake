# The form of the launch codes, checked when the build is configured and by
# the tests (cmake -DNAME=VALUE ... -P launch_settings.cmake). A code of the
# wrong form stops the configuration: the codes must match what the menu
# program sends.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/setting_form.cmake)
velk_check_setting(SAVER_LAUNCH_CODE "3 capital letters, 4 digits, 2 capital letters and 5 digits"
                   A-Z:3 0-9:4 A-Z:2 0-9:5)
velk_check_setting(FONT33_LAUNCH_CODE "4 digits" 0-9:4)
