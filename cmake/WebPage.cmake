# The browser build's page in ${CMAKE_BINARY_DIR}/site: index.html (shell.html, which
# checks for WebGL2 and loads the rest),
# index.js, index.wasm, index.data (authored data, baked sprites, fonts), the web app
# manifest with its icons and the service worker that keeps it all for offline play.
# SK_WEB_ART_DIR is a native build's baked atlas (its sk_art target).

set(SK_WEB_ART_DIR "" CACHE PATH "Baked sprite atlas of a native build (build/<dir>/art)")
if(NOT EXISTS "${SK_WEB_ART_DIR}/sprites.json")
  message(FATAL_ERROR "SK_WEB_ART_DIR '${SK_WEB_ART_DIR}' has no sprites.json; build a native sk_art first")
endif()
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

set(page_src "${CMAKE_SOURCE_DIR}/src/platform/web/page")
set(site "${CMAKE_BINARY_DIR}/site")
file(MAKE_DIRECTORY "${site}")

# What the game reads at run time, preloaded into its file system.
set(pack "${CMAKE_BINARY_DIR}/pack")
file(GLOB atlas_files "${SK_WEB_ART_DIR}/sprites.json" "${SK_WEB_ART_DIR}/sprites_*.png")
set(fonts /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf)
file(GLOB_RECURSE data_files CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/data/*")
list(FILTER data_files EXCLUDE REGEX "/data/(art|web)/")

add_executable(spoolknit "${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp")
target_link_libraries(spoolknit PRIVATE sk_app sk_warnings)
set_target_properties(spoolknit PROPERTIES OUTPUT_NAME index SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
target_link_options(spoolknit PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sUSE_SDL=0 -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  "-sEXPORTED_FUNCTIONS=_main,_sk_harness,_htons,_ntohs" "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,FS"
  "@${CMAKE_SOURCE_DIR}/cmake/web/link.rsp"
  "--pre-js=${page_src}/storage.js"
  "--preload-file=${CMAKE_SOURCE_DIR}/data@/data" "--exclude-file=${CMAKE_SOURCE_DIR}/data/art"
  "--exclude-file=${CMAKE_SOURCE_DIR}/data/web"
  "--preload-file=${SK_WEB_ART_DIR}/sprites.json@/art/sprites.json")
foreach(png IN LISTS atlas_files)
  get_filename_component(name "${png}" NAME)
  if(name MATCHES "\\.png$")
    target_link_options(spoolknit PRIVATE "--preload-file=${png}@/art/${name}")
  endif()
endforeach()
foreach(font IN LISTS fonts)
  target_link_options(spoolknit PRIVATE "--preload-file=${font}@${font}")
endforeach()
set_property(TARGET spoolknit APPEND PROPERTY LINK_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/web/link.rsp"
  "${page_src}/storage.js" ${atlas_files} ${data_files})

# The app icons, from our SVG.
set(icons "")
foreach(size 192 512)
  set(png "${site}/icon-${size}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --format=png --output=${png} "${CMAKE_SOURCE_DIR}/data/web/icon.svg"
    DEPENDS "${CMAKE_SOURCE_DIR}/data/web/icon.svg" VERBATIM)
  list(APPEND icons "${png}")
endforeach()

# Manifest and service worker; the worker's cache is named after the build's files, so a
# new build replaces the cached one.
add_custom_command(OUTPUT "${site}/sw.js" "${site}/manifest.webmanifest"
  COMMAND ${CMAKE_COMMAND} -DSITE=${site} -DSRC=${page_src} -P "${CMAKE_SOURCE_DIR}/cmake/web/WriteServiceWorker.cmake"
  DEPENDS spoolknit "${page_src}/shell.html" "${page_src}/sw.js" "${page_src}/manifest.webmanifest" "${CMAKE_SOURCE_DIR}/cmake/web/WriteServiceWorker.cmake"
  VERBATIM)
add_custom_target(sk_web_page ALL DEPENDS "${site}/sw.js" ${icons})
