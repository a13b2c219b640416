/*
 * Moves pupils, marks and results between the records and spreadsheet files for three commands.
 * Each describes itself in a Command, and parse turns that and the arguments into a Parsed or an
 * exit code. The work then runs inside guarded, which turns refusals of the store into a message
 * and exit code 1. The imports read the file, check all of it and apply it only when no problem
 * was found; the export first finds its table and then writes it. parse must come first, as it
 * points RecordsFile at the chosen folder.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"
#include "admin/admin_records_folder.h"
#include "admin/admin_result_choice.h"

#include "calendar/exam_closed_meanwhile.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "models/school_class.h"
#include "platform/count_text.h"
#include "pupils/school_names.h"
#include "spreadsheets/csv_file.h"
#include "spreadsheets/marks_import.h"
#include "spreadsheets/pupil_import.h"
#include "spreadsheets/results_export.h"
#include "reports/term_report.h"
#include "store/records_file.h"
#include "terms/weights_refusal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// What a command takes, for parse to offer and demand. The commands fill it by position, so the
// order of the fields matters and a new one belongs at the end with a default: import-pupils gives
// five values and leaves takesExam and takesTerm false.
struct Command {
    const char* name;
    QString description;
    QString fileHelp;  // the positional FILE, '' when the command takes none
    // With takesExam, --exam ID stands in for the class, and parse then lets --class be missing.
    bool needsClass;
    bool needsOutput;
    bool takesExam = false;  // --exam ID: a closed exam instead of the current one
    bool takesTerm = false;  // --term T --year Y, --year-result --year Y: a term's or the year's result
};

// The outcome of parse. The other fields may be half filled when exitCode is 0 or more, so a
// command looks at exitCode first and returns it.
struct Parsed {
    int exitCode = -1;  // set when the command is already over (help or a usage error)
    QString file;
    // Can be left empty when examId is set; it holds the name as typed, which findClass still has
    // to match.
    QString className;
    QString output;
    // At most one of examId and a chosen result is set, since AdminResultChoice::parse refuses
    // --exam beside its own options.
    std::optional<qint64> examId;
    AdminResultChoice result;  // a term's or the year's result instead of an exam
};

// Adds just the options this command takes, so Qt itself refuses --class for import-pupils as
// unknown. Each check returns at the first mistake. The folder comes last, so RecordsFile is
// pointed at it only once the rest of the command line has passed.
Parsed parse(const Command& command, const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(command.description);
    const QCommandLineOption classOption(QStringLiteral("class"), QStringLiteral("The class, by its name."),
                                         QStringLiteral("name"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The file to write: .csv or .xlsx."), QStringLiteral("file"));
    const QCommandLineOption databaseOption = AdminRecordsFolder::databasesOption();
    const QCommandLineOption userDataOption = AdminRecordsFolder::userDataOption();
    const QCommandLineOption examOption(
        QStringLiteral("exam"),
        QStringLiteral("A closed exam of the class, by the id 'kalvo-admin exams' lists (default: the current exam)."),
        QStringLiteral("id"));
    // Kept in a variable of its own because options below stores pointers to its elements; they
    // must stay in place until the last loop over options is done.
    const std::vector<QCommandLineOption> resultOptions = AdminResultChoice::options();
    std::vector<const QCommandLineOption*> options;
    if (command.needsClass)
        options.push_back(&classOption);
    if (command.needsOutput)
        options.push_back(&outputOption);
    if (command.takesExam)
        options.push_back(&examOption);
    if (command.takesTerm) {
        for (const QCommandLineOption& option : resultOptions)
            options.push_back(&option);
    }
    options.push_back(&databaseOption);
    options.push_back(&userDataOption);
    for (const QCommandLineOption* option : options)
        parser.addOption(*option);
    parser.addHelpOption();
    if (!command.fileHelp.isEmpty())
        parser.addPositionalArgument(QStringLiteral("FILE"), command.fileHelp);

    Parsed parsed;
    // A command line that cannot be run: the reason, and exit code 2.
    const auto refuse = [&](const QString& reason) {
        AdminMessages::fail(command.name, reason);
        parsed.exitCode = 2;
        return parsed;
    };
    const QString program = QStringLiteral("kalvo-admin ") + QLatin1String(command.name);
    if (!parser.parse(QStringList{program} + args))
        return refuse(parser.errorText());
    // Two values for one option are two wishes: refuse rather than take the last.
    for (const QCommandLineOption* option : options) {
        // An option that was not typed answers with its defaults, a single one for --databases,
        // and so passes. The message takes the last name because that is the long one: "output"
        // out of "o" and "output".
        if (parser.values(*option).size() > 1)
            return refuse(
                QStringLiteral("--%1 is given more than once; give it once").arg(option->names().constLast()));
    }
    // Ahead of the checks for required options, so that --help works without a class or a file.
    if (parser.isSet(QStringLiteral("help"))) {
        QString help = parser.helpText();
        // Qt's own first line knows neither the command nor its FILE, so it is replaced up to the
        // line break.
        help.replace(0, help.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: ") + program + QStringLiteral(" [options]") +
                         (command.fileHelp.isEmpty() ? QString() : QStringLiteral(" FILE")));
        std::fputs(qPrintable(help), stdout);
        parsed.exitCode = 0;
        return parsed;
    }
    if (!command.fileHelp.isEmpty()) {
        // Exactly one: no file and two files are refused alike, as an import handles a single
        // file.
        if (parser.positionalArguments().size() != 1)
            return refuse(QStringLiteral("name one CSV file to import"));
        parsed.file = parser.positionalArguments().first();
    }
    if (command.takesExam && parser.isSet(examOption)) {
        bool number = false;
        const qint64 id = parser.value(examOption).toLongLong(&number);
        // "abc" and "2.5" clear number; 0 is a number but no id.
        if (!number || id < 1)
            return refuse(QStringLiteral("--exam takes an exam's id, a whole number from 1 (see 'kalvo-admin exams')"));
        parsed.examId = id;
    }
    if (command.takesTerm) {
        QString choiceError;
        // This asks the parser about --exam too, so a command with takesTerm needs takesExam as
        // well.
        const std::optional<AdminResultChoice> choice = AdminResultChoice::parse(parser, &choiceError);
        if (!choice)
            return refuse(choiceError);
        parsed.result = *choice;
    }
    // The class is taken whenever it is given, even beside --exam, so that the export can compare
    // the two. It is missed only when there is no exam id.
    if (command.needsClass && parser.isSet(classOption)) {
        parsed.className = parser.value(classOption);
    } else if (command.needsClass && !parsed.examId) {
        return refuse(QStringLiteral("name the class with --class NAME"));
    }
    if (command.needsOutput) {
        if (!parser.isSet(outputOption))
            return refuse(QStringLiteral("name the file to write with -o FILE (.csv or .xlsx)"));
        parsed.output = parser.value(outputOption);
        // Asked before any record is read, so a name such as results.pdf is refused at once and
        // not after the table has been built.
        if (!ResultsExport::formatFor(parsed.output))
            return refuse(QStringLiteral("the file name must end in .csv or .xlsx"));
    }
    QString folderError;
    const QString folder = AdminRecordsFolder::choose(parser, &folderError);
    if (!folderError.isEmpty())
        return refuse(folderError);
    // These commands work on an existing school: a missing file is an error, not a
    // new empty database.
    RecordsFile::setDatabasesDirectory(folder);
    // Exit code 1 and not 2: the command line was right, but the folder has no records file.
    if (!QFileInfo::exists(RecordsFile::databasePath())) {
        AdminMessages::fail(command.name, AdminMessages::noRecordsFile(RecordsFile::databasePath()));
        parsed.exitCode = 1;
    }
    return parsed;
}

// The class named so, matched as everywhere else (SchoolNames::same); reports the
// known names when there is none.
std::optional<SchoolClass> findClass(const Command& command, const QString& name)
{
    // The commands read the id of the class found here without testing it, so a stored class must
    // come back with its id set.
    if (std::optional<SchoolClass> found = SchoolNames::findStoredClass(name))
        return found;
    AdminMessages::fail(command.name, AdminMessages::noSuchClass(name));
    return std::nullopt;
}

// Prints every problem and answers false when there is any: the tool imports a
// file whole or not at all, as nobody is there to choose the good rows.
bool reportProblems(const Command& command, const QString& file, const ImportCheck& check)
{
    const QStringList problems = check.problemTexts();
    if (problems.isEmpty())
        return true;
    AdminMessages::fail(
        command.name,
        QStringLiteral("%1 was not imported; nothing was written. Problems:").arg(QDir::toNativeSeparators(file)));
    for (const QString& problem : problems)
        std::fprintf(stderr, "  %s\n", qPrintable(problem));
    return false;
}

// Runs a command's work and returns its exit code. A DatabaseError or a WeightsRefusal becomes a
// message and exit code 1; other exceptions pass through. Both messages begin with "nothing was
// written", so a body must not throw either of them after part of its work is stored: an import
// saves in a single apply, and the export reads its table before it writes the file.
int guarded(const Command& command, const std::function<int()>& body)
{
    try {
        return body();
    } catch (const DatabaseError& error) {
        AdminMessages::fail(command.name,
                            QStringLiteral("nothing was written: %1").arg(AdminMessages::databaseFailure(error)));
        return 1;
    } catch (const WeightsRefusal& refusal) {
        AdminMessages::fail(command.name, QStringLiteral("nothing was written: %1").arg(refusal.message()));
        return 1;
    }
}

}  // namespace

// Reads the file, checks it and stores the pupils. It ends with 1 at the first problem text,
// before apply is called, so the good rows of a faulty file are not registered on their own. There
// is no --class, as each row names its class.
int AdminCommands::importPupils(const QStringList& args)
{
    const Command command{"import-pupils",
                          QStringLiteral("Registers the pupils of a CSV file with the columns First Name, Middle Name, "
                                         "Surname, Sex, Class and Stream. The file is imported whole or not at all."),
                          QStringLiteral("The CSV file to import."), false, false};
    const Parsed parsed = parse(command, args);
    if (parsed.exitCode >= 0)
        return parsed.exitCode;
    return guarded(command, [&] {
        const PupilImport import(CsvFile::readFile(parsed.file));
        if (!reportProblems(command, parsed.file, import.check()))
            return 1;
        const std::vector<StudentRecord> stored = import.apply();
        std::printf("imported %zu pupils", stored.size());
        // The range is read from the first and the last pupil stored: for 41, 42 and 43 it prints
        // "(numbers 41 to 43)". With no pupil there is no first one to read, hence the test.
        if (!stored.empty())
            std::printf(" (numbers %lld to %lld)", qlonglong(stored.front().no), qlonglong(stored.back().no));
        std::printf("\n");
        return 0;
    });
}

// Saves the marks of one class. The class is looked up before the file is read, because
// MarksImport needs its id to check the rows; an unknown class therefore ends the command before
// the file is opened.
int AdminCommands::importMarks(const QStringList& args)
{
    const Command command{"import-marks",
                          QStringLiteral("Saves the marks of one class from a CSV file: a column No (or Name) and one "
                                         "column per subject. The file is imported whole or not at all."),
                          QStringLiteral("The CSV file to import."), true, false};
    const Parsed parsed = parse(command, args);
    if (parsed.exitCode >= 0)
        return parsed.exitCode;
    return guarded(command, [&] {
        const std::optional<SchoolClass> schoolClass = findClass(command, parsed.className);
        if (!schoolClass)
            return 1;
        const MarksImport import(CsvFile::readFile(parsed.file), *schoolClass->id);
        if (!reportProblems(command, parsed.file, import.check()))
            return 1;
        QString exam;
        int saved = 0;
        // The check and the save are separate steps, and the exam may be closed between them. The
        // refusal is caught here so that its message goes out as it stands, without the words
        // guarded puts in front.
        try {
            saved = import.apply(&exam);
        } catch (const ExamClosedMeanwhile& refusal) {
            AdminMessages::fail(command.name, refusal.message());
            return 1;
        }
        // The exam's name comes back through apply's argument; when it is empty the "into" part is
        // left out.
        std::printf("saved the marks of %s of %s%s\n", qPrintable(CountText::pupils(saved)),
                    qPrintable(schoolClass->name),
                    qPrintable(exam.isEmpty() ? QString() : QStringLiteral(" into ") + exam));
        if (const QString kept = import.check().keptCellsText(); !kept.isEmpty())
            std::printf("%s\n", qPrintable(kept));
        return 0;
    });
}

// Writes one results table to a file. The table comes from a closed exam, a term's or year's
// result, or the current exam, in that order of choice; after that all of them share the same
// writing and the same messages.
int AdminCommands::exportResults(const QStringList& args)
{
    const Command command{"export-results",
                          QStringLiteral("Writes the results table of one class (the pupils with marks) as a CSV file "
                                         "or an .xlsx workbook, chosen by the file's extension: its current exam, "
                                         "with --exam ID one of its closed exams, with --term T --year Y a term's "
                                         "result, or with --year-result --year Y the year's."),
                          QString(),
                          true,
                          true,
                          true,
                          true};
    const Parsed parsed = parse(command, args);
    if (parsed.exitCode >= 0)
        return parsed.exitCode;
    return guarded(command, [&] {
        // A closed exam is found by its id alone (its class may since be renamed or
        // gone); a class given with it must be the exam's.
        std::optional<SchoolClass> schoolClass;
        // Without an exam id the class is always looked up, and a failure ends the command. The
        // branches below that read schoolClass without a test are reached only without an exam id,
        // and rely on this.
        if (!parsed.className.isEmpty() || !parsed.examId) {
            schoolClass = findClass(command, parsed.className);
            if (!schoolClass)
                return 1;
        }
        std::optional<ResultsExport::Table> table;
        if (parsed.examId) {
            const std::optional<ClosedExam> exam = ExamService::closedExam(*parsed.examId);
            // An exam of another class is answered like an unknown id. If exam 12 belongs to Form
            // 1, then --exam 12 --class "Form 2" prints "no closed exam with id 12 in Form 2".
            if (!exam || (schoolClass && exam->class_id != *schoolClass->id)) {
                AdminMessages::fail(command.name,
                                    QStringLiteral("no closed exam with id %1%2 (see 'kalvo-admin exams')")
                                        .arg(*parsed.examId)
                                        .arg(schoolClass ? QStringLiteral(" in ") + schoolClass->name : QString()));
                return 1;
            }
            table = ResultsExport::examTable(*parsed.examId);
        } else if (parsed.result.chosen()) {
            const std::optional<ReportState> result =
                parsed.result.term ? TermReport::ofTerm(*schoolClass->id, parsed.result.year, *parsed.result.term)
                                   : TermReport::ofYear(*schoolClass->id, parsed.result.year);
            // A result without any reported pupil counts as none, so no file is written for it.
            if (!result || !result->hasReportedPupils()) {
                AdminMessages::fail(command.name, QStringLiteral("%1 has no result in %2; nothing written")
                                                      .arg(schoolClass->name, parsed.result.words()));
                return 1;
            }
            table = ResultsExport::tableOf(*result);
        } else {
            table = ResultsExport::table(*schoolClass->id);
        }
        // closedExam and examTable are separate reads, so a table can be missing even though the
        // id was found. writeTable answers with the reason it failed, or with an empty text when
        // the file was written.
        const QString error =
            table ? ResultsExport::writeTable(*table, parsed.output) : QStringLiteral("the exam is gone");
        if (!error.isEmpty()) {
            AdminMessages::fail(
                command.name,
                QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(parsed.output), error));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(parsed.output)));
        return 0;
    });
}
