# The browser build's programs: laststanding.js (+ .wasm, + .data with the
# packed assets) for the page in web/, and laststanding_node.js, the same
# game headless under node, reading files straight from the disk.
set(LS_WEB_SITE ${LS_WEB_SITE_DIR})
if(NOT LS_WEB_SITE)
  set(LS_WEB_SITE ${CMAKE_BINARY_DIR}/site)
endif()

# The page's fonts: DejaVu cut to the scripts and signs the game writes
# (Latin, Greek, punctuation, arrows, maths, shapes, symbols), hints and
# layout kept so text draws as on the desktop: a third of the download less.
set(LS_WEB_FONTS ${CMAKE_BINARY_DIR}/fonts)
set(LS_WEB_FONT_RANGES
  "U+0020-007E,U+00A0-017F,U+0370-03FF,U+2000-206F,U+20AC,U+2190-21FF,U+2200-22FF,U+25A0-25FF,U+2600-26FF")
set(LS_WEB_FONT_FILES)
foreach(face DejaVuSans DejaVuSans-Bold)
  add_custom_command(OUTPUT ${LS_WEB_FONTS}/${face}.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${LS_WEB_FONTS}
    COMMAND pyftsubset /usr/share/fonts/truetype/dejavu/${face}.ttf
      --unicodes=${LS_WEB_FONT_RANGES} --layout-features=* --notdef-outline
      --output-file=${LS_WEB_FONTS}/${face}.ttf
    DEPENDS /usr/share/fonts/truetype/dejavu/${face}.ttf
    COMMENT "Cutting ${face} for the page" VERBATIM)
  list(APPEND LS_WEB_FONT_FILES ${LS_WEB_FONTS}/${face}.ttf)
endforeach()
add_custom_target(web_fonts DEPENDS ${LS_WEB_FONT_FILES})
set(LS_WEB_LINK
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=2MB)
# glibc's float functions ahead of emscripten's libm: the same last bits as
# the desktop build (tools/web/glibc_math.sh).
set(LS_WEB_MATH ${LS_WEB_PREFIX}/lib/libglibc_math.a)

# The page: WebGL 2 only, persistent storage on IndexedDB, the assets
# packed beside the wasm. The page script starts main with its arguments.
set_target_properties(laststanding PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${LS_WEB_SITE})
target_link_libraries(laststanding PRIVATE ${LS_WEB_MATH})
# Its link optimises for size (the download); the code was compiled for speed.
target_link_options(laststanding PRIVATE ${LS_WEB_LINK} -Os
  -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sEXIT_RUNTIME=0
  -sINVOKE_RUN=0 "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ENV,callMain,addRunDependency,removeRunDependency]"
  -lidbfs.js --pre-js ${CMAKE_SOURCE_DIR}/web/runtime.js
  "SHELL:--preload-file ${LS_ASSET_DIR}@/assets"
  "SHELL:--preload-file ${LS_GENERATED_DIR}/sounds@/assets/sounds"
  "SHELL:--preload-file ${LS_WEB_FONTS}/DejaVuSans.ttf@/assets/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file ${LS_WEB_FONTS}/DejaVuSans-Bold.ttf@/assets/fonts/DejaVuSans-Bold.ttf"
  "SHELL:--exclude-file *.md")
set_property(TARGET laststanding APPEND PROPERTY LINK_DEPENDS
  ${CMAKE_SOURCE_DIR}/web/runtime.js ${LS_WEB_FONT_FILES})
add_dependencies(laststanding web_fonts)

# Headless under node: the chain as fast as the wasm runs, beside the native one.
add_executable(laststanding_node src/main.cpp)
target_link_libraries(laststanding_node PRIVATE ls_game ls_platform CLI11::CLI11 ${LS_WEB_MATH})
target_compile_definitions(laststanding_node PRIVATE LS_VERSION="${PROJECT_VERSION}")
set_target_properties(laststanding_node PROPERTIES SUFFIX .js)
# Its link optimises the whole program for speed (binaryen at -O3), as the
# benchmark runs it.
target_link_options(laststanding_node PRIVATE ${LS_WEB_LINK} -O3
  -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1 -sMAX_WEBGL_VERSION=2)

# The page's own files beside the program.
foreach(f index.html page.js page.css)
  add_custom_command(OUTPUT ${LS_WEB_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/web/${f} ${LS_WEB_SITE}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND LS_WEB_PAGE_FILES ${LS_WEB_SITE}/${f})
endforeach()
add_custom_target(web_page ALL DEPENDS ${LS_WEB_PAGE_FILES})
