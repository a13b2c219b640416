/*
 * Gives the documents their shared colours and their frame and letterhead settings. Each variant
 * starts from the struct's defaults and changes only what differs, so a changed default reaches
 * every variant that does not set that field.
 */
#include "pages/document_style.h"

QColor DocumentStyle::ink() { return QColor(0x00, 0x00, 0x00); }

QColor DocumentStyle::heading() { return QColor(0x26, 0x32, 0x38); }

QColor DocumentStyle::quiet() { return QColor(0x61, 0x61, 0x61); }

QColor DocumentStyle::headingFill() { return QColor(0xEE, 0xEE, 0xEE); }

QColor DocumentStyle::totalsFill() { return QColor(0xF5, 0xF5, 0xF5); }

QColor DocumentStyle::chartGrid() { return QColor(0xCF, 0xD8, 0xDC); }

QColor DocumentStyle::trendLine() { return QColor(0x1A, 0x52, 0x76); }

// Built on the first call and kept until the program ends, so the reference stays valid. The order
// is the grade index; if kGradeCount grew, the added entries would be invalid colours until filled
// in here.
const std::array<QColor, ExamAnalysis::kGradeCount>& DocumentStyle::gradeColors()
{
    static const std::array<QColor, ExamAnalysis::kGradeCount> colors{
        QColor(0x2E, 0x7D, 0x32), QColor(0x15, 0x65, 0xC0), QColor(0xEF, 0x6C, 0x00), QColor(0x45, 0x27, 0xA0),
        QColor(0xC6, 0x28, 0x28)};
    return colors;
}

QString DocumentStyle::emojiFamily() { return QStringLiteral("Noto Color Emoji"); }

DocumentStyle::Frame DocumentStyle::flowing() { return {}; }

DocumentStyle::Frame DocumentStyle::summary()
{
    Frame frame;
    frame.footerSize = 6;
    frame.footerGap = 4;
    frame.runningHeadGap = 6;
    frame.runningHeadRule = true;
    return frame;
}

DocumentStyle::Frame DocumentStyle::cards()
{
    Frame frame;
    // Without numbers, DocumentFrame makes a single pass and lets content use the full page
    // height.
    frame.numbered = false;
    return frame;
}

DocumentStyle::Letterhead DocumentStyle::letterhead() { return {}; }

DocumentStyle::Letterhead DocumentStyle::analysisLetterhead()
{
    Letterhead letterhead;
    // An empty address then adds no line, instead of leaving a blank one.
    letterhead.keepsEmptyAddress = false;
    return letterhead;
}

DocumentStyle::Letterhead DocumentStyle::summaryLetterhead()
{
    Letterhead letterhead;
    letterhead.nameSize = 13;
    letterhead.nameGap = 0;
    letterhead.phone = false;
    return letterhead;
}
