#!/usr/bin/env bash
# Set-up, build, run and test on Debian 12.
#   ./kestrum.sh run        install what is missing, build, start the program
#   ./kestrum.sh test       install what is missing, build, run every test headless
#   ./kestrum.sh packages   print the Debian packages of the set-up, one a line
# tools/check-setup.sh proves the package list complete; keep real package names only (a virtual
# name never shows as installed, so every run would try to install it again).
# Environment: BUILD_DIR (default build), KESTRUM_SANITIZE=1 for an ASan/UBSan build.
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(cmake ninja-build g++ pkg-config
          qt6-base-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-charts-dev libqt6svg6 libsqlite3-dev libgl-dev
          fonts-liberation fonts-dejavu-core poppler-utils locales xvfb xdotool clang-format
          desktop-file-utils appstream)

install_missing() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
    local dir=${BUILD_DIR:-build}
    local werror=OFF sanitize=OFF
    [ "${CI:-}" = "true" ] && werror=ON
    [ "${KESTRUM_SANITIZE:-0}" = "1" ] && sanitize=ON
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DKESTRUM_WERROR=$werror -DKESTRUM_SANITIZE=$sanitize >/dev/null
    cmake --build "$dir" -j "$(nproc)"
}

case "${1:-}" in
    run)
        install_missing
        build
        exec "${BUILD_DIR:-build}/bin/kestrum"
        ;;
    test)
        install_missing
        build
        QT_QPA_PLATFORM=offscreen ctest --test-dir "${BUILD_DIR:-build}" --output-on-failure -j "$(nproc)"
        ;;
    packages)
        printf '%s\n' "${PACKAGES[@]}"
        ;;
    *)
        echo "usage: $0 run|test|packages" >&2
        exit 2
        ;;
esac
