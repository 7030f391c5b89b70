# The browser build's libraries: built from Debian's sources by
# tools/web/build_deps.sh into LS_WEB_PREFIX, with the same target names the
# desktop build finds, so the engine and game targets are declared once.
if(NOT LS_WEB_PREFIX OR NOT EXISTS ${LS_WEB_PREFIX}/.complete)
  message(FATAL_ERROR "LS_WEB_PREFIX must name the folder tools/web/build_deps.sh prints")
endif()

# Header-only libraries come from the desktop packages, one folder each, so
# no other host header reaches the browser compiler.
set(LS_WEB_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${LS_WEB_HEADERS})
foreach(h nlohmann glm CLI stb)
  if(NOT EXISTS /usr/include/${h})
    message(FATAL_ERROR "/usr/include/${h} is missing: run tools/setup.sh once")
  endif()
  file(CREATE_LINK /usr/include/${h} ${LS_WEB_HEADERS}/${h} SYMBOLIC)
endforeach()

function(ls_web_library name)
  cmake_parse_arguments(a "" "" "INCLUDE;LIBS;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set(libs "")
  foreach(l ${a_LIBS})
    list(APPEND libs ${LS_WEB_PREFIX}/lib/lib${l}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${a_INCLUDE}"
    INTERFACE_LINK_LIBRARIES "${libs};${a_LINK}")
endfunction()

ls_web_library(SQLite::SQLite3 INCLUDE ${LS_WEB_PREFIX}/include LIBS sqlite3)
ls_web_library(nlohmann_json::nlohmann_json INCLUDE ${LS_WEB_HEADERS})
ls_web_library(glm::glm INCLUDE ${LS_WEB_HEADERS})
ls_web_library(CLI11::CLI11 INCLUDE ${LS_WEB_HEADERS})
ls_web_library(Threads::Threads)
ls_web_library(PkgConfig::SDL2 INCLUDE ${LS_WEB_PREFIX}/include/SDL2 LIBS SDL2)
ls_web_library(PkgConfig::SDL2_TTF INCLUDE ${LS_WEB_PREFIX}/include/SDL2 LIBS SDL2_ttf freetype)
# The browser compiler's C++ library lacks <coroutine>: its stand-in alone
# (not the epoxy one beside it), for every target through core.
set(LS_WEB_STD ${CMAKE_BINARY_DIR}/std-stand-ins)
file(MAKE_DIRECTORY ${LS_WEB_STD})
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/platform/web/coroutine ${LS_WEB_STD}/coroutine SYMBOLIC)
ls_web_library(LS::web_std INCLUDE ${LS_WEB_STD})
# WebGL 2 is linked directly: the epoxy header is a stand-in (src/platform/web).
ls_web_library(PkgConfig::EPOXY INCLUDE ${CMAKE_SOURCE_DIR}/src/platform/web)
ls_web_library(PkgConfig::BULLET INCLUDE ${LS_WEB_PREFIX}/include/bullet
  LIBS BulletDynamics BulletCollision LinearMath)
ls_web_library(PkgConfig::OPENAL LINK -lopenal)
set(BULLET_INCLUDE_DIRS ${LS_WEB_PREFIX}/include/bullet)
set(RECAST_INCLUDE_DIR ${LS_WEB_PREFIX}/include/recastnavigation)
set(RECAST_LIB ${LS_WEB_PREFIX}/lib/libRecast.a)
set(DETOUR_LIB ${LS_WEB_PREFIX}/lib/libDetour.a)
set(DETOUR_CROWD_LIB ${LS_WEB_PREFIX}/lib/libDetourCrowd.a)

# C++ exceptions as WebAssembly's own (CLI11 and the JSON parser throw), far
# cheaper than emulating them through JavaScript.
add_compile_options(-fwasm-exceptions)
# The desktop compiler's warning switches (GCC's) mean nothing to clang here.
add_compile_options(-Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
add_link_options(-fwasm-exceptions)
# A routine resuming its parent hands control over as a tail call (symmetric
# transfer); without the feature the compiler refuses such coroutines.
add_compile_options(-mtail-call)
add_link_options(-mtail-call)
# Loops over arrays in wasm's 128-bit SIMD: each lane rounds as the scalar
# code does, so a run plays the same; every browser with tail calls has it.
add_compile_options(-msimd128)
