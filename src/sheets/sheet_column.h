#pragma once

#include "models/student_record.h"

#include <QString>
#include <Qt>
#include <functional>
#include <optional>

class ClassSheet;

// One column of a class sheet (ClassSheet): its words and the rule of its cells. A
// column set (the marks, the remarks, whatever a grid types next) is a list of these,
// the columns to type in first and the computed ones after them.
//
// A column to type in has `check` and `parse`; a computed one is `readOnly` and has
// `format`. Every rule is called with the texts as typed; none may throw.
struct SheetColumn {
    // The column's name where a fault is told ("No. 12 Asha Juma, Mathematics: ...").
    QString name;
    // Its heading above the table (may be two or three lines) and the heading's tooltip.
    QString heading;
    QString toolTip;
    // True for a computed column: shown, never typed in, never pasted into.
    bool readOnly = false;

    // '' for a text the column can keep, else the sentence refusing it. A refused
    // text stays in its cell until typed over, as typed or as `tidy` gives it.
    std::function<QString(const QString& text)> check;
    std::function<QString(const QString& text)> tidy;
    // The value a valid text is kept as, given the row's default; no value for a cell
    // that follows its default (or, without defaults, stays empty).
    std::function<std::optional<QString>(const QString& text, const QString& fallback)> parse;
    // A computed column's text for a row, from the row's other cells as they stand.
    std::function<QString(const ClassSheet& sheet, int row)> format;
    // The text a cell shows while nothing is typed in it, and how the tooltip names it
    // ("default of grade B"); no function: the column has no defaults.
    std::function<QString(const StudentRecord& pupil)> fallback;
    std::function<QString(const StudentRecord& pupil)> fallbackNote;

    // How the grid lays the column out: its cells' alignment, and a fixed width in
    // pixels (0: as wide as the heading, within the grid's limits) or stretched to
    // share the room left (a column of sentences).
    Qt::Alignment alignment = Qt::AlignCenter;
    int width = 0;
    bool stretch = false;
};
