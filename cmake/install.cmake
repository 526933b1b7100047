# `cmake --install BUILD [--prefix DIR]`: pc on the PATH (PREFIX/bin), the
# programs it runs in a directory of their own (their names, such as
# install and unzip, are taken on a Linux PATH), the distribution disk, and
# the manual page pc(1). pc finds the programs from where it lies.
include(GNUInstallDirs)
set(VELK_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/velk CACHE STRING
    "Directory of the installed programs, below the prefix")
set(VELK_DISK_DIR ${CMAKE_INSTALL_DATADIR}/velk/disk CACHE STRING
    "Directory of the installed distribution disk, below the prefix")
# From pc's directory to the programs', whatever the prefix.
file(RELATIVE_PATH VELK_PROGRAMS_FROM_BINDIR /prefix/${CMAKE_INSTALL_BINDIR}
     /prefix/${VELK_PROGRAM_DIR})

function(velk_install)
  install(TARGETS pc-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  set(programs)
  foreach(t text helpview bootset saysaver clocksaver font33 command unzip menu swcfg
            framework-demo)
    if(TARGET ${t})
      list(APPEND programs ${t})
    endif()
  endforeach()
  install(TARGETS ${programs} RUNTIME DESTINATION ${VELK_PROGRAM_DIR})
  if(TARGET installer)
    install(PROGRAMS ${PC_BINDIR}/install DESTINATION ${VELK_PROGRAM_DIR})
  endif()
  if(TARGET disk)
    install(DIRECTORY ${CMAKE_BINARY_DIR}/disk/ DESTINATION ${VELK_DISK_DIR})
  endif()
endfunction()
