#!/usr/bin/env bash
# Checks what a school's computer gets, from the already-built build folder:
#  1. `cmake --install` output: the menu entry and the AppStream data validate, and
#     the icons have their sizes;
#  2. the Debian package (`cpack -G DEB`): its file list and its dependencies;
#  3. the package installed (unpacked into a scratch root, or with dpkg -i on CI,
#     which runs as root on a machine of its own): kalvo-admin --help runs from the
#     installed path, and kalvo finds its private library there;
#  4. the menu entry's command line started from two folders opens the same
#     records file, and a plain `kalvo` in a folder that holds databases/ opens that.
# Usage: scripts/check-package.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
scratch=$(mktemp -d)
started=()
cleanup() {
  for pid in "${started[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "check-package: $*" >&2
  exit 1
}

# --- 1. the installed files -------------------------------------------------------
stage="$scratch/stage"
cmake --install "$build" --prefix "$stage/usr" >/dev/null
desktop-file-validate "$stage/usr/share/applications/kalvo.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/example.kalvo.kalvo.metainfo.xml" >"$scratch/appstream.log" ||
  { cat "$scratch/appstream.log"; fail "the AppStream data does not validate"; }
for size in 48 128 256; do
  icon="$stage/usr/share/icons/hicolor/${size}x${size}/apps/kalvo.png"
  file "$icon" | grep -q "PNG image data, $size x $size," || fail "$icon is not a ${size}-pixel PNG"
done

# --- 2. the package ---------------------------------------------------------------
rm -f "$build"/kalvo_*.deb
(cd "$build" && cpack -G DEB) >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack failed"; }
deb=$(ls "$build"/kalvo_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files"
for path in /usr/bin/kalvo /usr/bin/kalvo-admin /usr/lib/kalvo/libkalvo_app.so \
  /usr/share/applications/kalvo.desktop /usr/share/metainfo/example.kalvo.kalvo.metainfo.xml \
  /usr/share/icons/hicolor/48x48/apps/kalvo.png /usr/share/icons/hicolor/128x128/apps/kalvo.png \
  /usr/share/icons/hicolor/256x256/apps/kalvo.png; do
  grep -qx "$path" "$scratch/files" || fail "the package lacks $path"
done
if grep -E '/test_|scale_logo|\.a$|/include/' "$scratch/files"; then
  fail "the package holds files of the build, not of the program"
fi
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libqt6gui6 libsqlite3-0 libcurl4 libsodium23 qt6-qpa-plugins \
  fonts-noto-color-emoji; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package (Depends: $depends)"
done

# --- 3. installed -----------------------------------------------------------------
if [[ "${CI:-}" == "true" && $(id -u) -eq 0 ]]; then
  dpkg -i "$deb" >/dev/null || fail "dpkg -i $deb failed"
  trap 'dpkg -r kalvo >/dev/null 2>&1 || true; cleanup' EXIT
  root=""
else
  # Without root on a shared machine: unpack, and check that every package it
  # depends on is installed here, as dpkg -i would.
  dpkg -x "$deb" "$scratch/root"
  root="$scratch/root"
  IFS=',' read -ra groups <<<"$depends"
  for group in "${groups[@]}"; do
    ok=false
    IFS='|' read -ra choices <<<"$group"
    for choice in "${choices[@]}"; do
      name=$(awk '{print $1}' <<<"$choice")
      [[ $(dpkg-query -W -f='${Status}' "$name" 2>/dev/null || true) == "install ok installed" ]] && ok=true
    done
    $ok || fail "the package needs $group, which is not installed"
  done
fi
"$root/usr/bin/kalvo-admin" --help | grep -q "Usage: kalvo-admin" || fail "kalvo-admin --help did not run"
library=$(ldd "$root/usr/bin/kalvo" | awk '$1 == "libkalvo_app.so" {print $3}')
[[ -n "$library" && $(realpath "$library") == $(realpath "$root/usr/lib/kalvo/libkalvo_app.so") ]] ||
  fail "kalvo does not find its library in $root/usr/lib/kalvo (found '$library')"

# --- 4. the same records from any folder -----------------------------------------
home="$scratch/home"
mkdir -p "$home/first" "$home/second/deeper" "$home/school/databases"

seeded() {
  python3 - "$1" <<'PY' 2>/dev/null
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
ok = db.execute("PRAGMA user_version").fetchone()[0] >= 5 and db.execute("SELECT COUNT(*) FROM subjects").fetchone()[0] > 0
sys.exit(0 if ok else 1)
PY
}

# Starts the installed kalvo in folder $1 with the arguments after it; prints the
# records file it holds open once started (its one connection stays open).
opened_by() {
  local folder=$1
  shift
  (cd "$folder" && exec env HOME="$home" XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" \
    QT_QPA_PLATFORM=offscreen "$root/usr/bin/kalvo" "$@" >/dev/null 2>&1) &
  local pid=$!
  started+=("$pid")
  local records=""
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    records=$(find "/proc/$pid/fd" -lname '*/kalvo_records.db' -printf '%l\n' 2>/dev/null | head -1)
    [[ -n "$records" ]] && break
    sleep 0.05
  done
  # Not stopped before its first start has created and seeded the file.
  for _ in $(seq 600); do
    [[ -n "$records" ]] && kill -0 "$pid" 2>/dev/null || break
    seeded "$records" && break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  echo "$records"
}

read -ra menu <<<"$(sed -n 's/^Exec=//p' "$root/usr/share/applications/kalvo.desktop")"
[[ "${menu[0]}" == "kalvo" ]] || fail "the menu entry does not start kalvo: ${menu[*]}"
expected="$home/data/KALVO/databases/kalvo_records.db"
first=$(opened_by "$home/first" "${menu[@]:1}")
[[ "$first" == "$expected" ]] || fail "from the menu in one folder KALVO opened '$first', not $expected"
python3 -c 'import sqlite3, sys; c = sqlite3.connect(sys.argv[1]); c.execute("UPDATE classes SET name = ?", ("Menu class",)); c.commit()' "$expected"
second=$(opened_by "$home/second/deeper" "${menu[@]:1}")
[[ "$second" == "$expected" ]] || fail "from the menu in another folder KALVO opened '$second', not $expected"
name=$(python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute("SELECT name FROM classes").fetchone()[0])' "$expected")
[[ "$name" == "Menu class" ]] || fail "the records changed between the two starts from the menu (class '$name')"
[[ ! -e "$home/first/databases" && ! -e "$home/second/deeper/databases" ]] || fail "a start from the menu made a databases folder"

plain=$(opened_by "$home/school")
[[ "$plain" == "$home/school/databases/kalvo_records.db" ]] || fail "a plain start in a folder with databases/ opened '$plain'"

echo "check-package: $(basename "$deb") validated, installed and started from two folders"
