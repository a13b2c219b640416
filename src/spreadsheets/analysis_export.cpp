/*
 * Lays an analysis out as sheets and stores them as one workbook. write() checks the file name,
 * takes the sheets from sheets(), has WorkbookBytes turn them into bytes in memory, and opens the
 * replacement file only after that has worked. A refused name, a failed build and a
 * ReplacementFile::Failure each come back as the text returned.
 */
#include "spreadsheets/analysis_export.h"

#include "platform/replacement_file.h"
#include "reports/analysis_tables.h"

#include <QFileInfo>

std::vector<WorkbookBytes::Sheet> AnalysisExport::sheets(const ExamAnalysis& analysis)
{
    std::vector<WorkbookBytes::Sheet> sheets;
    for (const AnalysisTables::Table& table : AnalysisTables::of(analysis)) {
        WorkbookBytes::Sheet sheet{table.title, table.header, table.rows, table.numeric, {}};
        // The widest texts: a subject, a name, the best pupils.
        for (int c = 0; c < table.header.size(); ++c) {
            // Text columns alone get a width here: a weight of 100 or more gives 30, a smaller one
            // 16. Numeric columns have no entry in columnWidths.
            if (!table.numeric[size_t(c)])
                sheet.columnWidths[c] = table.weights[size_t(c)] >= 100 ? 30 : 16;
        }
        sheets.push_back(std::move(sheet));
    }
    WorkbookBytes::Sheet notes;
    notes.name = QStringLiteral("Notes");
    notes.header = QStringList{QStringLiteral("Exam Analysis")};
    notes.numeric = {false};
    notes.columnWidths[0] = 100;
    notes.rows = {{analysis.schoolName}, {analysis.title + QStringLiteral(" - ") + analysis.examHeading}};
    if (analysis.hasPrevious)
        notes.rows.push_back({QStringLiteral("Compared with: ") + analysis.previousLabel});
    notes.rows.push_back({QString()});
    for (const QString& note : ExamAnalysis::footnotes())
        notes.rows.push_back({note});
    sheets.push_back(std::move(notes));
    return sheets;
}

QString AnalysisExport::write(const ExamAnalysis& analysis, const QString& path)
{
    // suffix() is what follows the last dot, so "marks.XLSX" passes and "marks.xlsx.bak" is
    // refused.
    if (QFileInfo(path).suffix().toLower() != QLatin1String("xlsx"))
        return QStringLiteral("the file name must end in .xlsx");
    QByteArray bytes;
    const QString problem = WorkbookBytes::build(sheets(analysis), &bytes);
    if (!problem.isEmpty())
        return problem;
    try {
        ReplacementFile file(path, ReplacementFile::kDocument);
        file.write(bytes);
        file.commit();
    } catch (const ReplacementFile::Failure& failure) {
        return failure.reason();
    }
    return {};
}
