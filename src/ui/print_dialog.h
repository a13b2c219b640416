#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

// The system print dialog, with a test hook: setNextAnswer() makes the next dialog
// return at once, as if the user had printed (into a PDF file at `pdfPath`, on the
// page layout given, or on the one offered) or cancelled.
namespace PrintDialog {
// Shows the dialog for the printer, whose page layout is the one offered; true when
// the user chose to print, the printer then holding the user's choices.
bool exec(QWidget* parent, QPrinter& printer);

void setNextAnswer(bool print, const QString& pdfPath = {}, const std::optional<QPageLayout>& chosenLayout = {});
// The page layout the last dialog was opened with (tests read it).
QPageLayout lastOfferedLayout();
}  // namespace PrintDialog
