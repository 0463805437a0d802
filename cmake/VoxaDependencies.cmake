# Every third-party library comes from the system (Debian packages, see scripts/install-deps).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(spdlog REQUIRED)
find_package(nlohmann_json 3.10 REQUIRED)
find_package(glm REQUIRED)
find_package(CLI11 REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 REQUIRED)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)

# tweeny ships as headers only.
find_path(TWEENY_INCLUDE_DIR tweeny/tweeny.h REQUIRED)
add_library(voxa_tweeny INTERFACE)
target_include_directories(voxa_tweeny SYSTEM INTERFACE ${TWEENY_INCLUDE_DIR})

if(VOXA_BUILD_TESTS)
    find_package(GTest REQUIRED)
endif()
if(VOXA_BUILD_BENCH)
    find_package(benchmark REQUIRED)
endif()

# stb ships as headers only.
find_path(STB_INCLUDE_DIR stb_image_write.h PATH_SUFFIXES stb REQUIRED)
add_library(voxa_stb INTERFACE)
target_include_directories(voxa_stb SYSTEM INTERFACE ${STB_INCLUDE_DIR})
