#pragma once

#include "exams/exam_progress.h"
#include "pages/document_result.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class ReportState;
class ExamAnalysis;

// The report documents as PDF files, built from a report state for a page layout.
// Each returns empty bytes when the document cannot be built, and with `result` says
// why there (the faces missing, no pupil to print). Nothing here touches a widget, so
// the screen, the printer path and the admin tool share one drawing code
// (ClassSummaryDocument, ReportCardsDocument).
namespace ReportDocuments {
// A4 landscape (842 x 595 points) with 10-point margins on all four sides.
QPageLayout summaryPageLayout();
// A4 portrait (595.28 x 841.89 points, 210 x 297 mm) with 15-point margins.
QPageLayout cardsPageLayout();

QByteArray generateClassSummaryPdf(const ReportState& state, const QPageLayout& layout,
                                   DocumentResult* result = nullptr);
// A PDF file cannot be without pages, so with no reported pupil this gives empty
// bytes (NothingToPrint): callers check ReportState::hasReportedPupils() first.
QByteArray generateReportCardsPdf(const ReportState& state, const QPageLayout& layout,
                                  DocumentResult* result = nullptr);

// One pupil's card out of the class's cards (ReportCardsDocument with the pupil
// alone); empty bytes (NothingToPrint) when the pupil is not among the state's
// reported pupils.
QByteArray generatePupilCardPdf(const ReportState& state, qint64 studentId, const QPageLayout& layout,
                                DocumentResult* result = nullptr);
// "Report_Card_<no>_<name>_<exam's short title>_<year>.pdf" with spaces and path
// separators replaced by "_": "Report_Card_1_Asha_Mollel_Mid-term_T2_2026.pdf".
QString pupilCardFileName(qint64 no, const QString& name, const ExamProgress::Sitting& exam);

// A pupil's transcript of every exam (TranscriptDocument), on the cards' page layout
// in normal use.
QByteArray generateTranscriptPdf(const ExamProgress::PupilHistory& history, const QPageLayout& layout,
                                 DocumentResult* result = nullptr);

// The exam analysis of a class or of the school (ExamAnalysisDocument) on its own
// page layout.
QByteArray generateExamAnalysisPdf(const ExamAnalysis& analysis, DocumentResult* result = nullptr);

// Writes the bytes to the path atomically (a temporary file beside it, flushed and
// renamed over it, readable by all), so a failed write never leaves a half-written
// document and a file already there stays as it was. Says why when it fails: the
// folder missing or read-only, the disk full, a folder of that name...
DocumentResult writeFile(const QString& path, const QByteArray& bytes);
// Whether a document could be written at the path, found by making (and removing) a
// temporary file beside it: done, or the reason writeFile would meet. A printer that
// prints to a file asks this when it refuses the document.
DocumentResult checkWritable(const QString& path);
}  // namespace ReportDocuments
