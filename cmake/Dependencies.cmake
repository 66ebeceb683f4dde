# Every library the engine calls comes from Debian packages; tools/deps.sh
# installs them. Targets are imported here once so subsystems just link them.
find_package(Threads REQUIRED)
# zlib packs compressed blocks and checksums archive entries.
find_package(ZLIB REQUIRED)
