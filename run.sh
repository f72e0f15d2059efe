#!/usr/bin/env bash
# Sets everything up and starts ZIRKAVO on the user's data directory.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/setup.sh"
cmake -S "$here" -B "$here/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZIRKAVO_BUILD_TESTS=OFF
cmake --build "$here/build"

data_dir=${ZIRKAVO_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/zirkavo}
mkdir -p "$data_dir"
# Seed the default data, but never overwrite a file the user already has.
for file in "$here"/data/*.dat "$here"/data/NOTICE; do
    [ -e "$file" ] || continue
    target="$data_dir/$(basename "$file")"
    [ -e "$target" ] || cp "$file" "$target"
done
cd "$data_dir"
exec "$here/build/zirkavo"
