#!/usr/bin/env bash
# Installs what is missing, builds, runs every test through CTest, then checks the
# installed files and the Debian package made from the same build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure
cd ..
bash scripts/check-package.sh build
