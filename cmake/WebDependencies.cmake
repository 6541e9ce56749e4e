# The web build's dependencies. Header-only libraries come from the Debian packages;
# SDL2, freetype and SDL2_ttf are compiled with emcc from Debian's source packages
# (SK_WEB_SOURCES, fetched by scripts/web-sources.sh) as plain file lists: their own
# configure steps are far slower than the compile. Targets keep the desktop names.

set(SK_WEB_SOURCES "${CMAKE_BINARY_DIR}/deps" CACHE PATH "Folder with the SDL2, SDL2_ttf and freetype sources")
foreach(dir SDL2 SDL2_ttf freetype)
  if(NOT EXISTS "${SK_WEB_SOURCES}/${dir}")
    message(FATAL_ERROR "no ${dir} sources in ${SK_WEB_SOURCES}; run scripts/web-sources.sh ${SK_WEB_SOURCES}")
  endif()
endforeach()

# The JSON readers catch parse errors: exceptions stay on, as on the desktop.
add_compile_options(-fexceptions)
# The coroutine shim uses the toolchain's experimental coroutines on purpose.
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# Debian's header-only packages, seen through a folder of links so that the host's
# /usr/include (with its libc) stays out of the include path.
set(sk_web_headers "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${sk_web_headers}")
foreach(h glm nlohmann stb)
  if(NOT EXISTS "/usr/include/${h}")
    message(FATAL_ERROR "/usr/include/${h} is missing (scripts/deps.sh installs it)")
  endif()
  file(CREATE_LINK "/usr/include/${h}" "${sk_web_headers}/${h}" SYMBOLIC)
endforeach()
add_library(sk_web_headers INTERFACE)
target_include_directories(sk_web_headers SYSTEM INTERFACE "${sk_web_headers}")
add_library(glm::glm ALIAS sk_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS sk_web_headers)
add_library(sk_stb INTERFACE)
target_include_directories(sk_stb SYSTEM INTERFACE "${sk_web_headers}/stb")

# The small compatibility headers of the web toolchain (coroutines, floating-point
# charconv, the GL loader's names); first on the include path of every target.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/src/platform/web/compat")

set(sk_web_dep_flags -O2 -w)

# SDL2: the core, the Emscripten backends, the generic (thread-less) fallbacks.
set(sdl "${SK_WEB_SOURCES}/SDL2/src")
file(GLOB sdl_srcs
  ${sdl}/*.c ${sdl}/atomic/*.c ${sdl}/audio/*.c ${sdl}/audio/emscripten/*.c ${sdl}/audio/dummy/*.c ${sdl}/audio/disk/*.c
  ${sdl}/cpuinfo/*.c ${sdl}/events/*.c ${sdl}/file/*.c ${sdl}/filesystem/emscripten/*.c
  ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c ${sdl}/joystick/*.c ${sdl}/joystick/emscripten/*.c
  ${sdl}/libm/*.c ${sdl}/loadso/dlopen/*.c ${sdl}/locale/*.c ${sdl}/locale/emscripten/*.c
  ${sdl}/misc/*.c ${sdl}/misc/emscripten/*.c ${sdl}/power/*.c ${sdl}/power/emscripten/*.c
  ${sdl}/render/*.c ${sdl}/render/opengles2/*.c ${sdl}/render/software/*.c
  ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c ${sdl}/stdlib/*.c ${sdl}/thread/*.c ${sdl}/thread/generic/*.c
  ${sdl}/timer/*.c ${sdl}/timer/unix/*.c ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c)
add_library(sk_web_sdl2 STATIC ${sdl_srcs})
target_include_directories(sk_web_sdl2 SYSTEM PUBLIC "${SK_WEB_SOURCES}/SDL2/include")
target_compile_options(sk_web_sdl2 PRIVATE ${sk_web_dep_flags})
add_library(SDL2::SDL2 ALIAS sk_web_sdl2)

# freetype with the modules TrueType fonts need.
set(ft "${SK_WEB_SOURCES}/freetype/src")
add_library(sk_web_freetype STATIC
  ${ft}/base/ftsystem.c ${ft}/base/ftinit.c ${ft}/base/ftdebug.c ${ft}/base/ftbase.c ${ft}/base/ftbbox.c
  ${ft}/base/ftglyph.c ${ft}/base/ftbitmap.c ${ft}/base/ftstroke.c ${ft}/base/ftsynth.c ${ft}/base/ftmm.c
  ${ft}/truetype/truetype.c ${ft}/sfnt/sfnt.c ${ft}/smooth/smooth.c ${ft}/raster/raster.c
  ${ft}/psnames/psnames.c ${ft}/autofit/autofit.c ${ft}/gzip/ftgzip.c)
target_include_directories(sk_web_freetype SYSTEM PUBLIC "${SK_WEB_SOURCES}/freetype/include"
                                                  PRIVATE "${CMAKE_SOURCE_DIR}/cmake/web")
target_compile_definitions(sk_web_freetype PRIVATE FT2_BUILD_LIBRARY "FT_CONFIG_MODULES_H=<sk_ftmodule.h>")
target_compile_options(sk_web_freetype PRIVATE ${sk_web_dep_flags})

add_library(sk_web_sdl2_ttf STATIC "${SK_WEB_SOURCES}/SDL2_ttf/SDL_ttf.c")
target_include_directories(sk_web_sdl2_ttf SYSTEM PUBLIC "${SK_WEB_SOURCES}/SDL2_ttf")
target_compile_definitions(sk_web_sdl2_ttf PRIVATE TTF_USE_HARFBUZZ=0)
target_compile_options(sk_web_sdl2_ttf PRIVATE ${sk_web_dep_flags})
target_link_libraries(sk_web_sdl2_ttf PUBLIC sk_web_freetype sk_web_sdl2)
add_library(PkgConfig::SDL2_TTF ALIAS sk_web_sdl2_ttf)

# WebGL2 is linked directly; the compat folder holds the loader's header.
add_library(sk_web_gl INTERFACE)
add_library(PkgConfig::EPOXY ALIAS sk_web_gl)
