# SVG art pipeline. Every data/art/**/*.svg is baked to PNG with rsvg-convert, then
# tools/atlas_packer packs the PNGs into ${CMAKE_BINARY_DIR}/art/sprites_<n>.png plus
# sprites.json (name -> page and rect, nine-slice borders, pixels per unit).
# Sprite names are the SVG paths below data/art without ".svg" ("icons/star").
# An optional sidecar "<name>.json" beside an SVG holds {"slice": [l, t, r, b]} in
# SVG units. SVGs are drawn in reference-layout units (1080x1920); SK_ART_SCALE bakes
# them larger or smaller. The app looks for the atlas in SK_BINARY_DIR "/art" and in an
# "art/" folder next to its executable. Target: sk_art.

set(SK_ART_SCALE "1.0" CACHE STRING "Bake scale of the SVG art relative to the 1080x1920 reference layout")
set(SK_ART_DIR ${CMAKE_BINARY_DIR}/art)
set(SK_ART_SOURCE_DIR ${CMAKE_SOURCE_DIR}/data/art)

file(GLOB_RECURSE SK_ART_SVGS CONFIGURE_DEPENDS ${SK_ART_SOURCE_DIR}/*.svg)
list(SORT SK_ART_SVGS)

set(sk_art_manifest "")
set(sk_art_inputs "")
foreach(svg IN LISTS SK_ART_SVGS)
  file(RELATIVE_PATH rel ${SK_ART_SOURCE_DIR} ${svg})
  string(REGEX REPLACE "\\.svg$" "" name "${rel}")
  set(png ${SK_ART_DIR}/baked/${name}.png)
  get_filename_component(png_dir ${png} DIRECTORY)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${png_dir}
    COMMAND ${RSVG_CONVERT} --zoom=${SK_ART_SCALE} --format=png --output=${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Baking art ${name}"
    VERBATIM)
  string(REGEX REPLACE "\\.svg$" ".json" sidecar "${svg}")
  if(EXISTS ${sidecar})
    list(APPEND sk_art_inputs ${sidecar})
  else()
    set(sidecar "")
  endif()
  list(APPEND sk_art_inputs ${png})
  string(APPEND sk_art_manifest "${name}\t${png}\t${sidecar}\n")
endforeach()

set(SK_ART_MANIFEST ${SK_ART_DIR}/manifest.txt)
file(CONFIGURE OUTPUT ${SK_ART_MANIFEST} CONTENT "${sk_art_manifest}")

add_custom_command(
  OUTPUT ${SK_ART_DIR}/sprites.json
  COMMAND atlas_packer --manifest ${SK_ART_MANIFEST} --out ${SK_ART_DIR} --name sprites --scale ${SK_ART_SCALE}
  DEPENDS atlas_packer ${SK_ART_MANIFEST} ${sk_art_inputs}
  COMMENT "Packing sprite atlas"
  VERBATIM)
add_custom_target(sk_art ALL DEPENDS ${SK_ART_DIR}/sprites.json)
