# The page (the web preset): the game's WebAssembly, its script, the fonts it
# brings (subset at build time) and the page's own files, all in
# build-web/site/, ready to be served.
set(vb_site ${CMAKE_BINARY_DIR}/site)
set(vb_web_fonts ${CMAKE_BINARY_DIR}/web-fonts)
file(GLOB_RECURSE vb_font_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
add_custom_command(
  OUTPUT ${vb_web_fonts}/letters.txt
  COMMAND /usr/bin/python3 ${PROJECT_SOURCE_DIR}/tools/web_fonts.py ${PROJECT_SOURCE_DIR}/src ${vb_web_fonts}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/web_fonts.py ${vb_font_sources}
  COMMENT "Subsetting the page's fonts to the game's letters"
  VERBATIM)
add_custom_target(vb_web_fonts DEPENDS ${vb_web_fonts}/letters.txt)

add_executable(vitrell-blocks app/web/main.cpp)
target_link_libraries(vitrell-blocks PRIVATE vb_appcore)
add_dependencies(vitrell-blocks vb_web_fonts)
set_target_properties(vitrell-blocks PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${vb_site} SUFFIX ".js")
set(vb_web_library ${PROJECT_SOURCE_DIR}/web/vb_library.js)
set_property(TARGET vitrell-blocks APPEND PROPERTY LINK_DEPENDS ${vb_web_library} ${vb_web_fonts}/letters.txt)
target_link_options(vitrell-blocks PRIVATE
  --js-library ${vb_web_library}
  -lidbfs.js
  "SHELL:--preload-file ${vb_web_fonts}@/fonts"
  "SHELL:--exclude-file ${vb_web_fonts}/letters.txt"
  -sENVIRONMENT=web,worker
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=16MB
  -sMAXIMUM_MEMORY=512MB
  -sEXIT_RUNTIME=0
  "-sEXPORTED_FUNCTIONS=_main,_vb_dump,_vb_run,_vb_stats,_vb_reset_stats,_vb_frames,_vb_audio_mix,_vb_audio_prepare,_vb_missing_glyphs"
  "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS,addRunDependency,removeRunDependency")

# The page's own files next to the game's, copied again whenever one changes.
# tools/web_site.py adds the icons and the service worker (web/sw.js with this
# build's file list) once the build is done.
file(GLOB vb_page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*.html ${PROJECT_SOURCE_DIR}/web/*.css
     ${PROJECT_SOURCE_DIR}/web/*.webmanifest ${PROJECT_SOURCE_DIR}/web/loader.js)
set(vb_page_copies)
foreach(page_file ${vb_page_files})
  get_filename_component(name ${page_file} NAME)
  add_custom_command(OUTPUT ${vb_site}/${name}
    COMMAND ${CMAKE_COMMAND} -E copy ${page_file} ${vb_site}/${name}
    DEPENDS ${page_file}
    VERBATIM)
  list(APPEND vb_page_copies ${vb_site}/${name})
endforeach()
add_custom_target(vb_web_page ALL DEPENDS ${vb_page_copies})
