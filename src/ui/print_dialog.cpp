/*
 * exec() notes the printer's layout, then answers from the pending hook answer or opens the real
 * dialog on that printer. Both variables are shared by every caller in the process.
 */
#include "ui/print_dialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
struct Answer {
    bool print = false;
    QString pdfPath;
    std::optional<QPageLayout> layout;
};
std::optional<Answer> g_next;
QPageLayout g_lastOffered;
}  // namespace

namespace PrintDialog {

bool exec(QWidget* parent, QPrinter& printer)
{
    g_lastOffered = printer.pageLayout();
    if (g_next) {
        const Answer answer = *g_next;
        // Cleared before the answer is acted on, so it serves one call, a cancelled one included.
        g_next.reset();
        if (!answer.print)
            return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(answer.pdfPath);
        if (answer.layout)
            printer.setPageLayout(*answer.layout);
        return true;
    }
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void setNextAnswer(bool print, const QString& pdfPath, const std::optional<QPageLayout>& chosenLayout)
{
    g_next = Answer{print, pdfPath, chosenLayout};
}

QPageLayout lastOfferedLayout() { return g_lastOffered; }

}  // namespace PrintDialog
