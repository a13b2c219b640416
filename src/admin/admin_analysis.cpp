/*
 * Turns one command line into one analysis file. The options are checked first, and a wrong one
 * ends with code 2. Then the records, set to read-only, are read into an ExamAnalysis for a class
 * or the school, taken from a term's or year's result, a closed exam or the current exam, and that
 * is written as a PDF or a workbook. An unknown class or exam, a missing result, a failed read or
 * a failed write ends with 1, success with 0.
 */
#include "admin/admin_commands.h"
#include "admin/admin_messages.h"
#include "admin/admin_records_folder.h"
#include "admin/admin_result_choice.h"

#include "models/database_error.h"
#include "pupils/school_names.h"
#include "reports/exam_analysis_reader.h"
#include "reports/report_documents.h"
#include "spreadsheets/analysis_export.h"
#include "store/exam_store.h"
#include "store/records_file.h"
#include "terms/weights_refusal.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// kalvo-admin analysis   writes the exam analysis of a class or of the whole school
int AdminCommands::writeAnalysis(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the exam analysis of one class or of the whole school (subject means and grades, the "
                       "streams or classes side by side, the top ten, who improved and who dropped, missing marks) "
                       "as a PDF document or an .xlsx workbook, chosen by the file's extension: of an exam, or of a "
                       "term's or the year's result."));
    const QCommandLineOption classOption(QStringLiteral("class"), QStringLiteral("The class, by its name."),
                                         QStringLiteral("name"));
    const QCommandLineOption allOption(QStringLiteral("all"), QStringLiteral("The whole school."));
    const QCommandLineOption examOption(
        QStringLiteral("exam"),
        QStringLiteral("A closed exam's id as 'kalvo-admin exams' lists it, instead of the current exam; with --all, "
                       "the exams of every class closed together with it (one close of the school)."),
        QStringLiteral("id"));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The file to write: FILE.pdf or FILE.xlsx."),
                                          QStringLiteral("file"));
    parser.addOptions({classOption, allOption, examOption, outputOption});
    for (const QCommandLineOption& option : AdminResultChoice::options())
        parser.addOption(option);
    // A code of 0 or more ends the command here; a negative one lets it go on.
    if (const int code = AdminRecordsFolder::parseCommand("analysis", parser, args, QString()); code >= 0)
        return code;
    // Equal flags mean that both or neither was given, and both cases are refused: exactly one
    // scope must be named.
    if (parser.isSet(classOption) == parser.isSet(allOption)) {
        AdminMessages::fail("analysis", QStringLiteral("name one class with --class NAME, or give --all"));
        return 2;
    }
    const QString output = parser.value(outputOption);
    // Lower case, so Report.PDF counts as pdf. Only the last extension is looked at, and it picks
    // the writer further down as well, so a new format has to be added in both places.
    const QString suffix = QFileInfo(output).suffix().toLower();
    if (output.isEmpty() || (suffix != QLatin1String("pdf") && suffix != QLatin1String("xlsx"))) {
        AdminMessages::fail("analysis", QStringLiteral("name the file to write with -o FILE.pdf or -o FILE.xlsx"));
        return 2;
    }
    std::optional<qint64> examId;
    if (parser.isSet(examOption)) {
        bool number = false;
        // Text such as abc clears the flag; 0 and -4 parse but fall below the least id, 1. Without
        // the option examId stays unset, which the branches below take as no exam asked for.
        examId = parser.value(examOption).toLongLong(&number);
        if (!number || *examId < 1) {
            AdminMessages::fail(
                "analysis",
                QStringLiteral("--exam takes a closed exam's id, a whole number from 1 (see 'kalvo-admin exams')"));
            return 2;
        }
    }
    QString choiceError;
    const std::optional<AdminResultChoice> result = AdminResultChoice::parse(parser, &choiceError);
    if (!result) {
        AdminMessages::fail("analysis", choiceError);
        return 2;
    }
    // Only reads: the file is never migrated or written.
    RecordsFile::setAccess(RecordsFile::Access::ReadOnly);
    try {
        std::optional<ExamAnalysis> analysis;
        if (parser.isSet(classOption)) {
            const std::optional<SchoolClass> found = SchoolNames::findStoredClass(parser.value(classOption));
            if (!found) {
                AdminMessages::fail("analysis", AdminMessages::noSuchClass(parser.value(classOption)));
                return 1;
            }
            if (result->chosen()) {
                analysis = ExamAnalysisReader::resultOfClass(*found->id, result->year, result->term);
                if (!analysis) {
                    AdminMessages::fail("analysis",
                                        QStringLiteral("%1 has no result in %2").arg(found->name, result->words()));
                    return 1;
                }
            } else if (examId) {
                // The exam must belong to the named class. Another class's id leaves the analysis
                // empty and gets the same answer as an unknown id, so one class's exam is not
                // written when a different class was named.
                const std::optional<ClosedExam> exam = ExamStore::exam(*examId);
                if (exam && exam->class_id == found->id)
                    analysis = ExamAnalysisReader::closedExam(*examId);
                if (!analysis) {
                    AdminMessages::fail("analysis",
                                        QStringLiteral("no closed exam with id %1 in %2 (see 'kalvo-admin exams')")
                                            .arg(*examId)
                                            .arg(found->name));
                    return 1;
                }
            } else {
                analysis = ExamAnalysisReader::currentOfClass(*found->id);
            }
        } else if (result->chosen()) {
            analysis = ExamAnalysisReader::resultOfSchool(result->year, result->term);
            if (!analysis) {
                AdminMessages::fail("analysis", QStringLiteral("no class has a result in %1").arg(result->words()));
                return 1;
            }
        } else if (examId) {
            // The id is one class's exam but stands for the whole close it was part of, so any
            // class's id from that close will do.
            analysis = ExamAnalysisReader::closedOfSchool(*examId);
            if (!analysis) {
                AdminMessages::fail("analysis",
                                    QStringLiteral("no closed exam with id %1 (see 'kalvo-admin exams')").arg(*examId));
                return 1;
            }
        } else {
            analysis = ExamAnalysisReader::currentOfSchool();
        }
        QString problem;
        if (suffix == QLatin1String("pdf")) {
            // Hides the outer result, the chosen term or year, within this branch. The file is
            // written only when the document was made; otherwise the text of that first failure is
            // what gets reported.
            DocumentResult result;
            const QByteArray bytes = ReportDocuments::generateExamAnalysisPdf(*analysis, &result);
            if (result)
                result = ReportDocuments::writeFile(output, bytes);
            problem = result.text();
        } else {
            problem = AnalysisExport::write(*analysis, output);
        }
        // Both writers report through the same text, empty on success, so one test covers them and
        // the line on standard output appears only for a file that was written.
        if (!problem.isEmpty()) {
            AdminMessages::fail("analysis",
                                QStringLiteral("cannot write %1: %2").arg(QDir::toNativeSeparators(output), problem));
            return 1;
        }
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(output)));
    } catch (const DatabaseError& error) {
        AdminMessages::fail("analysis", AdminMessages::databaseFailure(error));
        return 1;
    } catch (const WeightsRefusal& refusal) {
        // The refusal brings its own wording, so it is passed on as it stands and not worded as a
        // database failure.
        AdminMessages::fail("analysis", refusal.message());
        return 1;
    }
    return 0;
}
