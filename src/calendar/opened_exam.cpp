/*
 * Ties a piece of work to the exam a class had when the work was opened, and stops the save if
 * that exam is no longer the current one. A class id and the id of its newest closed exam are
 * noted together by of; confirmCurrent later reads that id again and compares. An equal id lets
 * the save go on, while a smaller or larger one picks one of two explanations, and both end in
 * ExamClosedMeanwhile. The object holds just the two numbers, so names and headings in a refusal
 * are read at the moment it is raised.
 */
#include "calendar/opened_exam.h"

#include "calendar/exam_closed_meanwhile.h"
#include "calendar/exam_texts.h"
#include "store/exam_store.h"
#include "store/profile_store.h"
#include "store/structure_store.h"

#include <QCoreApplication>
#include <vector>

OpenedExam OpenedExam::of(qint64 classId) { return OpenedExam(classId, ExamStore::latestExamId(classId)); }

std::optional<OpenedExam> OpenedExam::ofClassNamed(const QString& className)
{
    const std::optional<qint64> classId = StructureStore::firstClassNamed(className);
    // An unknown name gives no value, which keeps it apart from a class that has closed no exam
    // and is noted with 0.
    if (!classId)
        return std::nullopt;
    return of(*classId);
}

QString OpenedExam::currentHeading(qint64 classId)
{
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(classId);
    if (!schoolClass)
        return {};
    // Built from the class and profile as they are now, so a title changed since the work was
    // opened appears in its new form.
    return ExamTexts::heading(&*schoolClass, ProfileStore::first());
}

void OpenedExam::confirmCurrent(Work work) const
{
    // Must be read inside the transaction that will write the marks; read earlier, a close could
    // slip in between this check and the write.
    const qint64 latest = ExamStore::latestExamId(m_classId);
    if (latest == m_latestClosed)
        return;
    // Ids only grow, so a smaller one means the noted row was removed. Noted 7 and now 5 means
    // exam 7 is open again, and the work was for the exam that followed it.
    if (latest < m_latestClosed) {
        // The exam closed last when the work was opened is gone: it was reopened (or
        // older records were restored), and the work was for the exam after it.
        const QString className = StructureStore::className(m_classId).value_or(QString());
        const QString current = currentHeading(m_classId);
        QString since;
        QString remedy;
        // Each kind of work has whole sentences of its own instead of shared fragments, so that a
        // translator can order the words freely. A new kind of Work needs a case here and in the
        // second switch, or its refusal would lack both the reason and the remedy.
        switch (work) {
        case Work::Marks:
            since = QCoreApplication::translate(
                "OpenedExam", "after these marks were opened, so they were not saved: they were meant for the "
                              "exam that came after it.");
            remedy = QCoreApplication::translate("OpenedExam",
                                                 "Open the class again to enter the marks of its current exam.");
            break;
        case Work::Remarks:
            since = QCoreApplication::translate(
                "OpenedExam", "after these remarks were opened, so they were not saved: they were meant for the "
                              "exam that came after it.");
            remedy = QCoreApplication::translate("OpenedExam",
                                                 "Open the class again to type the remarks of its current exam.");
            break;
        case Work::Import:
            since = QCoreApplication::translate(
                "OpenedExam", "after the file was checked, so nothing was imported: its marks were meant for the "
                              "exam that came after it.");
            remedy =
                QCoreApplication::translate("OpenedExam", "Check the file again if it is meant for the current exam.");
            break;
        }
        // The four texts are put in by one call, so a "%1" inside a class name or exam title is
        // printed as typed and not taken for a place to fill.
        throw ExamClosedMeanwhile(
            QCoreApplication::translate("OpenedExam",
                                        "%1's exam \"%2\" became its current exam again (it was reopened, or "
                                        "older records were restored) %3 %4")
                .arg(className, current, since, remedy));
    }
    // The exam the work belonged to is the first one the class closed after it was
    // opened; any later ones closed empty-handed as far as this work goes.
    const std::vector<ClosedExam> exams = ExamStore::examsOfClass(m_classId);  // newest first
    // Points into exams, so that list must stay unchanged for as long as this is used.
    const ClosedExam* closed = nullptr;
    // There is no break on purpose: the list runs from newest to oldest, so the last match is the
    // oldest exam above the noted id. With 4 noted and 9, 7, 5, 3 in the list, it ends on 5.
    for (const ClosedExam& exam : exams) {
        if (exam.id > m_latestClosed)
            closed = &exam;
    }
    // The class's present name comes first, then the name kept with the closed exam, which still
    // serves when the class row is gone.
    const std::optional<SchoolClass> schoolClass = StructureStore::classWithId(m_classId);
    const QString className = schoolClass ? schoolClass->name : closed ? closed->class_name : QString();
    // (No exam after the one noted: the records were replaced by an older copy.)
    const QString exam = closed
                             ? QCoreApplication::translate("OpenedExam", "exam \"%1\"").arg(ExamTexts::heading(*closed))
                             : QStringLiteral("exam");
    // This is the exam the user should turn to now. It can be several exams past the one named as
    // closed, since more than one may have closed in between.
    const QString current = currentHeading(m_classId);

    QString since;
    QString remedy;
    // Here the remedy names the current exam, because the sentence opens with the closed one; in
    // the branch above the current exam is already named at the start.
    switch (work) {
    case Work::Marks:
        since = QCoreApplication::translate(
            "OpenedExam", "after these marks were opened, so they were not saved: they would have gone into the "
                          "next exam.");
        remedy = QCoreApplication::translate("OpenedExam",
                                             "Open the class again to enter the marks of its current exam, \"%1\".")
                     .arg(current);
        break;
    case Work::Remarks:
        since = QCoreApplication::translate(
            "OpenedExam", "after these remarks were opened, so they were not saved: they would have gone into "
                          "the next exam.");
        remedy = QCoreApplication::translate("OpenedExam",
                                             "Open the class again to type the remarks of its current exam, \"%1\".")
                     .arg(current);
        break;
    case Work::Import:
        since = QCoreApplication::translate(
            "OpenedExam", "after the file was checked, so nothing was imported: its marks would have gone into "
                          "the next exam.");
        remedy = QCoreApplication::translate("OpenedExam",
                                             "Check the file again if it is meant for the current exam, \"%1\".")
                     .arg(current);
        break;
    }
    // Reached whenever the newest id is larger than the noted one, so confirmCurrent returns
    // normally only when the two are equal. The exception leaves through the caller's transaction,
    // so the check has to come before the caller treats its work as saved.
    throw ExamClosedMeanwhile(QCoreApplication::translate("OpenedExam", "%1's %2 was closed meanwhile, %3 %4")
                                  .arg(className, exam, since, remedy));
}
