#!/usr/bin/env bash
# Configures and builds KALVO, its admin tool and its tests as a unity build into
# build-unity/: CMake compiles each target's files a few at a time as one file, which
# fails when two files of one target keep a file-local name (in an anonymous
# namespace) for two things. Warnings are errors, as in build.sh, and it compiles
# through ccache when installed. KALVO_UNITY_CONFIGURE_ONLY=1 only configures. Extra
# arguments go to CMake, as with build.sh; `cd build-unity && ctest` then runs the
# tests of the unity build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
cmake -S . -B build-unity -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALVO_WERROR=ON -DCMAKE_UNITY_BUILD=ON \
  "${launcher[@]}" "$@"
if [[ "${KALVO_UNITY_CONFIGURE_ONLY:-0}" == 1 ]]; then
  exit 0
fi
cmake --build build-unity
