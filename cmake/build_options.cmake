# Build options. Warnings are always on; whether they stop the build is the
# builder's choice: CI and the developer presets turn VELK_WERROR on, a user
# with a newer or older compiler than ours still gets a build.
option(VELK_WERROR "Treat compiler warnings as errors" OFF)
option(VELK_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
option(VELK_FUZZ "Build the fuzz targets as libFuzzer programs (clang)" OFF)

add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
                    -Wno-missing-field-initializers)
if(VELK_WERROR)
  add_compile_options(-Werror)
endif()

if(VELK_SANITIZE)
  # Undefined behaviour ends the program, so that a test sees it fail.
  set(velk_sanitizers -fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_compile_options(${velk_sanitizers})
  add_link_options(${velk_sanitizers})
endif()

if(VELK_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "VELK_FUZZ needs clang and its libFuzzer runtime "
                        "(CXX=clang++, Debian package libclang-rt-dev); "
                        "other compilers build the fuzz targets as corpus replayers")
  endif()
  # Coverage for every library the fuzz targets reach; the targets
  # themselves link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
