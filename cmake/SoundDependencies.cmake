# The sound subsystem's libraries, all Debian packages: SDL2 carries the
# audio output, vorbisfile (with libvorbis and libogg) decodes Ogg Vorbis.
# Both end up as imported targets the engine library links.
find_package(PkgConfig REQUIRED)

find_package(SDL2 CONFIG QUIET)
if(TARGET SDL2::SDL2)
    set(DROVA_SDL2_TARGET SDL2::SDL2)
else()
    pkg_check_modules(DROVA_SDL2 REQUIRED IMPORTED_TARGET sdl2)
    set(DROVA_SDL2_TARGET PkgConfig::DROVA_SDL2)
endif()

pkg_check_modules(DROVA_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)

add_library(drova_sound_deps INTERFACE)
target_link_libraries(drova_sound_deps INTERFACE ${DROVA_SDL2_TARGET} PkgConfig::DROVA_VORBISFILE)
