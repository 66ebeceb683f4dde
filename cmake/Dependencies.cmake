# Every library the engine calls comes from Debian packages; tools/deps.sh
# installs them. Targets are imported here once so subsystems just link them.
find_package(Threads REQUIRED)
# zlib packs compressed blocks and checksums archive entries.
find_package(ZLIB REQUIRED)
# Anti-Grain Geometry rasterises the vector shapes. Debian ships it as a
# static archive built position-independent (agg_pic), which the shared
# library needs; pkg-config names it.
find_package(PkgConfig REQUIRED)
pkg_check_modules(AGG REQUIRED IMPORTED_TARGET libagg)
# libpng reads PNG source images; libjpeg encodes and decodes the JPEG colour
# planes of frame caches.
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
# FreeType renders the glyphs of TrueType fonts.
find_package(Freetype REQUIRED)
