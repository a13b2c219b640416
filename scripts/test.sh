#!/usr/bin/env bash
# Installs what is missing, checks that every C++ file is formatted as .clang-format
# says (scripts/check-format.sh), builds, and runs every test through CTest, as many
# side by side as this machine gives the process CPUs (scripts/test-jobs.sh); then checks the
# installed files and the Debian package made from the same build. Then it builds the
# same tests with AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/,
# scripts/sanitize.sh) and runs them again there, with the fuzz targets over their
# corpora under libFuzzer. KALVO_SANITIZE=0 leaves that second pass out, for a quick
# run by hand; CI always runs both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/check-format.sh
bash scripts/build.sh
source scripts/test-jobs.sh
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$test_jobs")
bash scripts/check-package.sh build
if [[ "${KALVO_SANITIZE:-1}" != 0 ]]; then
  bash scripts/sanitize.sh
fi
