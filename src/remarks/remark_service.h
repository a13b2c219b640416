#pragma once

#include "calendar/opened_exam.h"
#include "models/default_remark.h"
#include "models/printed_remarks.h"
#include "models/student_record.h"
#include "models/student_remark.h"
#include "sheets/class_sheet.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

// The teachers' remarks of the current exam. A pupil's remark (class teacher's or
// head teacher's, each on its own) is the text typed for the pupil, or else the
// school's default remark of the pupil's overall grade; a pupil without marks
// (total not above 0) has no default, and an empty default prints nothing. A remark
// that is the default follows the grade: when the marks change the grade, the card
// prints the new grade's default.
//
// Typing: white space is simplified (line breaks become spaces: a card prints two
// lines of running text). Clearing a remark, or typing exactly the text of the
// default of the pupil's grade now, stores no text: the remark follows the default
// again. A remark longer than kMaxLength characters, counted as a person counts them
// (characters()), is refused with a sentence saying so (tooLong); nothing is cut.
//
// Reading functions throw DatabaseError; the saving ones also RemarkRefusal (nothing
// written) for a text that is too long or a grade that has no default remark.
class RemarkService {
public:
    // The longest remark, in characters(). A card prints every remark of this length
    // whole, even of the widest characters (its remark box shrinks the text to fit).
    static constexpr int kMaxLength = 160;

    // The characters of a text as a person counts them: its grapheme clusters, so an
    // accented letter typed as a letter and a combining accent, an emoji, 👍🏽 with its
    // skin tone, a flag and a family emoji joined by zero-width joiners are one each.
    static qsizetype characters(const QString& text);

    // The grades with a default remark, in the order Setup lists them.
    static const QStringList& grades();

    // The text a remark is stored with: simplified, or no value when it is empty or
    // equals (simplified) the default it would otherwise follow.
    static std::optional<QString> typedValue(const QString& text, const QString& defaultText);
    // '' when the text may be stored, else the sentence refusing it
    // ("A remark can be at most 160 characters; this one has 172.").
    static QString tooLong(const QString& text);

    // The default of the grade among `defaults`; nullptr when the grade has none.
    static const DefaultRemark* defaultOf(const std::vector<DefaultRemark>& defaults, const QString& grade);
    // The two texts the pupil's card prints, from the typed remarks (nullptr: none)
    // and the defaults.
    static PrintedRemarks printed(const StudentRecord& pupil, const StudentRemark* typed,
                                  const std::vector<DefaultRemark>& defaults);

    // Every grade's default remark, in grades() order; a grade without a row has two
    // empty texts.
    static std::vector<DefaultRemark> defaults();
    // Stores the defaults in one transaction (simplified). Throws RemarkRefusal when a
    // text is too long (naming the grade) or a grade is not one of grades().
    static void saveDefaults(const std::vector<DefaultRemark>& remarks);

    // The typed remarks of the class's pupils (by class name), by pupil id.
    static std::map<qint64, StudentRemark> typedOfClass(const QString& className);
    // What the cards of these pupils print, by pupil id; pupils with two empty texts
    // are left out. Reads the typed remarks and the defaults.
    static std::map<qint64, PrintedRemarks> printedOf(const QString& className,
                                                      const std::vector<StudentRecord>& pupils);
    // Stores each pupil's remarks in one transaction, as given (already typedValue);
    // a pupil with neither remark loses its row. Throws RemarkRefusal (tooLong's
    // sentence) for a text too long, with nothing written. `openedOn`, the exam the
    // remarks were typed for (ClassSheet::openedOn): when given and the class
    // has closed it since, throws ExamClosedMeanwhile with nothing written.
    static void saveTyped(const std::vector<StudentRemark>& remarks,
                          const std::optional<OpenedExam>& openedOn = std::nullopt);
    // The Remarks view's save: the sheet's changed pupils (RemarksColumns) stored as
    // saveTyped stores them, into the exam the sheet was read from. Throws
    // SheetRefusal with RemarkRefusal's sentence, ExamClosedMeanwhile or DatabaseError,
    // with nothing written.
    static void saveSheet(const ClassSheet& sheet);
};
