#!/usr/bin/env bash
# Builds KALVO and its tests with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (the fuzz targets linked with libFuzzer), then runs every test
# there, side by side as test.sh does. Warnings are errors, as in build.sh. Extra
# arguments go to CMake, as with build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/ccache-env.sh
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKALVO_SANITIZE=ON -DKALVO_FUZZ=ON -DKALVO_WERROR=ON "${launcher[@]}" "$@"
cmake --build build-asan
source scripts/test-jobs.sh
cd build-asan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$test_jobs"
