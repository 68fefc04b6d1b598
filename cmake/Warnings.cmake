# Warnings are errors on our own targets; third-party headers come in as system headers.
add_library(sl_warnings INTERFACE)
target_compile_options(sl_warnings INTERFACE -Wall -Wextra -Wpedantic -Werror
  -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 reports false overlaps inside std::string at -O3.
  target_compile_options(sl_warnings INTERFACE -Wno-restrict)
endif()
if(SL_WEB)
  target_compile_options(sl_warnings INTERFACE -Wno-deprecated-experimental-coroutine)
endif()

add_library(sl_sanitize INTERFACE)
if(SL_SANITIZE)
  target_compile_options(sl_sanitize INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(sl_sanitize INTERFACE -fsanitize=address,undefined)
endif()
