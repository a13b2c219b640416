#pragma once

#include "analysis/exam_analysis.h"
#include "spreadsheets/workbook_bytes.h"

#include <QString>
#include <vector>

// An exam analysis as an .xlsx workbook: one sheet per table of AnalysisTables, in
// their order and under their titles, then "Notes" with the school, the exam, what
// it is compared with and the definitions (ExamAnalysis::footnotes). Figures are
// numbers in the sheet, as the PDF prints them (means to one decimal).
class AnalysisExport {
public:
    static std::vector<WorkbookBytes::Sheet> sheets(const ExamAnalysis& analysis);
    // Writes the workbook to `path`, which must end in .xlsx (any case), through a
    // replacement file: on a failure an existing file stays as it was and nothing,
    // whole or partial, is left under the name. '' on success, else the reason in
    // plain words.
    static QString write(const ExamAnalysis& analysis, const QString& path);
};
