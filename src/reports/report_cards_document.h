#pragma once

class QPagedPaintDevice;
class ReportState;

// The report cards: one page per reported pupil, in ascending `no` order, on the
// device's page layout (A4 portrait with 15-point margins in normal use). A card has
// the school's heading, the pupil line, the subject table (a "-" in every cell of a
// subject without a mark row), the overall position "out of" the number of reported
// pupils, and three signature blocks.
//
// A subject table too tall for the page continues on a further page of the same
// pupil, with the heading, the pupil line and the table's heading row repeated; the
// position line and the signatures stay together and move with the table's end.
class ReportCardsDocument {
public:
    // Draws on the device, which must not be painted on yet; with no reported pupil
    // nothing is drawn. False when the Nunito faces cannot be obtained or the device
    // refuses to paint.
    static bool draw(const ReportState& state, QPagedPaintDevice& device);
};
