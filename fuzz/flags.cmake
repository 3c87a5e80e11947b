# Compile flags of a fuzzing build: every library is instrumented for libFuzzer's coverage and
# runs under AddressSanitizer and UndefinedBehaviorSanitizer; only the fuzz targets link the
# libFuzzer driver (fuzz/CMakeLists.txt).
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "KORVEL_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++")
endif()
if(KORVEL_SANITIZE)
  message(FATAL_ERROR "KORVEL_FUZZ brings its own sanitizers: leave KORVEL_SANITIZE empty")
endif()
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
