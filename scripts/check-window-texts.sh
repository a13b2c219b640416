#!/usr/bin/env bash
# Fails when the window's code shows a text that does not go through Qt's
# translation: a literal (QStringLiteral, QLatin1String, QString::fromUtf8...) in
# src/ui, src/screens, src/app or src/runner that reads as words — two words or more,
# or one capitalised word ("Save") — outside tr()/QCoreApplication::translate. A
# literal that is meant to stay as it is (a key compared in code, a date pattern, the
# printed page's own English words) says so with a comment holding "untranslated:"
# and the reason, on its line or the line above. Names each file and line it finds.
set -euo pipefail
cd "$(dirname "$0")/.."

folders=(src/ui src/screens src/app src/runner)

python3 - "${folders[@]}" <<'PY'
import pathlib
import re
import sys

literal = re.compile(r'(?:QStringLiteral|QLatin1String|QLatin1StringView|QString::fromUtf8|QString::fromLatin1)'
                     r'\(\s*"((?:[^"\\]|\\.)*)"\s*\)')
words = re.compile(r'[A-Za-z]{2,}[^"]*\s[^"]*[A-Za-z]{2,}')
one_word = re.compile(r'[A-Z][a-z]{2,}[.:!?]?')
# Style sheets, object-name selectors and HTML are not texts of their own.
markup = re.compile(r'[{};<>]|^\s*[a-z-]+\s*:|#[A-Za-z]|^(Q[A-Za-z]+[\s,>]*)+$')
faults = []
for folder in sys.argv[1:]:
    for path in sorted(pathlib.Path(folder).rglob('*')):
        if path.suffix not in ('.cpp', '.h'):
            continue
        lines = path.read_text(encoding='utf-8').splitlines()
        for number, line in enumerate(lines, 1):
            code = line
            if code.lstrip().startswith('//'):
                continue
            marked = 'untranslated:' in line or (number > 1 and 'untranslated:' in lines[number - 2])
            for match in literal.finditer(code):
                text = match.group(1)
                if markup.search(text):
                    continue
                if not (words.search(text) or one_word.fullmatch(text)):
                    continue
                if not marked:
                    faults.append(f'{path}:{number} shows "{text}" without translating it')
for fault in faults:
    print(fault)
if faults:
    print('  (put the text through tr(), or say why it stays with an "untranslated:" comment)')
    sys.exit(1)
print('Every text of the window goes through its translation.')
PY
