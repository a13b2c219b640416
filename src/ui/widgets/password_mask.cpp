/*
 * Appends a rule to the field's own style sheet, which keeps its earlier look, and hides the text
 * through the echo mode.
 */
#include "ui/widgets/password_mask.h"

#include <QLineEdit>

namespace PasswordMask {

void apply(QLineEdit* field)
{
    field->setStyleSheet(field->styleSheet() + QStringLiteral(" QLineEdit { lineedit-password-character: 8226; }"));
    setMasked(field, true);
}

void setMasked(QLineEdit* field, bool masked) { field->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

}  // namespace PasswordMask
