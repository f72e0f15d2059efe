#!/usr/bin/env bash
# Installs the Debian packages one of the commands needs, and only those:
#   ./setup.sh run     building and running the program (./run.sh)
#   ./setup.sh test    also the tests, the fuzzers and the package checks (./test.sh)
#   ./setup.sh bench   also the benchmarks
# Package names are asked of the release's package lists where they differ
# between releases, never fixed to one release's version.
set -euo pipefail
mode=${1:-test}

run_packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins libgl-dev libcups2-dev
              fonts-liberation)
# poppler-utils reads the PDFs the tests write; libxml2-utils checks the GPX
# files against their schema; dpkg-dev and file give CPack the libraries the
# package depends on; lintian, desktop-file-utils and appstream check the
# package, the menu entry and the metadata; binutils' readelf and strings
# check the program's hardening and that it names no build folder; git
# gives the package the time of the commit built.
test_packages=(libgtest-dev libgmock-dev poppler-utils libxml2-utils clang-format python3 clang
               dpkg-dev file lintian desktop-file-utils appstream binutils git)
bench_packages=(libbenchmark-dev)

case "$mode" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    bench) packages=("${run_packages[@]}" "${bench_packages[@]}") ;;
    *)
        echo "Aufruf: $0 [run|test|bench]" >&2
        exit 2
        ;;
esac

installed() {
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

missing=()
for package in "${packages[@]}"; do
    installed "$package" || missing+=("$package")
done
# The fuzzers' runtime comes with clang's runtime package, whose name
# carries the clang version on some releases.
fuzz_runtime_missing=false
if [ "$mode" = test ] &&
    ! dpkg-query -W -f='${Package} ${Status}\n' 'libclang-rt*' 2>/dev/null |
    grep -q -- '-dev install ok installed'; then
    fuzz_runtime_missing=true
fi
if [ ${#missing[@]} -eq 0 ] && [ "$fuzz_runtime_missing" = false ]; then
    exit 0
fi

sudo=
[ "$(id -u)" = 0 ] || sudo=sudo
$sudo apt-get update
if [ "$fuzz_runtime_missing" = true ]; then
    runtime=
    if apt-cache show libclang-rt-dev >/dev/null 2>&1; then
        runtime=libclang-rt-dev
    else
        # The clang the release's "clang" stands for, e.g. clang-16.
        version=$(apt-cache depends clang 2>/dev/null |
            sed -n 's/^ *Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n 1)
        if [ -n "$version" ] && apt-cache show "libclang-rt-$version-dev" >/dev/null 2>&1; then
            runtime=libclang-rt-$version-dev
        fi
    fi
    if [ -z "$runtime" ]; then
        echo "setup.sh: kein Paket mit der Laufzeit der Fuzzer (libclang-rt) gefunden" >&2
        exit 1
    fi
    missing+=("$runtime")
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
