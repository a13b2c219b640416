#pragma once

class QLineEdit;

// Masks a line edit's text with one "•" (U+2022) per character, whatever the style's
// own password character is.
namespace PasswordMask {
void apply(QLineEdit* field);
// Shows the text again (masked = false) or masks it (masked = true).
void setMasked(QLineEdit* field, bool masked);
}  // namespace PasswordMask
