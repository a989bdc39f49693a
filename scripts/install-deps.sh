#!/usr/bin/env bash
# Installs the Debian packages Tarnwick needs to build, test and benchmark, when any is missing.
# `install-deps.sh fuzz` also installs Clang 16 and its libFuzzer runtime for `make fuzz`; they
# are kept apart because nothing else needs them and they weigh about 46 MB to download.
# `install-deps.sh tidy` adds clang-tidy 16 for `make tidy`.
# Uses sudo when not run as root. Safe to run again: it does nothing when all are present.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config lld
    libsqlite3-dev sqlite3
    nlohmann-json3-dev
    libstb-dev libtinygltf-dev
    libepoxy-dev libgl1-mesa-dri libegl-mesa0 libsdl2-dev libsdl2-mixer-dev fonts-dejavu-core
    libgtest-dev libgmock-dev
    libbenchmark-dev libboost-dev
    python3
    xvfb clang-format
)
fuzz_packages=(clang-16 libclang-rt-16-dev)
case "${1:-}" in
    fuzz) packages+=("${fuzz_packages[@]}") ;;
    tidy) packages+=(clang-tidy-16) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
