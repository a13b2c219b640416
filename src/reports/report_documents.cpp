#include "reports/report_documents.h"

#include "reports/class_summary_document.h"
#include "reports/exam_analysis_document.h"
#include "reports/report_cards_document.h"
#include "reports/report_state.h"
#include "reports/transcript_document.h"

#include <QBuffer>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>

namespace {
template <typename Draw>
QByteArray writePdf(const QPageLayout& layout, const QString& title, Draw draw)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    {
        QPdfWriter writer(&buffer);
        writer.setCreator(QStringLiteral("KALVO"));
        writer.setTitle(title);
        if (!writer.setPageLayout(layout))
            return {};
        if (!draw(writer))
            return {};
    }
    buffer.close();
    return bytes;
}
}  // namespace

namespace ReportDocuments {

QPageLayout summaryPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QPageLayout cardsPageLayout()
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(15, 15, 15, 15), QPageLayout::Point);
}

QByteArray generateClassSummaryPdf(const ReportState& state, const QPageLayout& layout)
{
    return writePdf(layout, state.className() + QStringLiteral(" Examination Records"),
                    [&](QPdfWriter& writer) { return ClassSummaryDocument::draw(state, writer); });
}

QByteArray generateReportCardsPdf(const ReportState& state, const QPageLayout& layout)
{
    if (!state.hasReportedPupils())
        return {};
    return writePdf(layout, state.className() + QStringLiteral(" Report Cards"),
                    [&](QPdfWriter& writer) { return ReportCardsDocument::draw(state, writer); });
}

QByteArray generatePupilCardPdf(const ReportState& state, qint64 studentId, const QPageLayout& layout)
{
    bool reported = false;
    for (const StudentRecord& pupil : state.reportedPupils())
        reported = reported || pupil.id == studentId;
    if (!reported)
        return {};
    return writePdf(layout, state.className() + QStringLiteral(" Report Card"),
                    [&](QPdfWriter& writer) { return ReportCardsDocument::draw(state, writer, studentId); });
}

QString pupilCardFileName(qint64 no, const QString& name, const ExamProgress::Sitting& exam)
{
    QString file = QStringLiteral("Report_Card_%1_%2_%3_%4")
                       .arg(no)
                       .arg(name.simplified(), exam.shortTitle().simplified(), exam.year.simplified());
    for (QChar separator : {QLatin1Char(' '), QLatin1Char('/'), QLatin1Char('\\')})
        file.replace(separator, QLatin1Char('_'));
    return file + QStringLiteral(".pdf");
}

QByteArray generateTranscriptPdf(const ExamProgress::PupilHistory& history, const QPageLayout& layout)
{
    return writePdf(layout, history.name + QStringLiteral(" Transcript"),
                    [&](QPdfWriter& writer) { return TranscriptDocument::draw(history, writer); });
}

QByteArray generateExamAnalysisPdf(const ExamAnalysis& analysis)
{
    return writePdf(ExamAnalysisDocument::pageLayout(), analysis.title + QStringLiteral(" Exam Analysis"),
                    [&](QPdfWriter& writer) { return ExamAnalysisDocument::draw(analysis, writer); });
}

QString writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return reason;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

}  // namespace ReportDocuments
