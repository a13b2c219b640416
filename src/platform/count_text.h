#pragma once

#include <QString>

// The words for a count that the window shows: the number in ASCII digits, one space,
// and the singular noun for exactly 1, the plural for every other count, 0 and
// negative counts included ("0 pupils", "1 pupil", "2 pupils"). The window counts
// "pupils"; printed documents and file formats keep their own words. pupils(),
// classes() and days() are in the window's language when a translation is installed.
namespace CountText {
QString of(qint64 count, const QString& singular, const QString& plural);
QString pupils(qint64 count);
QString classes(qint64 count);
QString days(qint64 count);
}  // namespace CountText
