#!/usr/bin/env bash
# Sets everything up, builds the test build (warnings as errors, sanitizers)
# and the release build, and runs every test headless.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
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
cd "$here/build-test"
ctest --output-on-failure -j "$(nproc)"
