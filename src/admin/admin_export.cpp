/*
 * Writes class summaries and report cards as PDF files for one class or the whole school. The
 * options first settle the source of the results, the documents, the output folder and the records
 * folder; conflicts among them give exit code 2 before anything is created or read. The matching
 * reports are then loaded into a list of ReportState, whatever their source, and one SchoolExport
 * run writes them all. Its callback prints progress while it works, and its outcome decides the
 * exit code, where a run that wrote nothing counts as failed.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"
#include "admin/admin_records_folder.h"
#include "admin/admin_result_choice.h"

#include "models/database_error.h"
#include "pupils/school_names.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "reports/school_export.h"
#include "reports/term_report.h"
#include "store/records_file.h"
#include "terms/weights_refusal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

// What to write and where, settled from the options before the records are opened.
struct ExportChoice {
    SchoolExport::Documents documents;
    QDir output;
};

}  // namespace

int AdminCommands::exportReports(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the class summary and/or the report cards of one class, or of every class, as PDF "
                       "files named as the app names them (Standard_VII_Results_2026.pdf, "
                       "Standard_VII_Report_Cards_2026.pdf): of the current exam, of a closed one (--exam), of a "
                       "term's result (--term T --year Y: Standard_VII_Term_1_Report_Cards_2026.pdf) or of the "
                       "year's (--year-result --year Y)."));
    const QCommandLineOption classOption(QStringLiteral("class"), QStringLiteral("The class to export, by its name."),
                                         QStringLiteral("name"));
    const QCommandLineOption allOption(QStringLiteral("all"), QStringLiteral("Export every class."));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QStringLiteral("Write the class summary."));
    const QCommandLineOption cardsOption(QStringLiteral("cards"), QStringLiteral("Write the report cards."));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The folder to write into (created when missing)."),
                                          QStringLiteral("folder"));
    const QCommandLineOption databaseOption = AdminRecordsFolder::databasesOption();
    const QCommandLineOption userDataOption = AdminRecordsFolder::userDataOption();
    const QCommandLineOption examOption(
        QStringLiteral("exam"),
        QStringLiteral("Write the documents of this closed exam (its id as 'kalvo-admin exams' lists it) instead of "
                       "a current exam; --class and --all are then not needed."),
        QStringLiteral("id"));
    parser.addOptions({classOption, allOption, summaryOption, cardsOption, outputOption, examOption});
    for (const QCommandLineOption& option : AdminResultChoice::options())
        parser.addOption(option);
    parser.addOptions({databaseOption, userDataOption});
    parser.addHelpOption();
    // The parser takes the first entry for the program's name and skips it, so one is put in front
    // of the arguments. parse is used because process would end the program itself on an error,
    // and the command must return its own exit code.
    if (!parser.parse(QStringList{QStringLiteral("kalvo-admin export")} + args)) {
        AdminMessages::fail("export", parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The parser names the program by its path; the sub-command reads better.
        QString help = parser.helpText();
        // Replaces everything before the first line break, which is the parser's own usage line,
        // and leaves the list of options below it as it was.
        help.replace(0, help.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: kalvo-admin export [options]"));
        std::fputs(qPrintable(help), stdout);
        std::fputs("\nWithout --summary or --cards both documents are written.\n", stdout);
        return 0;
    }
    // A term's or the year's result, instead of an exam.
    QString choiceError;
    // An empty value means that the options were wrong. A run that asks for no term or year result
    // still gets a value, whose chosen() is false, so the two cases must be tested apart.
    const std::optional<AdminResultChoice> result = AdminResultChoice::parse(parser, &choiceError);
    if (!result) {
        AdminMessages::fail("export", choiceError);
        return 2;
    }
    std::optional<qint64> examId;
    if (parser.isSet(examOption)) {
        bool number = false;
        examId = parser.value(examOption).toLongLong(&number);
        // With --exam, --class may be added as a check but --all may not. Text such as "12a"
        // leaves number false and is refused, as is any id below 1.
        if (!number || *examId < 1 || parser.isSet(allOption)) {
            AdminMessages::fail(
                "export",
                QStringLiteral("--exam takes one closed exam's id, a whole number from 1 (see 'kalvo-admin exams'), "
                               "and not --all"));
            return 2;
        }
    } else if (parser.isSet(classOption) == parser.isSet(allOption)) {
        AdminMessages::fail("export", QStringLiteral("name one class with --class NAME, or give --all"));
        return 2;
    }
    if (!parser.isSet(outputOption)) {
        AdminMessages::fail("export", QStringLiteral("name the folder to write into with --output FOLDER"));
        return 2;
    }

    QString folderError;
    const QString folder = AdminRecordsFolder::choose(parser, &folderError);
    if (!folderError.isEmpty()) {
        AdminMessages::fail("export", folderError);
        return 2;
    }

    ExportChoice choice;
    // Naming one document switches the other off: --summary alone gives summary true and cards
    // false. With neither option the struct keeps its defaults, which the help text describes as
    // both documents.
    if (parser.isSet(summaryOption) || parser.isSet(cardsOption)) {
        choice.documents.summary = parser.isSet(summaryOption);
        choice.documents.cards = parser.isSet(cardsOption);
    }
    const QString outputPath = parser.value(outputOption);
    // mkpath also succeeds when the folder is already there and creates missing parents. The
    // second test makes sure that the path really ends at a folder.
    if (!QDir().mkpath(outputPath) || !QFileInfo(outputPath).isDir()) {
        AdminMessages::fail("export",
                            QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(outputPath)));
        return 1;
    }
    choice.output = QDir(outputPath);

    // Export only reads: a missing file is an error, not a new empty database, and the
    // file is opened read-only, so it is never migrated or written (an older file is
    // refused with a message that says to start KALVO once).
    RecordsFile::setDatabasesDirectory(folder);
    RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
    // databasePath is asked only after the folder has been set above, so the test looks at the
    // chosen folder and the message names the full path.
    if (!QFileInfo::exists(RecordsFile::databasePath())) {
        AdminMessages::fail("export", AdminMessages::noRecordsFile(RecordsFile::databasePath()));
        return 1;
    }

    try {
        // The class is found as every command finds it (SchoolNames::same), then
        // exported under its stored name.
        std::optional<QString> onlyClass;
        // Both stay empty with --all or with --exam alone. An empty name makes the loading calls
        // below take every class, and an empty id switches off the check on the exam's class.
        std::optional<qint64> onlyClassId;
        if (parser.isSet(classOption)) {
            const std::optional<SchoolClass> found = SchoolNames::findStoredClass(parser.value(classOption));
            if (!found) {
                AdminMessages::fail("export", AdminMessages::noSuchClass(parser.value(classOption)));
                return 1;
            }
            onlyClass = found->name;
            onlyClassId = found->id;
        }
        std::vector<ReportState> classes;
        if (examId) {
            // A closed exam is found by its id alone (its class may since be renamed
            // or gone); a class given with it must be the exam's.
            ReportState exam;
            // loadExam must come first, because it fills the selectedClassId that is compared
            // next. An unknown id and an exam of another class give the same message, which adds "
            // in CLASS" only when a class was named.
            if (!exam.loadExam(*examId) || (onlyClassId && exam.selectedClassId != onlyClassId)) {
                AdminMessages::fail("export", QStringLiteral("no closed exam with id %1%2 (see 'kalvo-admin exams')")
                                                  .arg(*examId)
                                                  .arg(onlyClass ? QStringLiteral(" in ") + *onlyClass : QString()));
                return 1;
            }
            // The exam becomes a list of one, so the export below needs no case of its own for it.
            classes.push_back(std::move(exam));
        } else if (result->chosen()) {
            // The year and term come from the parsed choice, and onlyClass narrows the result to
            // one class when it has a value.
            classes = TermReport::ofSchool(result->year, result->term, onlyClass);
        } else {
            classes = SchoolExport::loadSchool(onlyClass);
        }
        // Classes are built side by side on every core; each reports here when done.
        const std::atomic<bool> never = false;
        // The run is given a flag that stays false for its whole length. The flag, the classes and
        // the names captured by the callback are locals of this block, so they must outlive the
        // call.
        const SchoolExport::Outcome outcome = SchoolExport::run(
            classes, choice.output.path(), choice.documents,
            [&](const SchoolExport::Progress& progress) {
                // The line is left open so that the reason for a skipped class can follow on it,
                // as in "Class 3 of 8: Standard VII: no pupil has marks yet; nothing written". The
                // paths of written files come after it, one to a line.
                std::printf("Class %d of %d: %s", progress.done, progress.total, qPrintable(progress.className));
                if (progress.skipped && result->chosen())
                    std::printf(": no pupil has a result in %s; nothing written", qPrintable(result->words()));
                else if (progress.skipped)
                    std::printf(": no pupil has marks yet; nothing written");
                std::printf("\n");
                for (const QString& path : progress.written)
                    std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
                // Output sent to a pipe or a file is buffered, so without this the progress could
                // appear only at the end of a long export.
                std::fflush(stdout);
            },
            never);
        // Tested before the empty list, since a run that failed early may have written nothing
        // either and its own error says more than "no pupil has marks".
        if (!outcome.error.isEmpty()) {
            AdminMessages::fail("export", outcome.error);
            return 1;
        }
        // Every class was skipped for lack of results. The wording follows the source, as in the
        // progress lines: a term's or the year's result is named, and otherwise the message speaks
        // of marks.
        if (outcome.written.isEmpty()) {
            AdminMessages::fail(
                "export", result->chosen()
                              ? QStringLiteral("no pupil has a result in %1; no file written").arg(result->words())
                              : QStringLiteral("no pupil has marks yet; no file written"));
            return 1;
        }
    } catch (const DatabaseError& error) {
        AdminMessages::fail("export", AdminMessages::databaseFailure(error));
        return 1;
    } catch (const WeightsRefusal& refusal) {
        // Caught apart from database errors because a refusal carries a finished message, which is
        // shown as it stands.
        AdminMessages::fail("export", refusal.message());
        return 1;
    }
    return 0;
}
