#!/usr/bin/env bash
# Fails when the window's translations are not complete. lupdate collects the texts
# of the sources into copies of translations/*.ts, as the update_translations target
# would: a text of the code with no translation yet comes out unfinished. Every
# Kiswahili entry must be finished and not empty, every English one (the counted
# texts only) too, and the checked-in files must hold no entry the code lost.
# Usage: check-translations.sh LUPDATE (the lupdate program CMake found).
set -euo pipefail
lupdate=${1:?usage: check-translations.sh LUPDATE}
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The sources CMake gives lupdate: the window, the core and the runner (kalvo-admin
# speaks English only).
find src -path src/admin -prune -o \( -name '*.cpp' -o -name '*.h' \) -print | sort >"$work/sources.lst"
cp translations/kalvo_sw.ts translations/kalvo_en.ts "$work/"
"$lupdate" -silent -I src -locations none -no-obsolete "@$work/sources.lst" -ts "$work/kalvo_sw.ts"
"$lupdate" -silent -I src -locations none -no-obsolete -pluralonly "@$work/sources.lst" -ts "$work/kalvo_en.ts"

python3 - "$work" <<'PY'
import sys
import xml.etree.ElementTree as ET

work = sys.argv[1]
faults = []


def messages(path):
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message
    return found


for language in ("sw", "en"):
    checked_in = messages(f"translations/kalvo_{language}.ts")
    collected = messages(f"{work}/kalvo_{language}.ts")
    for (context, source), message in collected.items():
        translation = message.find("translation")
        forms = translation.findall("numerusform") if message.get("numerus") == "yes" else [translation]
        if translation.get("type") in ("unfinished", "vanished", "obsolete"):
            faults.append(f"kalvo_{language}.ts: not translated yet: {context}: {source!r}")
        elif any(not (form.text or "").strip() for form in forms):
            faults.append(f"kalvo_{language}.ts: empty translation: {context}: {source!r}")
    for context, source in checked_in.keys() - collected.keys():
        faults.append(f"kalvo_{language}.ts: no longer in the code: {context}: {source!r}")

for fault in faults:
    print(fault)
if faults:
    print(f"{len(faults)} problems; build the update_translations target and translate what it adds")
    sys.exit(1)
print("every text of the window is translated")
PY
