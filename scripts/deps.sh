#!/usr/bin/env bash
# Installs the Debian packages the build, the demo data and the tests need, when any is missing.
#   scripts/deps.sh --list   prints the packages, one a line, and installs nothing
set -euo pipefail
packages=(
    cmake g++ make pkg-config
    libsdl2-dev libepoxy-dev libgl1-mesa-dri
    libtinyxml-dev zlib1g-dev libpng-dev libjpeg62-turbo-dev libdeflate-dev libogg-dev libvorbis-dev
    libcairo2-dev libfreetype-dev
    fonts-dejavu-core fonts-dejavu-extra fonts-noto-color-emoji fonts-ebgaramond fonts-linuxlibertine fonts-dseg
    tuxpaint-stamps-default
    googletest libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    desktop-file-utils appstream man-db python3
    clang clang-format clang-tidy
)
if [ "${1:-}" = "--list" ]; then
    printf '%s\n' "${packages[@]}"
    exit 0
fi
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update
    apt-get install -y --no-install-recommends "${missing[@]}"
fi
