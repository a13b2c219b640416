#pragma once

#include "pages/document_result.h"

#include <QString>

class QPrinter;

// What became of a document drawn on a printer the print dialog set up. A document
// that the printer would not take (DocumentResult::Reason::PrinterRefused) is told
// apart here, where the printer is known: printed to a file, the reason the file
// could not be written there (the folder missing or read-only, the disk full); a
// printer that is not there, not ready or in error, PrinterNotReady; else the
// printer refused it. Any other result is given back as it is.
namespace PrintedDocument {
DocumentResult result(const QPrinter& printer, const DocumentResult& drawn);
// "`what` could not be printed: " and the reason in plain words.
QString failure(const QString& what, const DocumentResult& result);
}  // namespace PrintedDocument
