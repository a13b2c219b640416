#pragma once

#include <QColor>
#include <QIcon>

// The report screen's icons, drawn as simple line pictures in one colour so they
// match the theme at any size.
namespace ReportIcons {
QIcon pdfDocument(const QColor& color);
QIcon printer(const QColor& color);
QIcon documentPage(const QColor& color);
QIcon membershipCard(const QColor& color);
// A printer struck through: the empty state's picture.
QPixmap printerOff(const QColor& color, int size);
}  // namespace ReportIcons
