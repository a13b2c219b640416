/*
 * Decides which remark a pupil's card prints and cleans and checks remarks on their way to the
 * store. For printing, printed() chooses between typed text and grade default, and printedOf()
 * applies it to a list of pupils. For saving, saveSheet() takes the changed rows from
 * RemarksColumns and passes them to saveTyped(). Both saveTyped() and saveDefaults() check the
 * whole list before they call the store, so one refused text stops the entire save.
 */
#include "remarks/remark_service.h"

#include "remarks/remark_refusal.h"
#include "remarks/remarks_columns.h"
#include "sheets/sheet_saver.h"
#include "store/read_transaction.h"
#include "store/records_file.h"
#include "store/remark_store.h"
#include "store/transaction.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace {

// The last check before storing: a blank text becomes no value, a too long one throws. It does not
// compare with the default; that is typedValue()'s part, done before.
std::optional<QString> checked(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    const QString simplified = text->simplified();
    if (simplified.isEmpty())
        return std::nullopt;
    if (const QString problem = RemarkService::tooLong(simplified); !problem.isEmpty())
        throw RemarkRefusal(problem);
    return simplified;
}

}  // namespace

const QStringList& RemarkService::grades()
{
    // This list sets the order of defaults() and is also the test saveDefaults() applies to a
    // grade.
    static const QStringList list{"A", "B", "C", "D", "E", "INC."};
    return list;
}

std::optional<QString> RemarkService::typedValue(const QString& text, const QString& defaultText)
{
    const QString simplified = text.simplified();
    // Both sides are simplified, so a default stored with stray spaces still matches. Upper and
    // lower case do count as different.
    if (simplified.isEmpty() || simplified == defaultText.simplified())
        return std::nullopt;
    return simplified;
}

qsizetype RemarkService::characters(const QString& text)
{
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // toNextBoundary() gives the end position of the next character, and -1 past the last. For "e"
    // with a combining accent it gives 2, then -1: one character.
    while (graphemes.toNextBoundary() > 0)
        ++count;
    return count;
}

QString RemarkService::tooLong(const QString& text)
{
    const QString simplified = text.simplified();
    // A character takes one UTF-16 unit or more: a text no longer than the limit in
    // units is within it, with no need to find its characters (every cell of a sheet
    // is checked as it is read).
    if (simplified.size() <= kMaxLength)
        return {};
    // A text of 100 emoji of two units each has 200 units, over 160, so it is counted here and
    // passes with 100.
    const qsizetype length = characters(simplified);
    if (length <= kMaxLength)
        return {};
    return QCoreApplication::translate("RemarkService", "A remark can be at most %1 characters; this one has %2.")
        .arg(kMaxLength)
        .arg(length);
}

const DefaultRemark* RemarkService::defaultOf(const std::vector<DefaultRemark>& defaults, const QString& grade)
{
    for (const DefaultRemark& remark : defaults) {
        if (remark.grade == grade)
            return &remark;
    }
    return nullptr;
}

PrintedRemarks RemarkService::printed(const StudentRecord& pupil, const StudentRemark* typed,
                                      const std::vector<DefaultRemark>& defaults)
{
    // Without marks there is no fallback, whatever grade the record carries.
    const DefaultRemark* fallback = pupil.hasMarks() ? defaultOf(defaults, pupil.overall_grade) : nullptr;
    PrintedRemarks remarks;
    // Each remark is chosen on its own: a pupil with only the class teacher's text typed still
    // gets the default for the head teacher's.
    if (typed && typed->class_teacher)
        remarks.class_teacher = *typed->class_teacher;
    else if (fallback)
        remarks.class_teacher = fallback->class_teacher;
    if (typed && typed->head_teacher)
        remarks.head_teacher = *typed->head_teacher;
    else if (fallback)
        remarks.head_teacher = fallback->head_teacher;
    return remarks;
}

