#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; checks the
# installed files and the Debian package made from the same build; then builds the
# same tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/) and
# runs them again there, with the fuzz targets over their corpora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure)
bash scripts/check-package.sh build
bash scripts/sanitize.sh
