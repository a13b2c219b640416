/*
 * Turns a printer's plain refusal into a more exact reason where one can be found, and words a
 * failure for the user.
 */
#include "screens/shared/printed_document.h"

#include "reports/report_documents.h"

#include <QPrinter>
#include <QCoreApplication>

namespace PrintedDocument {

DocumentResult result(const QPrinter& printer, const DocumentResult& drawn)
{
    if (drawn.reason() != DocumentResult::Reason::PrinterRefused)
        return drawn;
    // The file is checked before the printer's state, since a file name means that the output does
    // not go to a device.
    const QString file = printer.outputFileName();
    if (!file.isEmpty()) {
        const DocumentResult writable = ReportDocuments::checkWritable(file);
        // If the file can be written, the refusal had some other cause and is returned unchanged.
        return writable ? drawn : writable;
    }
    if (!printer.isValid() || printer.printerState() == QPrinter::Error)
        return DocumentResult::failed(DocumentResult::Reason::PrinterNotReady);
    return drawn;
}

QString failure(const QString& what, const DocumentResult& result)
{
    return QCoreApplication::translate("PrintedDocument", "%1 could not be printed: %2").arg(what, result.text());
}

}  // namespace PrintedDocument
