#!/usr/bin/env bash
# Fails when a file under src/ includes a header from a room above its own, or when
# a folder under src/ holds more than 20 .cpp files.
# The rooms, lowest first, and what each may include besides itself:
#   models, platform       nothing of the others
#   store                  models, platform
#   access, backup,
#   calendar               store and what store may include (calendar: what an exam
#                          is, and which one a piece of work is bound to)
#   sheets                 calendar and what it may include (a class as a grid edits
#                          it: columns, their rules, paste)
#   marks                  sheets and what it may include (grading, ranking, the
#                          marks saves)
#   pupils                 marks and what marks may include (registration re-ranks)
#   remarks                marks and what marks may include (defaults follow grades)
#   exams                  remarks, pupils and what they may include (closing,
#                          reopening, progress)
#   terms                  exams and what exams may include (term and year results
#                          from the exams' marks)
#   analysis               terms and what terms may include
#   school                 exams and what exams may include
#   pages                  analysis and what analysis may include (the page every
#                          document is set on: frame, canvas, style, letterhead)
#   reports                pages and what pages may include
#   spreadsheets           reports, school and what they may include
#   ui                     models, platform (widgets that know no records)
#   screens/shared         what several sections show: every room above but app,
#                          runner and admin
#   screens/<section>      one section of the window (login, dashboard, pupils,
#                          marks, report, analysis, setup, year): screens/shared and
#                          what it may include, never another section
#   app                    every section and everything they may include
#   admin                  the core rooms: never a widget
#   runner                 app
# The screens and the shell reach the records through the rooms' services, never the
# store: of store/ they include only the words for its failures (failure_text.h and
# records_file_check.h).
set -euo pipefail
cd "$(dirname "$0")/../src"

declare -A allowed=()
# rests_on ROOM BELOW...: ROOM may include itself and whatever each BELOW may include.
rests_on() {
  local room=$1 below list
  shift
  list=$room
  for below in "$@"; do
    list+=" ${allowed[$below]}"
  done
  allowed[$room]=$(tr ' ' '\n' <<<"$list" | awk 'NF && !seen[$0]++' | paste -sd' ')
}
rests_on models
rests_on platform
rests_on store models platform
rests_on access store
rests_on backup store
rests_on calendar store
rests_on sheets calendar
rests_on marks sheets
rests_on pupils marks
rests_on remarks marks
rests_on exams remarks pupils
rests_on terms exams
rests_on analysis terms
rests_on school exams
rests_on pages analysis
rests_on reports pages
rests_on spreadsheets reports school
rests_on ui models platform
rests_on screens/shared ui spreadsheets access backup
rests_on admin spreadsheets access backup
allowed[app]="app screens/* ${allowed[screens/shared]}"
allowed[runner]="runner app"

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
# A room grown past 20 source files is split by what its parts serve.
while IFS= read -r folder; do
  count=$(find "$folder" -maxdepth 1 -name '*.cpp' | wc -l)
  if ((count > 20)); then
    echo "src/${folder#./} holds $count .cpp files, more than 20: split it into rooms by what its parts serve"
    status=1
  fi
done < <(find . -mindepth 1 -type d | sort)
if ((status == 0)); then
  echo "Every include in src/ points to its own room or a lower one, and no folder holds more than 20 .cpp files."
fi
exit $status
