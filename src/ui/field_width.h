#pragma once

#include <QStringList>

class QLineEdit;

// Widths of text fields measured from what they are to show, in the field's own font
// and style, so a field is never narrower than its text ("END OF TERM EXAMINATION"
// cut to "ERM EXAMINATION").
namespace FieldWidth {
// The width, in pixels, the edit has for text at its current width: its contents as
// its style draws them, less its text margins and the two pixels QLineEdit keeps on
// each side of the text.
int textRoom(const QLineEdit* edit);
// Sets the edit's minimum width so that each of the texts, its placeholder and its
// current text fit whole, but never above `most` pixels (a screen's share).
void fit(QLineEdit* edit, const QStringList& texts, int most = 640);
}  // namespace FieldWidth
