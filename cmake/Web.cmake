# The browser build: Emscripten's compiler, no SDL, fontconfig or SQLite, and
# nothing downloaded (Emscripten's ports fetch their sources, so none is used).
# The header-only libraries come from Debian's packages through a folder of
# links, so that the compiler sees them and nothing else of /usr/include.
set(vb_web_system ${CMAKE_BINARY_DIR}/web-system)
file(MAKE_DIRECTORY ${vb_web_system})
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run tools/setup.sh --web")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${vb_web_system}/${dir} SYMBOLIC)
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${vb_web_system})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${vb_web_system})
add_library(vb_stb INTERFACE IMPORTED)
target_include_directories(vb_stb SYSTEM INTERFACE ${vb_web_system}/stb)

# Exceptions on: the game catches a provider's throw and a font's failure
# (Emscripten's default would ignore them and abort instead).
option(VB_WEB_EXCEPTIONS "Browser build with C++ exceptions (off only to measure what they cost)" ON)
if(VB_WEB_EXCEPTIONS)
  add_compile_options(-fexceptions)
  add_link_options(-fexceptions)
endif()
# The CPU renderer's loops in 128-bit vector instructions (every browser of
# the last years runs them).
add_compile_options(-msimd128)
# libc++ 13 has coroutines only as std::experimental (engine/core/Coroutine.h);
# clang 14 warns about that spelling.
add_compile_options(-Wno-deprecated-experimental-coroutine)
# No threads: the save writer, the store's worker and the sound synthesis run
# inline on the frame, as the desktop's --no-threads does, so the page needs
# no cross-origin isolation and any static HTTPS host serves it. (A build
# over Emscripten's pthreads was tried: it needs the isolation headers, adds
# to the download and the time to the menu, and gains nothing at 540 x 960.)
