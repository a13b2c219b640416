#pragma once

#include "spreadsheets/import_check.h"

#include <QString>
#include <QStringList>

// How the imports compare and clean what a spreadsheet holds: names match whatever
// their case and however many spaces they hold, and a line break typed inside a cell
// counts as a space.
class SpreadsheetText {
public:
    // The form names are compared in: spaces simplified, case folded.
    static QString key(const QString& text);
    static bool sameName(const QString& a, const QString& b) { return key(a) == key(b); }
    // The index of the first entry that is the same name; -1 when none is.
    static int indexOfName(const QStringList& names, const QString& name);
    // Line breaks inside the cell become one space; spaces around it go.
    static QString cleanCell(const QString& cell);
    // Whether a file's first row is the results export's (ResultsExport): it names
    // every column the export always writes, No, Name, Sex, Stream, Total, Average,
    // Grade and Position (compared as names are), whatever else it holds.
    static bool isResultsExport(const QStringList& headers);
    // A text cell of the results export back to what it holds: the export puts an
    // apostrophe before a text starting with =, +, - or @, so that no spreadsheet
    // runs it as a formula, and before a text starting with an apostrophe, so that
    // such a text comes back too ("'=x" is "=x", "''=x" is "'=x"). Any other text is
    // returned as it is. Only for the cells of a results export: in a file the user
    // made, "'=x" is what was typed and is kept.
    static QString unescaped(const QString& cell);
    // Problems of the row's shape: a row with fewer or more cells than the header has
    // columns (`cellCount` against the header), and each filled cell with no column
    // name above it, so nothing the user typed is passed over without a word and a
    // short row never stands for empty cells.
    static void checkRowCells(const ImportCheck& check, ImportCheck::Row& row, int cellCount);
};