std::vector<DefaultRemark> RemarkService::defaults()
{
    const std::vector<DefaultRemark> stored = RemarkStore::defaults();
    std::vector<DefaultRemark> ordered;
    for (const QString& grade : grades()) {
        // A grade the store has no row for gets an empty entry, so the result has one entry per
        // grade.
        if (const DefaultRemark* found = defaultOf(stored, grade)) {
            ordered.push_back(*found);
        } else {
            DefaultRemark empty;
            empty.grade = grade;
            ordered.push_back(empty);
        }
    }
    return ordered;
}

void RemarkService::saveDefaults(const std::vector<DefaultRemark>& remarks)
{
    // Nothing is stored until the loop has passed every entry: a bad text in the last grade also
    // keeps the first from being written.
    std::vector<DefaultRemark> cleaned;
    for (const DefaultRemark& remark : remarks) {
        if (!grades().contains(remark.grade))
            throw RemarkRefusal(
                QCoreApplication::translate("RemarkService", "There is no default remark for the grade \"%1\".")
                    .arg(remark.grade));
        DefaultRemark clean = remark;
        clean.class_teacher = remark.class_teacher.simplified();
        clean.head_teacher = remark.head_teacher.simplified();
        for (const QString& text : {clean.class_teacher, clean.head_teacher}) {
            if (const QString problem = tooLong(text); !problem.isEmpty())
                throw RemarkRefusal(
                    QCoreApplication::translate("RemarkService", "Grade %1: %2").arg(remark.grade, problem));
        }
        cleaned.push_back(clean);
    }
    RemarkStore::saveDefaults(cleaned);
}

std::map<qint64, StudentRemark> RemarkService::typedOfClass(const QString& className)
{
    std::map<qint64, StudentRemark> typed;
    // emplace() keeps the first row if a pupil id should come twice.
    for (StudentRemark& remark : RemarkStore::ofClass(className))
        typed.emplace(remark.student_id, std::move(remark));
    return typed;
}

std::map<qint64, PrintedRemarks> RemarkService::printedOf(const QString& className,
                                                          const std::vector<StudentRecord>& pupils)
{
    // Typed remarks and defaults are read at one moment. The grades are those in the caller's
    // `pupils`, not read again here.
    ReadTransaction read(RecordsFile::connection());
    const std::vector<DefaultRemark> stored = RemarkStore::defaults();
    const std::map<qint64, StudentRemark> typed = typedOfClass(className);
    std::map<qint64, PrintedRemarks> remarks;
    for (const StudentRecord& pupil : pupils) {
        // The result is keyed by id, so a pupil not yet stored has no place in it.
        if (!pupil.id)
            continue;
        const auto found = typed.find(*pupil.id);
        PrintedRemarks texts = printed(pupil, found == typed.end() ? nullptr : &found->second, stored);
        if (!texts.isEmpty())
            remarks.emplace(*pupil.id, std::move(texts));
    }
    return remarks;
}

void RemarkService::saveTyped(const std::vector<StudentRemark>& remarks, const std::optional<OpenedExam>& openedOn)
{
    // The texts are checked before the transaction opens, so a refusal never starts one.
    std::vector<StudentRemark> cleaned;
    cleaned.reserve(remarks.size());
    for (const StudentRemark& remark : remarks)
        cleaned.push_back({remark.student_id, checked(remark.class_teacher), checked(remark.head_teacher)});
    // The exam is confirmed in the transaction that writes, so no close commits
    // between the two.
    Transaction transaction(RecordsFile::connection());
    // Throws when the class has closed that exam, and commit() is then not reached. Without an
    // exam given, nothing is confirmed.
    if (openedOn)
        openedOn->confirmCurrent(OpenedExam::Work::Remarks);
    RemarkStore::save(cleaned);
    transaction.commit();
}

void RemarkService::saveSheet(const ClassSheet& sheet)
{
    // Only the refusal is turned into the sheet's own exception type; a closed exam or a database
    // error passes through unchanged.
    try {
        saveTyped(RemarksColumns::changedRows(sheet), sheet.openedOn());
    } catch (const RemarkRefusal& refusal) {
        throw SheetRefusal(refusal.message());
    }
}
