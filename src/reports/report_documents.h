#pragma once

#include "exams/exam_progress.h"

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

// One pupil's card out of the class's cards (ReportCardsDocument with the pupil
// alone); empty bytes when the pupil is not among the state's reported pupils.
QByteArray generatePupilCardPdf(const ReportState& state, qint64 studentId, const QPageLayout& layout);
// "Report_Card_<no>_<name>_<exam's short title>_<year>.pdf" with spaces and path
// separators replaced by "_": "Report_Card_1_Asha_Mollel_Mid-term_T2_2026.pdf".
QString pupilCardFileName(qint64 no, const QString& name, const ExamProgress::Sitting& exam);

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
