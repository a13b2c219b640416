#!/usr/bin/env bash
# Installs the Debian 12 packages KALVO needs to build, run and test; installs only
# what is missing, so a second run is quick. Runs as root or through sudo.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  # Builds: ccache keeps every compiled file, so a rebuild or a second clone
  # compiles only what changed.
  ccache
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libsqlite3-dev libcurl4-openssl-dev libsodium-dev ca-certificates
  # Documents: the colour emoji face that remarks and names typed with emoji print in.
  fonts-noto-color-emoji
  # Spreadsheets: CSV reading and .xlsx writing.
  libcsv-dev libxlsxwriter-dev
  googletest libgtest-dev libbenchmark-dev
  # Tests: real PDFs are read back, a real SMTP server runs on loopback with a
  # throwaway certificate authority, and the window is started under Xvfb.
  poppler-utils python3 python3-aiosmtpd openssl xvfb xauth
  # The Debian package: dpkg-shlibdeps (dpkg-dev) names the libraries' packages,
  # file and binutils serve it; the menu entry and AppStream data are validated.
  dpkg-dev file binutils desktop-file-utils appstream
  # Tests: exported workbooks are read back.
  python3-openpyxl
  # The sanitizer build and the fuzz targets: clang and its runtime libraries bring
  # AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer in one compiler.
  clang libclang-rt-dev
  # The test script checks that every C++ file is as .clang-format writes it.
  clang-format
  # The window's translations: CMake's LinguistTools (qt6-tools-dev) runs lrelease
  # to build the embedded .qm files and lupdate (qt6-l10n-tools) to collect the texts.
  qt6-tools-dev qt6-l10n-tools
)

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update
"${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
