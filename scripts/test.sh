#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then checks the
# installed files and the Debian package made from the same build. With
# KALVO_SANITIZE=1 it then builds the same tests with AddressSanitizer and
# UndefinedBehaviorSanitizer (build-asan/, scripts/sanitize.sh) and runs them again
# there, with the fuzz targets over their corpora under libFuzzer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
bash scripts/check-package.sh build
if [[ "${KALVO_SANITIZE:-0}" == 1 ]]; then
  bash scripts/sanitize.sh
fi
