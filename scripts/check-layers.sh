#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a room above its own.
# The rooms, lowest first, and what each may include besides itself:
#   models, platform       nothing of the others
#   store                  models, platform
#   access, results,
#   backup                 store and what store may include
#   school                 results and what results may include
#   reports                results and what results may include
#   spreadsheets           reports, school and what they may include
#   ui                     models, platform (widgets that know no records)
#   screens/shared         what several sections show: every room above but app,
#                          runner and admin
#   screens/<section>      one section of the window (login, dashboard, pupils,
#                          marks, report, setup): screens/shared and what it may
#                          include, never another section
#   app                    every section and everything they may include
#   admin                  the core rooms: never a widget
#   runner                 app
# The screens and the shell reach the records through the rooms' services, never the
# store: of store/ they include only the words for its failures (failure_text.h and
# records_file_check.h).
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A allowed=(
  [models]="models"
  [platform]="platform"
  [store]="store models platform"
  [access]="access store models platform"
  [results]="results store models platform"
  [school]="school results store models platform"
  [backup]="backup store models platform"
  [reports]="reports results store models platform"
  [spreadsheets]="spreadsheets reports results school store models platform"
  [ui]="ui models platform"
  [screens/shared]="screens/shared ui reports spreadsheets access results school backup store models platform"
  [app]="app screens/* ui reports spreadsheets access results school backup store models platform"
  [admin]="admin reports spreadsheets access results school backup store models platform"
  [runner]="runner app"
)

# A screen section may include itself, screens/shared and what screens/shared may include.
for section in screens/*/; do
  section=${section%/}
  [[ $section == screens/shared ]] && continue
  allowed[$section]="$section ${allowed[screens/shared]}"
done

# The store headers the screens and the shell may include.
storeForScreens=(store/failure_text.h store/records_file_check.h)

# The room of an included path or of a folder, put in `room_of`: its first folder, or
# its first two under screens/. (Set, not printed, so that the thousands of includes
# cost no process each.)
roomOf() {
  room_of=${1%%/*}
  if [[ $room_of == screens ]]; then
    local rest=${1#*/}
    room_of="screens/${rest%%/*}"
  fi
}

# True when `room` may include a header of `included` (app's "screens/*" is every section).
permits() {
  local permitted
  for permitted in ${allowed[$1]}; do
    # shellcheck disable=SC2053
    [[ $2 == $permitted ]] && return 0
  done
  return 1
}

status=0
for file in screens/*.*; do
  [[ -e $file ]] || continue
  echo "src/$file stands in screens/ itself: put it in its section or in screens/shared/"
  status=1
done
for room in */ screens/*/; do
  room=${room%/}
  [[ $room == screens ]] && continue
  if [[ -z ${allowed[$room]+set} ]]; then
    echo "src/$room/ is a room this check does not know: add it to scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    [[ $text =~ ^#include\ \"([^\"]+)\" ]] || continue
    path=${BASH_REMATCH[1]}
    roomOf "$path"
    included=$room_of
    if ! permits "$room" "$included"; then
      echo "src/$file:$line includes $included/, a room above or beside $room/"
      status=1
    elif [[ $included == store && ($room == screens/* || $room == app) ]] &&
      [[ " ${storeForScreens[*]} " != *" $path "* ]]; then
      echo "src/$file:$line includes $path: screens and the shell call the rooms' services, not the store"
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$room" || true)
done
if ((status == 0)); then
  echo "Every include in src/ points to its own room or a lower one."
fi
exit $status
