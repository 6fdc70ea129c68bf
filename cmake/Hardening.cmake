# The hardening a Debian package is expected to have, for everything built
# here: position-independent executables, a read-only relocation table bound
# at start (relro, bind-now), stack protection, and the checked variants of
# the C library's string and memory functions. Those need the optimiser, so a
# Debug build (-O0) and the sanitizer builds (which check more themselves)
# go without them.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang" AND NOT EMSCRIPTEN)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  add_compile_options(-fstack-protector-strong)
  add_link_options(LINKER:-z,relro LINKER:-z,now)
  if(NOT VB_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
    add_compile_options($<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE> $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>)
  endif()
endif()
