#!/usr/bin/env bash
# Installs what is missing, builds KALVO, and makes its Debian package in build/
# (kalvo_<version>_<arch>.deb), ready for `sudo apt install ./build/kalvo_*.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# Without -Werror: a warning a newer compiler adds must not stop the package.
bash scripts/build.sh -DKALVO_WERROR=OFF
cd build
rm -f kalvo_*.deb
cpack -G DEB >/dev/null
echo "Package: build/$(ls kalvo_*.deb)"
