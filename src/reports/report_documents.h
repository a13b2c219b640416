#pragma once

#include "results/exam_progress.h"

#include <QByteArray>
#include <QPageLayout>
#include <QString>

class ReportState;
class ExamAnalysis;

// The report documents as PDF files, built from a report state for a page layout.
// Both return empty bytes when the Nunito faces cannot be obtained or the PDF cannot
// be written. Nothing here touches a widget, so the screen, the printer path and the
// admin tool share one drawing code (ClassSummaryDocument, ReportCardsDocument).
namespace ReportDocuments {
// A4 landscape (842 x 595 points) with 10-point margins on all four sides.
QPageLayout summaryPageLayout();
// A4 portrait (595.28 x 841.89 points, 210 x 297 mm) with 15-point margins.
QPageLayout cardsPageLayout();

QByteArray generateClassSummaryPdf(const ReportState& state, const QPageLayout& layout);
// A PDF file cannot be without pages, so with no reported pupil this gives empty
// bytes: callers check ReportState::hasReportedPupils() first.
QByteArray generateReportCardsPdf(const ReportState& state, const QPageLayout& layout);

// A pupil's transcript of every exam (TranscriptDocument), on the cards' page layout
// in normal use.
QByteArray generateTranscriptPdf(const ExamProgress::PupilHistory& history, const QPageLayout& layout);

// The exam analysis of a class or of the school (ExamAnalysisDocument) on its own
// page layout.
QByteArray generateExamAnalysisPdf(const ExamAnalysis& analysis);

// Writes the bytes to the path atomically (a temporary file renamed over it), so a
// failed write never leaves a half-written document. Returns '' on success, else
// the reason.
QString writeFile(const QString& path, const QByteArray& bytes);
}  // namespace ReportDocuments
