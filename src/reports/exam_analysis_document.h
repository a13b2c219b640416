#pragma once

#include "analysis/exam_analysis.h"
#include "pages/document_result.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;

// The "Exam Analysis" document of a class or of the whole school, on A4 portrait
// pages (15-point margins): the school's heading (name, address, telephone),
// "EXAM ANALYSIS", the class (or "Whole School") and the exam, then every table of
// AnalysisTables with the three charts of AnalysisCharts drawn as vectors beside the
// subjects and the overall figures, and the definitions (ExamAnalysis::footnotes) at
// the end. A table that does not fit continues on the next page with its heading
// row repeated; every page ends with "Page k of n".
class ExamAnalysisDocument {
public:
    // Draws on the device, which must not be painted on yet (DocumentFrame::draw for
    // what a failure answers).
    static DocumentResult draw(const ExamAnalysis& analysis, QPagedPaintDevice& device);
    // The title, then "_Exam_Analysis" and `suffix` (".pdf", ".xlsx"), every space and
    // path separator as "_": "Standard_IV_Exam_Analysis.pdf", "Whole_School_Exam_Analysis.pdf".
    static QString fileName(const ExamAnalysis& analysis, const QString& suffix);
    static QPageLayout pageLayout();
};
