#pragma once

#include "analysis/exam_analysis.h"

#include <QColor>
#include <QString>
#include <array>

// The look of every printed document in one place: the colours of the cards, the
// class summary, the transcript, the exam analysis and their charts, the faces they
// are set in, and the sizes their frame and letterhead use. No other file of the
// documents names a colour: a document asks for the colour of what it draws (a
// heading, a table's heading row, a chart's grid), so the documents keep one look and
// a change of it is made here once.
class DocumentStyle {
public:
    // Body text, rules, frames, axes and the figures over a chart's bars.
    static QColor ink();
    // The school's name and the line at the top of a loose page.
    static QColor heading();
    // What stands back: the address and telephone, "Page k of n", the grade key's
    // note, footnotes, and the scale and names of a chart.
    static QColor quiet();
    // The fill of a table's heading row, and of the totals under a card's subjects.
    static QColor headingFill();
    static QColor totalsFill();
    // A chart's light lines across, and the line and dots of the trend of averages.
    static QColor chartGrid();
    static QColor trendLine();
    // The grades A to E: green, blue, orange, deep purple, red (the dashboard's cards
    // show them too).
    static const std::array<QColor, ExamAnalysis::kGradeCount>& gradeColors();

    // The colour emoji face that a document's texts fall back to (Debian's
    // fonts-noto-color-emoji, which the package depends on; without it the system's
    // own fallback faces are used); the text face itself is the embedded Nunito
    // (PageCanvas::documentFamily()).
    static QString emojiFamily();

    // How a document frames its pages (DocumentFrame).
    struct Frame {
        bool numbered = true;          // "Page k of n" at the foot of every page
        double footerSize = 7;         // points
        double footerGap = 6;          // points kept above the page number
        double runningHeadSize = 8;    // the line at the top of a page after the first
        double runningHeadGap = 8;     // points under it
        bool runningHeadRule = false;  // a thin rule under it
    };
    // The transcript and the exam analysis.
    static Frame flowing();
    // The class summary, on a landscape page that needs every line: a smaller page
    // number and a ruled running head.
    static Frame summary();
    // The report cards: one page a card, no page numbers and no running head.
    static Frame cards();

    // How the school's heading is set at the top of a document (DocumentFrame).
    struct Letterhead {
        double nameSize = 16;    // points, bold, in heading()
        double nameGap = 2;      // points between the name and the address
        double addressSize = 8;  // the address and the telephone, in quiet()
        bool phone = true;       // "Tel: ..." under the address when the school has one
        // An empty address keeps its line, so the documents of a school that has no
        // address yet are laid out as they will be when it has one.
        bool keepsEmptyAddress = true;
    };
    // The cards and the transcript.
    static Letterhead letterhead();
    // The exam analysis: an empty address takes no line.
    static Letterhead analysisLetterhead();
    // The class summary: a smaller name and no telephone, to leave the page to the table.
    static Letterhead summaryLetterhead();

    // The size of a chart's figures and names in a document, in points.
    static constexpr double kChartTextSize = 7;
    static constexpr double kCardChartTextSize = 7.5;
};
