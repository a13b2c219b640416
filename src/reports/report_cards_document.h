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
// A pupil with an earlier exam sat (ReportState::progress) has two more columns in
// the subject table, PREVIOUS (the previous exam's mark in the subject of the same
// name, "ABS" for a paper missed then, or "-") and CHANGE ("+3.5", "−2.0" with a real
// minus sign, "-" when either mark is missing or absent), with the previous total and
// average and their changes in the TOTAL and AVERAGE rows: the TOTAL row's two are the
// sums of the columns above them ("-" for none), and the average's change is "-" when
// either average counts a missed paper. Under the position line come the previous
// exam's name, the previous average and position ("12 of 40") with their changes
// ("ABS, not compared" for an average not compared), and the trend chart of the
// averages over the last six exams sat (TrendChart, vector lines). A pupil without an
// earlier exam sat gets the card exactly as it was before exams were kept.
//
// A pupil with remarks (ReportState::remarks) gets, under the position line and the
// progress, the class teacher's remark and then the head teacher's, each a label, the
// whole remark in a box two lines high at 9.5 points (three, when it needs them, the
// text then shrinking as far as it must: any remark RemarkService allows prints
// whole; only a longer one, kept from an older version, ends in "…" after its last
// whole word) and the teacher's signature line beside it, in place of the three
// signature blocks. The
// exam's closing date and the next term's opening date, those set, follow on one
// line ("Term Closes: 03/04/2026", "Next Term Opens: 27/04/2026"). A card without
// remarks and dates is exactly as it was before they were kept.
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
