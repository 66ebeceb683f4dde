# Sourced by tools/play and tools/test: makes sure the Debian packages the
# build needs are installed, and installs only what is missing. python3 and
# zip check archives the engine writes against independent tools in tests.
# pixman is a baseline of the pixel benchmarks only; cairo is the
# independent renderer the shape tests and benchmark compare with. Xvfb and Mesa's
# software OpenGL let a test compare SDL's OpenGL renderer with its software
# renderer without a display. xdotool and xclip send real key presses to the
# input probe and read the desktop clipboard under Xvfb; with ImageMagick's
# import they also check the game's window. fonts-dejavu-core is the data
# builder's outside input (the fonts of the data folder) and the face
# the tests copy in as the default font; espeak-ng speaks the data
# folder's voice-overs at build time. ffmpeg is for the tests only: its ffprobe
# and ffmpeg read back the films "Save As AVI" writes.

DROVA_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libbenchmark-dev
    python3 zip
    zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev
    libsdl2-dev libogg-dev libvorbis-dev libagg-dev
    libpixman-1-dev
    xvfb xauth x11-utils libgl1-mesa-dri xdotool xclip imagemagick
    libcairo2-dev
    fonts-dejavu-core
    espeak-ng
    ffmpeg
)

drova_missing_packages() {
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            printf '%s\n' "$package"
        fi
    done
}

drova_ensure_packages() {
    local missing
    mapfile -t missing < <(drova_missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing missing packages: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
