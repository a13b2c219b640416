#!/usr/bin/env bash
# Fails when a colour is written into the program's code instead of asked of the theme
# by its name: a "#RGB", "#RRGGBB" or "#AARRGGBB" in a string, a QColor built from
# numbers or a colour's name, rgb()/rgba(), a named Qt colour (Qt::white,
# QColorConstants::Svg::teal) or a colour named in a style sheet ("color: white").
# The palette and the named styles live in src/ui/theme.* and the documents' colours
# in src/pages/document_style.*; every other file of the folders below asks them.
# Names each file and line it finds.
# Qt::transparent is no colour and passes; comments pass.
set -euo pipefail
cd "$(dirname "$0")/.."

# The folders checked: the whole program.
folders=(src)
# The files that hold the colours.
exempt='^src/(ui/theme|pages/document_style)\.(h|cpp)$'

named='white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray|lightGray|color0|color1'
patterns=(
  '"[^"]*#([0-9A-Fa-f]{8}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{3})\b'
  '\bQColor\s*\(\s*([0-9]|"|QStringLiteral|QLatin1String)'
  '\bQColor::(fromRgb|fromRgba|fromHsv|fromHsl|fromString)\b'
  '\bQColorConstants::'
  '\bqRgba?\s*\('
  '\brgba?\s*\('
  "\\bQt::($named)\\b"
  '"[^"]*\b(color|background|background-color|border[a-z-]*|gridline-color|selection-[a-z-]*)\s*:[^;"]*\b(white|black|red|green|blue|grey|gray|orange|yellow|purple|silver|navy)\b'
)
pattern=$(
  IFS='|'
  echo "${patterns[*]}"
)

status=0
while IFS= read -r file; do
  [[ $file =~ $exempt ]] && continue
  while IFS=: read -r line text; do
    # A comment names colours in words.
    [[ $text =~ ^[[:space:]]*// ]] && continue
    echo "$file:$line writes a colour: ${text#"${text%%[![:space:]]*}"}"
    echo "  (ask Theme for it by name, or add it to the palette in src/ui/theme.cpp)"
    status=1
  done < <(grep -nE "$pattern" "$file" || true)
done < <(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
if ((status == 0)); then
  echo "No colour is written in ${folders[*]} outside the theme."
fi
exit $status
