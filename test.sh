#!/usr/bin/env bash
# Sets everything up, builds the test build (warnings as errors, sanitizers)
# and the release build, runs every test headless, builds the Debian package
# from the release build and checks it, and runs the fuzzers.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh" test
cmake -S "$here" -B "$here/build-test" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIRKAVO_TEST_BUILD=ON
cmake --build "$here/build-test"
# The release build ./run.sh makes, with warnings as errors: optimising
# compilers warn about things the debug build never shows.
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DZIRKAVO_BUILD_TESTS=OFF -DZIRKAVO_WARNINGS_AS_ERRORS=ON
cmake --build "$here/build-release"
clang-format --dry-run -Werror $(cd "$here" && git ls-files '*.cpp' '*.h' | sed "s|^|$here/|")
(cd "$here" && python3 -m unittest discover -s tools -q)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
(cd "$here/build-test" && ctest --output-on-failure -j "$(nproc)")

# The Debian package of the release build, and the menu entry and metadata
# it installs. dpkg-shlibdeps must have found the libraries: a package
# without them installs and then does not start.
rm -f "$here"/build-release/zirkavo_*.deb
(cd "$here/build-release" && cpack -G DEB)
deb=$(echo "$here"/build-release/zirkavo_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
if ! dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6; then
    echo "the package does not depend on the Qt libraries: dpkg-shlibdeps was not run"
    exit 1
fi
if command -v lintian >/dev/null; then
    lintian --fail-on error,warning "$deb"
fi
desktop-file-validate "$here/dist/org.zirkavo.Zirkavo.desktop"
appstreamcli validate --no-net "$here/dist/org.zirkavo.Zirkavo.metainfo.xml"

# The loaders' fuzz targets, built with clang in a build of their own: each
# runs for FUZZ_SECONDS (30 unless set) from its seed corpus, all at once, and
# any crash or failed check fails the run. New inputs go to build-fuzz/corpus,
# never into the seeds.
cmake -S "$here" -B "$here/build-fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ -DZIRKAVO_BUILD_FUZZ=ON -DZIRKAVO_BUILD_TESTS=OFF
cmake --build "$here/build-fuzz"
seconds=${FUZZ_SECONDS:-30}
pids=()
targets=(airfield place aircraft variation font gpx cup openair)
for target in "${targets[@]}"; do
    mkdir -p "$here/build-fuzz/corpus/$target"
    "$here/build-fuzz/${target}_file_fuzz" -max_total_time="$seconds" \
        -artifact_prefix="$here/build-fuzz/${target}-" \
        "$here/build-fuzz/corpus/$target" "$here/tests/fuzz/corpus/$target" \
        >"$here/build-fuzz/$target.log" 2>&1 &
    pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
    if ! wait "${pids[$i]}"; then
        echo "fuzz target ${targets[$i]}_file_fuzz failed:"
        tail -n 40 "$here/build-fuzz/${targets[$i]}.log"
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "fuzz targets: no crash in ${seconds} s each"
exit "$failed"
