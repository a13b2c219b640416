#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a room above its own.
# The rooms, lowest first, and what each may include besides itself:
#   models, platform       nothing of the others
#   store                  models, platform
#   access, results,
#   school, backup         store and what store may include
#   reports                results and what results may include
#   spreadsheets           results, school and what they may include
#   ui                     models, platform (widgets that know no records)
#   screens                every room above but app, runner and admin
#   app                    screens and everything screens may include
#   admin                  the core rooms: never a widget
#   runner                 app
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A allowed=(
  [models]="models"
  [platform]="platform"
  [store]="store models platform"
  [access]="access store models platform"
  [results]="results store models platform"
  [school]="school store models platform"
  [backup]="backup store models platform"
  [reports]="reports results store models platform"
  [spreadsheets]="spreadsheets results school store models platform"
  [ui]="ui models platform"
  [screens]="screens ui reports spreadsheets access results school backup store models platform"
  [app]="app screens ui reports spreadsheets access results school backup store models platform"
  [admin]="admin reports spreadsheets access results school backup store models platform"
  [runner]="runner app"
)

status=0
for room in */; do
  room=${room%/}
  if [[ -z ${allowed[$room]+set} ]]; then
    echo "src/$room/ is a room this check does not know: add it to scripts/check-layers.sh"
    status=1
    continue
  fi
  while IFS=: read -r file line text; do
    included=$(sed -E 's/^#include "([^/"]+)\/.*/\1/' <<<"$text")
    if [[ " ${allowed[$room]} " != *" $included "* ]]; then
      echo "src/$file:$line includes $included/, a room above $room/"
      status=1
    fi
  done < <(grep -rnE '^#include "[^/"]+/' "$room" || true)
done
if ((status == 0)); then
  echo "Every include in src/ points to its own room or a lower one."
fi
exit $status
