#pragma once

#include "pages/document_result.h"

class QPagedPaintDevice;
class ReportState;

// The class summary: the school's heading, the framed line of overall-grade counts,
// the marks table of every reported pupil and the grade counts of each subject, on
// the device's page layout (A4 landscape with 10-point margins in normal use).
//
// A table too tall for the page continues on the following pages with both heading
// rows repeated; the subject summary follows the table and moves on to a new page
// when it does not fit. Nothing is drawn outside the printable area. Marks, totals,
// grades and positions are printed as stored.
class ClassSummaryDocument {
public:
    // Draws on the device, which must not be painted on yet (DocumentFrame::draw for
    // what a failure answers).
    static DocumentResult draw(const ReportState& state, QPagedPaintDevice& device);
};
