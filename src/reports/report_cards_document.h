#pragma once

#include "pages/document_result.h"

#include <QRectF>
#include <QtGlobal>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class ReportState;

// The report cards: one page per reported pupil, in ascending `no` order, on the
// device's page layout (A4 portrait with 15-point margins in normal use). A card has
// the school's heading, the pupil line, the subject table (a "-" in every cell of a
// subject without a mark row), the overall position "out of" the number of reported
// pupils, the grade key, and three signature blocks.
//
// The grade key (GradeKey) stands under the subject table: a row of the grades A to E
// over one row of their marks per distinct maximum of the class's subjects ("Marks
// out of 50": "41–50", "31–40.9", …; with more than one maximum each row names its
// subjects), and a line saying what ABS and INC. mean and that the average is graded
// on the same bands.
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
// averages over the last six exams sat (TrendChart, vector lines).
//
// A pupil with remarks (ReportState::remarks) gets, under the position line and the
// progress, the class teacher's remark and then the head teacher's, each a label, the
// whole remark in a box two lines high at 9.5 points (three, when it needs them, the
// text then shrinking as far as it must: any remark RemarkService allows prints
// whole; only a longer one, kept from an older version, ends in "…" after its last
// whole word) and the teacher's signature line beside it, in place of the three
// signature blocks. The exam's closing date and the next term's opening date, those
// set, follow on one line ("Term Closes: 03/04/2026", "Next Term Opens: 27/04/2026").
//
// A term's or a year's result (ReportState::combined, TermReport) has the same card
// with the result's heading ("TERM 1 RESULT - 2026") and, in the subject table, each
// exam's (or term's) mark with its share of the result in the column's heading ("Mid-term
// 40%") before the result's mark, grade and rank; the TOTAL and AVERAGE rows likewise.
// Under the position line it names the papers the pupil missed ("Missed: English in
// Mid-term. Each mark is weighted over the exams the paper was sat in."), and in place
// of the progress since an earlier exam it charts the pupil's averages in the year's
// exams, when the pupil sat two or more. Remarks and dates are the last exam's.
//
// The card's blocks (Block, in the order listed) share the page by CardLayout: with room to
// spare the table's rows, the chart and the room to sign above the signature lines
// grow, the blocks move apart, and the remarks or signatures with the dates stand on
// the foot of the page; on a full page (14 subjects with progress, remarks and dates)
// the rows, the chart and the spaces give up what they can, so the card keeps its one
// page. A card that does not fit even so continues its subject table on a further
// page of the same pupil, with the heading, the pupil line and the table's heading row
// repeated; the blocks under the table stay together and move with the table's end.
class ReportCardsDocument {
public:
    enum class Block { Heading, Pupil, Subjects, GradeKey, Position, Progress, Remarks, Signatures, Dates };
    // Where a block was drawn: the page (0 first, counted over the whole document) and
    // its box in points from the top-left corner of the page's printable area. A
    // subject table over several pages has one box a page.
    struct Placed {
        Block block;
        int page = 0;
        QRectF box;
    };

    // Draws on the device, which must not be painted on yet; with no reported pupil
    // nothing is drawn (DocumentFrame::draw for what a failure answers). With `onlyStudentId` only that pupil's card is
    // drawn (nothing when the pupil is not reported); its position is still "out of" every reported pupil of the class.
    // With `placed`, every block drawn is added to it in the order drawn.
    static DocumentResult draw(const ReportState& state, QPagedPaintDevice& device,
                               std::optional<qint64> onlyStudentId = std::nullopt,
                               std::vector<Placed>* placed = nullptr);
};
