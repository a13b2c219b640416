/*
 * Lists, closes and reopens exams from the command line, leaving the changes themselves to
 * ExamService. The ids printed by the listing are what the reopening takes with --exam. Closing
 * and reopening follow one pattern: check the options and return 2 when they do not fit together,
 * look up the class or exam, make one service call, then print what it returned. A refusal or
 * database error from that call is caught at the end, reported with a note that nothing was
 * changed, and gives exit code 1.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"
#include "admin/admin_records_folder.h"

#include "calendar/exam_texts.h"
#include "exams/exam_refusal.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "platform/count_text.h"
#include "pupils/school_names.h"
#include "school/school_structure.h"
#include "store/profile_store.h"
#include "store/records_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <set>

// kalvo-admin exams        lists each class's exams: the current one and the closed ones, with their ids
// kalvo-admin close-exam   closes one class's current exam, or every class's
// kalvo-admin reopen-exam  makes a class's newest closed exam its current exam again
namespace {

// One line for a closed exam, shared by the list under each class and the list of exams whose
// class is gone. The first 16 characters of the closing time are kept and the T becomes a space,
// so 2026-04-03T10:15:27 shows as 2026-04-03 10:15. The id is padded to 7 places, the length of
// the word "current", so ids and words stand in one column.
QString closedLine(const ClosedExam& exam)
{
    return QStringLiteral("  %1  %2  (closed %3, %4 pupils with marks)")
        .arg(QString::number(exam.id).rightJustified(7), ExamTexts::label(exam),
             exam.closed_at.left(16).replace(QLatin1Char('T'), QLatin1Char(' ')))
        .arg(exam.class_size);
}

}  // namespace

// Prints three blocks in order: the exams the school sat together, each class with its current and
// closed exams, and last the closed exams that no class listed. Lines are printed as the data is
// read, so a database error part way leaves the earlier lines on the terminal.
int AdminCommands::listExams(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lists the exams the whole school sat (each closed one by the id of its sitting, which "
                       "'reopen-exam --exam ID --all' takes) and the open one, then each class's exams: its current "
                       "exam, then its closed exams, newest first, each with the id that 'export --exam' and "
                       "'export-results --exam' take."));
    if (const int code = AdminRecordsFolder::parseCommand("exams", parser, args, QString()); code >= 0)
        return code;
    // Only reads: the file is never migrated or written.
    RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
    try {
        // The ids of the closed exams printed under a class; the last block leaves these out, so
        // no exam is listed there a second time.
        std::set<qint64> shown;
        const std::optional<SchoolProfile> profile = ProfileStore::first();
        // The exams the whole school sat together, first: a closed one by the id of its
        // sitting, which 'reopen-exam --exam ID --all' takes.
        const std::vector<SchoolExam> schoolExams = ExamService::schoolExams();
        if (!schoolExams.empty())
            std::printf("The school's exams\n");
        for (const SchoolExam& exam : schoolExams) {
            // ExamTexts::label is given a ClosedExam, so the title, year and term are copied into
            // a temporary one. Its other fields stay unset and must not be relied on.
            ClosedExam words;
            words.title = exam.title;
            words.year = exam.year;
            words.term = exam.term;
            if (exam.closed()) {
                // The one added counts the exam whose id names the sitting, next to those closed
                // together with it: a list of two others prints "3 classes" and an empty list
                // prints "1 class".
                const size_t classes = ExamService::closedTogetherWith(exam.sitting).size() + 1;
                std::printf("  %s  %s  (closed %s, %zu %s)\n",
                            qPrintable(QString::number(exam.sitting).rightJustified(7)),
                            qPrintable(ExamTexts::label(words)),
                            qPrintable(exam.closed_at.left(16).replace(QLatin1Char('T'), QLatin1Char(' '))), classes,
                            classes == 1 ? "class" : "classes");
            } else {
                // An open exam has no sitting id to show, so the word "open" fills the same
                // 7-place column.
                std::printf("  %s  %s  (open)\n", qPrintable(QStringLiteral("open").rightJustified(7)),
                            qPrintable(ExamTexts::label(words)));
            }
        }
        for (const SchoolClass& schoolClass : SchoolStructure::classes()) {
            // The id is dereferenced without a test, here and for the closed exams below: classes
            // read from the store must carry one.
            const ExamService::Readiness ready = ExamService::readiness(*schoolClass.id);
            std::printf("%s\n", qPrintable(schoolClass.name));
            // Readiness counts the pupils without marks, so the line subtracts them: 30 pupils
            // with 4 lacking marks print as "26 of 30".
            std::printf("  %s  %s  (%lld of %lld pupils with marks)\n",
                        qPrintable(QStringLiteral("current").rightJustified(7)),
                        qPrintable(ExamTexts::heading(&schoolClass, profile)),
                        qlonglong(ready.pupils - ready.withoutMarks), qlonglong(ready.pupils));
            for (const ClosedExam& exam : ExamService::closedExams(*schoolClass.id)) {
                std::printf("%s\n", qPrintable(closedLine(exam)));
                // Recorded right after printing, so that the block at the end can tell which exams
                // still belong to a class.
                shown.insert(exam.id);
            }
        }
        // Exams of classes since deleted stay readable by their id.
        bool heading = false;
        const std::vector<ClosedExam> all = ExamService::allClosedExams();
        // Walks the list from its end to its start, the reverse of the order in which the service
        // returns it.
        for (auto it = all.rbegin(); it != all.rend(); ++it) {
            if (shown.count(it->id))
                continue;
            // The heading waits for the first exam that was not listed above, so nothing is
            // printed here when every closed exam has its class.
            if (!heading)
                std::printf("Closed exams of classes no longer in the school\n");
            heading = true;
            std::printf("%s  [%s]\n", qPrintable(closedLine(*it)), qPrintable(it->class_name));
        }
    } catch (const DatabaseError& error) {
        AdminMessages::fail("exams", AdminMessages::databaseFailure(error));
        return 1;
    }
    return 0;
}

// Closes either one class's exam or every class's, and passes on what the user chose for the next
// exam. The arguments are checked in full before the service is called, so a wrong option changes
// no records.
int AdminCommands::closeExam(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Closes a class's current exam, keeping its results as they stand, and starts the next exam "
        "with no marks. The next exam's title, year and term are those the school's calendar plans next unless given. "
        "Dates are written day/month/year (03/04/2026); an empty one clears the date."));
    const QCommandLineOption classOption(QStringLiteral("class"), QStringLiteral("The class, by its name."),
                                         QStringLiteral("name"));
    const QCommandLineOption allOption(QStringLiteral("all"),
                                       QStringLiteral("Close every class's exam (classes without marks are skipped)."));
    const QCommandLineOption titleOption(QStringLiteral("next-title"), QStringLiteral("The next exam's title."),
                                         QStringLiteral("title"));
    const QCommandLineOption yearOption(QStringLiteral("next-year"), QStringLiteral("The next exam's year."),
                                        QStringLiteral("year"));
    const QCommandLineOption termOption(
        QStringLiteral("term"), QStringLiteral("The next exam's term: 0 (none), 1, 2 or 3."), QStringLiteral("term"));
    const QCommandLineOption closingOption(QStringLiteral("closing-date"),
                                           QStringLiteral("This exam's closing date (the class's own unless given)."),
                                           QStringLiteral("date"));
    const QCommandLineOption openingOption(
        QStringLiteral("opening-date"), QStringLiteral("The date the next term opens (the class's own unless given)."),
        QStringLiteral("date"));
    const QCommandLineOption nextClosingOption(QStringLiteral("next-closing-date"),
                                               QStringLiteral("The next exam's closing date."), QStringLiteral("date"));
    const QCommandLineOption nextOpeningOption(QStringLiteral("next-opening-date"),
                                               QStringLiteral("The date the term after the next exam opens."),
                                               QStringLiteral("date"));
    parser.addOptions({classOption, allOption, titleOption, yearOption, termOption, closingOption, openingOption,
                       nextClosingOption, nextOpeningOption});
    if (const int code = AdminRecordsFolder::parseCommand("close-exam", parser, args, QString()); code >= 0)
        return code;
    // The two answers are equal when both options are given or neither is, and both cases are
    // refused: exactly one must be present.
    if (parser.isSet(classOption) == parser.isSet(allOption)) {
        AdminMessages::fail("close-exam", QStringLiteral("name one class with --class NAME, or give --all"));
        return 2;
    }
    // Only the options that were given are filled in; a field left unset is not the same as an
    // empty one. With --next-closing-date "" the field is set to an empty text, which clears the
    // date, while leaving the option out keeps the field unset.
    ExamService::NextChoice next;
    if (parser.isSet(titleOption))
        next.title = parser.value(titleOption);
    if (parser.isSet(yearOption))
        next.year = parser.value(yearOption);
    if (parser.isSet(termOption)) {
        bool number = false;
        // toInt sets number to false for text that is not wholly a number, so "2nd" is refused as
        // well as 4 or -1. Without that test a failed conversion would pass as 0, which is the
        // valid choice of no term.
        const int term = parser.value(termOption).toInt(&number);
        if (!number || term < 0 || term > 3) {
            AdminMessages::fail("close-exam", QStringLiteral("--term takes 0 (none), 1, 2 or 3"));
            return 2;
        }
        next.term = term;
    }
    // The dates are handed on as typed; this command does not check their form.
    if (parser.isSet(closingOption))
        next.closingDate = parser.value(closingOption);
    if (parser.isSet(openingOption))
        next.openingDate = parser.value(openingOption);
    if (parser.isSet(nextClosingOption))
        next.nextClosingDate = parser.value(nextClosingOption);
    if (parser.isSet(nextOpeningOption))
        next.nextOpeningDate = parser.value(nextOpeningOption);
    try {
        if (parser.isSet(allOption)) {
            // One call covers all the classes, so the loops below only report a finished result. A
            // refusal thrown by it skips them, and no "closed" line is printed.
            const ExamService::Outcome outcome = ExamService::closeAll(next);
            for (const ExamService::ClosedClass& closed : outcome.closed)
                std::printf("closed the exam of %s (exam %lld, %lld pupils)\n", qPrintable(closed.className),
                            qlonglong(closed.examId), qlonglong(closed.pupils));
            for (const QString& skipped : outcome.skipped)
                std::printf("skipped %s: no pupil has marks\n", qPrintable(skipped));
            // With every class skipped the run counts as failed: the skipped lines have been
            // printed, then the message follows and the exit code is 1, so a script can tell that
            // no exam was closed.
            if (outcome.closed.empty()) {
                AdminMessages::fail("close-exam", QStringLiteral("no class has marks; nothing was closed"));
                return 1;
            }
            return 0;
        }
        // The typed name is looked up first; from here on the class goes by its stored id, and the
        // message shows its stored name.
        const std::optional<SchoolClass> schoolClass = SchoolNames::findStoredClass(parser.value(classOption));
        if (!schoolClass) {
            AdminMessages::fail("close-exam", AdminMessages::noSuchClass(parser.value(classOption)));
            return 1;
        }
        // A refusal arrives as an exception, so reaching the next line means that the exam was
        // closed.
        const qint64 examId = ExamService::closeExam(*schoolClass->id, next);
        std::printf("closed the exam of %s (exam %lld)\n", qPrintable(schoolClass->name), qlonglong(examId));
    } catch (const ExamRefusal& refusal) {
        // The refusal's own text is followed by a second sentence, hence the leading space.
        AdminMessages::fail("close-exam", refusal.message() + QStringLiteral(" Nothing was closed."));
        return 1;
    } catch (const DatabaseError& error) {
        AdminMessages::fail("close-exam",
                            QStringLiteral("nothing was closed: %1").arg(AdminMessages::databaseFailure(error)));
        return 1;
    }
    return 0;
}

// The options lead to one closed exam in three ways: --class takes the exam the service offers for
// that class, --exam gives the id itself, and --all alone takes the latest closed exam. All three
// end in the same reopenExam call, where --all also widens the reopening to the classes closed
// together with that exam.
int AdminCommands::reopenExam(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a class's newest closed exam its current exam again, while the exam after it has no "
                       "marks and no typed remarks: its marks, positions and remarks become the current ones, the "
                       "class takes back its title, year, term and dates, and the closed exam is removed. With "
                       "--all, the school's newest close: every class closed in it, all of them or none."));
    const QCommandLineOption classOption(QStringLiteral("class"),
                                         QStringLiteral("The class, by its name: its newest closed exam."),
                                         QStringLiteral("name"));
    const QCommandLineOption examOption(QStringLiteral("exam"),
                                        QStringLiteral("The closed exam, by its id ('kalvo-admin exams')."),
                                        QStringLiteral("id"));
    const QCommandLineOption allOption(
        QStringLiteral("all"), QStringLiteral("Every class closed together with it (with --class or --exam), or by "
                                              "the school's newest close (alone)."));
    parser.addOptions({classOption, examOption, allOption});
    if (const int code = AdminRecordsFolder::parseCommand("reopen-exam", parser, args, QString()); code >= 0)
        return code;
    // --all may stand beside either of these, but a class and an exam together would name two
    // starting points.
    if (parser.isSet(classOption) && parser.isSet(examOption)) {
        AdminMessages::fail("reopen-exam",
                            QStringLiteral("name the class with --class NAME or the exam with --exam ID, not both"));
        return 2;
    }
    if (!parser.isSet(classOption) && !parser.isSet(examOption) && !parser.isSet(allOption)) {
        AdminMessages::fail("reopen-exam",
                            QStringLiteral("name one class with --class NAME, one exam with --exam ID, or give --all"));
        return 2;
    }
    // Stays empty unless --exam was given; the branches below use that to tell --exam from --all
    // alone.
    std::optional<qint64> examId;
    if (parser.isSet(examOption)) {
        bool number = false;
        // A failed conversion stores 0 and sets number to false. Both "12a" and "0" are therefore
        // refused here, before any records are read.
        examId = parser.value(examOption).toLongLong(&number);
        if (!number || *examId <= 0) {
            AdminMessages::fail("reopen-exam",
                                QStringLiteral("--exam takes an exam's id, a whole number ('kalvo-admin exams')"));
            return 2;
        }
    }
    try {
        if (parser.isSet(classOption)) {
            const std::optional<SchoolClass> schoolClass = SchoolNames::findStoredClass(parser.value(classOption));
            if (!schoolClass) {
                AdminMessages::fail("reopen-exam", AdminMessages::noSuchClass(parser.value(classOption)));
                return 1;
            }
            // Empty when the class has no closed exam to go back to, which is reported here with
            // the class's stored name.
            const std::optional<ExamService::Reopening> reopening = ExamService::reopeningOfClass(*schoolClass->id);
            if (!reopening) {
                AdminMessages::fail("reopen-exam",
                                    QStringLiteral("%1 has no closed exam to reopen").arg(schoolClass->name));
                return 1;
            }
            examId = reopening->exam.id;
        } else if (!examId) {
            // Reached only with --all alone: the checks above have ruled out a run with no option,
            // --class was handled in the branch before, and --exam has already filled examId.
            examId = ExamService::latestClosedExam();
            if (!examId) {
                AdminMessages::fail("reopen-exam", QStringLiteral("no exam has been closed; nothing to reopen"));
                return 1;
            }
        }
        // The call runs once, before the first pass of the loop, so the lines below report work
        // already done. Without --all the second argument is false and the reopening is not
        // widened to other classes.
        for (const ExamService::ReopenedClass& reopened : ExamService::reopenExam(*examId, parser.isSet(allOption))) {
            std::printf("reopened the exam of %s (exam %lld, %lld pupils' results back)\n",
                        qPrintable(reopened.className), qlonglong(reopened.examId), qlonglong(reopened.pupils));
            // An extra line only for classes where some pupils lack marks in the exam brought
            // back. The verb follows the count: "has" for 1 and "have" for more.
            if (reopened.withoutMarks > 0)
                std::printf("  %s of %s %s no marks in it (none when it closed, or joined since)\n",
                            qPrintable(CountText::pupils(reopened.withoutMarks)), qPrintable(reopened.className),
                            reopened.withoutMarks == 1 ? "has" : "have");
        }
    } catch (const ExamRefusal& refusal) {
        AdminMessages::fail("reopen-exam", refusal.message() + QStringLiteral(" Nothing was reopened."));
        return 1;
    } catch (const DatabaseError& error) {
        AdminMessages::fail("reopen-exam",
                            QStringLiteral("nothing was reopened: %1").arg(AdminMessages::databaseFailure(error)));
        return 1;
    }
    return 0;
}
