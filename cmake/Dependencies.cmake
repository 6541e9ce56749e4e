# Every dependency is a Debian package found on the system; nothing is downloaded.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)

find_path(STB_INCLUDE_DIR stb_image.h PATH_SUFFIXES stb REQUIRED)
add_library(sk_stb INTERFACE)
target_include_directories(sk_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})

find_program(RSVG_CONVERT rsvg-convert REQUIRED)

if(SK_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(SK_BENCH)
  find_package(benchmark REQUIRED)
endif()
