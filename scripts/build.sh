#!/usr/bin/env bash
# Configures and builds KALVO, its admin tool and its tests into build/, with
# warnings as errors (extra arguments go to CMake: -DKALVO_WERROR=OFF turns that off).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_WERROR=ON "${launcher[@]}" "$@"
cmake --build build
