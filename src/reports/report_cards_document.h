#pragma once

#include <QtGlobal>
#include <optional>

class QPagedPaintDevice;
class ReportState;

// The report cards: one page per reported pupil, in ascending `no` order, on the
// device's page layout (A4 portrait with 15-point margins in normal use). A card has
// the school's heading, the pupil line, the subject table (a "-" in every cell of a
// subject without a mark row), the overall position "out of" the number of reported
// pupils, and three signature blocks.
//
// A pupil with an earlier exam (ReportState::progress) has two more columns in the
// subject table, PREVIOUS (the previous exam's mark in the subject of the same name,
// or "-") and CHANGE ("+3.5", "−2.0" with a real minus sign, "-" when either mark is
// missing or absent), with the previous total and average and their changes in the
// TOTAL and AVERAGE rows; under the position line, the previous exam's name, the
// previous average and position ("12 of 40") with their changes, and the trend chart
// of the averages over the last six exams (TrendChart, vector lines). A pupil without
// an earlier exam gets the card exactly as it was before exams were kept.
//
// A subject table too tall for the page continues on a further page of the same
// pupil, with the heading, the pupil line and the table's heading row repeated; the
// position line and the signatures stay together and move with the table's end.
class ReportCardsDocument {
public:
    // Draws on the device, which must not be painted on yet; with no reported pupil
    // nothing is drawn. False when the Nunito faces cannot be obtained or the device
    // refuses to paint. With `onlyStudentId` only that pupil's card is drawn (nothing
    // when the pupil is not reported); its position is still "out of" every reported
    // pupil of the class.
    static bool draw(const ReportState& state, QPagedPaintDevice& device,
                     std::optional<qint64> onlyStudentId = std::nullopt);
};
