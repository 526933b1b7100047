# `cmake --install BUILD [--prefix DIR]`: pc on the PATH (PREFIX/bin), the
# programs it runs in a directory of their own (their names, such as
# install and unzip, are taken on a Linux PATH), the distribution disk, and
# the manual page pc(1). pc finds the programs from where it lies.
include(GNUInstallDirs)
set(VELK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velk CACHE STRING
    "Directory of the installed programs, below the prefix")
set(VELK_DISK_DIR ${CMAKE_INSTALL_DATADIR}/velk/disk CACHE STRING
    "Directory of the installed distribution disk, below the prefix")
set(VELK_WEB_DIR ${CMAKE_INSTALL_DATADIR}/velk/web CACHE STRING
    "Directory of pc serve's page, below the prefix (and below the build)")
file(RELATIVE_PATH VELK_WEB_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${VELK_WEB_DIR})
# From pc's directory to the programs', whatever the prefix.
file(RELATIVE_PATH VELK_PROGRAMS_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${VELK_PROGRAM_DIR})

function(velk_install)
  install(TARGETS pc-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The product's programs (velk_dos_program) and their list. A program
  # copied into BUILD/bin under a name of its own is installed as that file.
  get_property(programs GLOBAL PROPERTY VELK_PRODUCT_PROGRAMS)
  foreach(name ${programs})
    if(TARGET ${name})
      install(TARGETS ${name} RUNTIME DESTINATION ${VELK_PROGRAM_DIR})
    else()
      install(PROGRAMS ${PC_BINDIR}/${name} DESTINATION ${VELK_PROGRAM_DIR})
    endif()
  endforeach()
  set(list ${CMAKE_BINARY_DIR}/installed-${VELK_PROGRAM_LIST})
  velk_write_program_list(${list} VELK_PRODUCT_PROGRAMS)
  install(FILES ${list} DESTINATION ${VELK_PROGRAM_DIR} RENAME ${VELK_PROGRAM_LIST})
  if(TARGET disk)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/disk/ DESTINATION ${VELK_DISK_DIR})
  endif()
endfunction()
