/*
 * Builds PDF documents in memory and, as a separate step, puts finished bytes on disk. Each
 * generate function chooses a title and a draw callback and hands them to writePdf, which owns the
 * buffer and the writer; the two card functions first refuse a request that would print no card.
 * Their outcomes pass through answer, so bytes come back only with a successful result. writeFile
 * and checkWritable know nothing of PDF and turn ReplacementFile's failures into DocumentResult
 * values.
 */
#include "reports/report_documents.h"

#include "platform/replacement_file.h"
#include "reports/class_summary_document.h"
#include "reports/exam_analysis_document.h"
#include "reports/report_cards_document.h"
#include "reports/report_state.h"
#include "reports/transcript_document.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>

namespace {
// Gives `why` to the caller who asked for it, and the bytes (empty on a failure).
QByteArray answer(DocumentResult* result, const DocumentResult& why, QByteArray bytes = {})
{
    // A caller may pass no result; it then learns of a failure only from the empty bytes.
    if (result)
        *result = why;
    // writePdf passes on whatever the buffer holds even when drawing failed, so dropping the bytes
    // here is what keeps half a PDF from the caller.
    return why ? bytes : QByteArray();
}

template <typename Draw>
QByteArray writePdf(const QPageLayout& layout, const QString& title, DocumentResult* result, Draw draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return answer(result, DocumentResult::failed(DocumentResult::Reason::Other, buffer.errorString()));
    DocumentResult drawn;
    {
        // The writer has its own block so that it is gone before the buffer is closed and the
        // bytes are handed on; it writes to the buffer for as long as it lives.
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("KALVO"));
        writer.setTitle(title);
        // The layout is set before draw runs, because it must be in force when the first page
        // begins.
        if (!writer.setPageLayout(layout))
            return answer(result, DocumentResult::failed(DocumentResult::Reason::PrinterRefused));
        drawn = draw(writer);
    }
    buffer.close();
    return answer(result, drawn, bytes);
}
}  // namespace

namespace ReportDocuments {

QPageLayout summaryPageLayout()
{
    // The margins are in the layout's unit, points, so 842 x 595 leaves 822 x 575 for drawing.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QPageLayout cardsPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Point);
}

QByteArray generateClassSummaryPdf(const ReportState& state, const QPageLayout& layout, DocumentResult* result)
{
    return writePdf(layout, state.className() + QStringLiteral(" Examination Records"), result,
                    [&](QPdfWriter& writer) { return ClassSummaryDocument::draw(state, writer); });
}

QByteArray generateReportCardsPdf(const ReportState& state, const QPageLayout& layout, DocumentResult* result)
{
    if (!state.hasReportedPupils())
        return answer(result, DocumentResult::failed(DocumentResult::Reason::NothingToPrint));
    return writePdf(layout, state.className() + QStringLiteral(" Report Cards"), result,
                    [&](QPdfWriter& writer) { return ReportCardsDocument::draw(state, writer); });
}

QByteArray generatePupilCardPdf(const ReportState& state, qint64 studentId, const QPageLayout& layout,
                                DocumentResult* result)
{
    bool reported = false;
    // Looks among the reported pupils only, so a pupil of the class whose total is 0 is refused
    // too. A record without an id equals no studentId.
    for (const StudentRecord& pupil : state.reportedPupils())
        reported = reported || pupil.id == studentId;
    if (!reported)
        return answer(result, DocumentResult::failed(DocumentResult::Reason::NothingToPrint));
    return writePdf(layout, state.className() + QStringLiteral(" Report Card"), result,
                    [&](QPdfWriter& writer) { return ReportCardsDocument::draw(state, writer, studentId); });
}

QString pupilCardFileName(qint64 no, const QString& name, const ExamProgress::Sitting& exam)
{
    // The three texts go into one arg call, which fills their places in a single pass. Chained
    // calls would take a "%3" inside a pupil's name for a place to fill.
    QString file = QStringLiteral("Report_Card_%1_%2_%3_%4")
                       .arg(no)
                       .arg(name.simplified(), exam.shortTitle().simplified(), exam.year.simplified());
    // simplified has already made each run of white space one space, so "Asha  Mollel" gets a
    // single "_"; a year "2025/26" becomes "2025_26".
    for (QChar separator : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\')})
        file.replace(separator, QLatin1Char('_'));
    return file + QStringLiteral(".pdf");
}

QByteArray generateTranscriptPdf(const ExamProgress::PupilHistory& history, const QPageLayout& layout,
                                 DocumentResult* result)
{
    return writePdf(layout, history.name + QStringLiteral(" Transcript"), result,
                    [&](QPdfWriter& writer) { return TranscriptDocument::draw(history, writer); });
}

QByteArray generateExamAnalysisPdf(const ExamAnalysis& analysis, DocumentResult* result)
{
    return writePdf(ExamAnalysisDocument::pageLayout(), analysis.title + QStringLiteral(" Exam Analysis"), result,
                    [&](QPdfWriter& writer) { return ExamAnalysisDocument::draw(analysis, writer); });
}

DocumentResult writeFile(const QString& path, const QByteArray& bytes)
{
    try {
        // The constructor, write and commit can each end in the catch below. Until commit the
        // bytes are only in the temporary file, so it has to stay the last step.
        ReplacementFile file(path, ReplacementFile::kDocument);
        // A memory stick keeps no Unix modes, and a document saved there is still whole.
        file.allowDiskWithoutModes();
        file.write(bytes);
        file.commit();
    } catch (const ReplacementFile::Failure& failure) {
        return DocumentResult::ofError(failure.error());
    }
    return DocumentResult::done();
}

DocumentResult checkWritable(const QString& path)
{
    // The rename over a folder is what would fail, and no temporary file shows it.
    if (QFileInfo(path).isDir())
        return DocumentResult::failed(DocumentResult::Reason::FolderInTheWay);
    try {
        // The probe is never written to or committed, so a file already at the path is not
        // replaced by asking.
        const ReplacementFile probe(path, ReplacementFile::kDocument);
    } catch (const ReplacementFile::Failure& failure) {
        return DocumentResult::ofError(failure.error());
    }
    return DocumentResult::done();
}

}  // namespace ReportDocuments
