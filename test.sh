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

# The release program is hardened as Debian's packages are: a
# position-independent executable, full RELRO with immediate binding, the
# stack protector and fortified calls.
program="$here/build-release/zirkavo"
headers=$(readelf --file-header --program-headers --dynamic --wide "$program")
symbols=$(readelf --dyn-syms --wide "$program")
hardening=()
grep -Eq 'Type: +DYN' <<<"$headers" && grep -Eq '\(FLAGS_1\).*PIE' <<<"$headers" ||
    hardening+=("not position-independent (PIE)")
grep -q 'GNU_RELRO' <<<"$headers" || hardening+=("no RELRO")
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).* NOW' <<<"$headers" ||
    hardening+=("no immediate binding (-z now)")
grep -q '__stack_chk_fail' <<<"$symbols" || hardening+=("no stack protector")
grep -Eq ' __[a-z_]+_chk(@|$)' <<<"$symbols" || hardening+=("no fortified calls (_FORTIFY_SOURCE)")
if [ ${#hardening[@]} -gt 0 ]; then
    printf '%s is not hardened: %s\n' "$program" "${hardening[@]}"
    exit 1
fi
# Nor does it name the folders it was built in (as text or as UTF-16, as
# string literals are stored), so that another folder gives the same program.
if { strings -a "$program"; strings -a -e l "$program"; } | grep -F "$here"; then
    echo "$program names the folder it was built in"
    exit 1
fi

clang-format --dry-run -Werror $(cd "$here" && git ls-files '*.cpp' '*.h' | sed "s|^|$here/|")
(cd "$here" && python3 -m unittest discover -s tools -q)
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS=detect_leaks=0
(cd "$here/build-test" && ctest --output-on-failure -j "$(nproc)")

# The Debian package of the release build, and the menu entry and metadata
# it installs. dpkg-shlibdeps must have found the libraries: a package
# without them installs and then does not start.
rm -f "$here"/build-release/zirkavo_*.deb
# cpack gives the members of the package the modes of its umask.
(cd "$here/build-release" && umask 022 && cpack -G DEB)
deb=$(echo "$here"/build-release/zirkavo_*.deb)
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
if ! dpkg-deb --field "$deb" Depends | grep -q libqt6widgets6; then
    echo "the package does not depend on the Qt libraries: dpkg-shlibdeps was not run"
    exit 1
fi
if ! dpkg-deb --field "$deb" Recommends | grep -q cups-client; then
    echo "the package does not recommend the print system's client"
    exit 1
fi
# No error or warning, and no note on hardening either.
lintian --fail-on error,warning --display-info "$deb" | tee "$here/build-release/lintian.log"
if grep -q 'hardening-' "$here/build-release/lintian.log"; then
    echo "lintian finds the program not hardened"
    exit 1
fi
desktop-file-validate "$here/dist/org.zirkavo.zirkavo.desktop"
appstreamcli validate --pedantic --no-net "$here/dist/org.zirkavo.zirkavo.metainfo.xml"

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
