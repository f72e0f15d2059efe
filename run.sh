#!/usr/bin/env bash
# Sets everything up and starts ZIRKAVO from this source tree. The program
# finds its data directory itself (see README.md) and sets it up from data/
# on the first start.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh" run
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIRKAVO_BUILD_TESTS=OFF
cmake --build "$here/build"
exec "$here/build/zirkavo" "$@"
