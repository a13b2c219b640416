/*
 * Lets a command work on a term's or the year's result where it would otherwise take an exam. The
 * command adds options() to its parser, parses, and then hands the parser to parse, which checks
 * how the options go together. No value from parse is a refusal; a value whose chosen() is false
 * means that the command goes on with an exam.
 */
#include "admin/admin_result_choice.h"

#include <QCommandLineParser>

namespace {
const QString kTerm = QStringLiteral("term");
const QString kYear = QStringLiteral("year");
const QString kYearResult = QStringLiteral("year-result");
}  // namespace

QString AdminResultChoice::words() const { return term ? QStringLiteral("term %1 of %2").arg(*term).arg(year) : year; }

std::vector<QCommandLineOption> AdminResultChoice::options()
{
    return {QCommandLineOption(kTerm,
                               QStringLiteral("The result of this term (1 to 3: its exams weighed together) of the "
                                              "year given by --year, instead of an exam."),
                               QStringLiteral("term")),
            QCommandLineOption(kYear,
                               QStringLiteral("The school year of --term or --year-result, as the exams carry it "
                                              "(2026)."),
                               QStringLiteral("year")),
            QCommandLineOption(kYearResult,
                               QStringLiteral("The year's result of --year (its terms weighed together) instead of an "
                                              "exam."))};
}

std::optional<AdminResultChoice> AdminResultChoice::parse(const QCommandLineParser& parser, QString* error)
{
    AdminResultChoice choice;
    if (!parser.isSet(kTerm) && !parser.isSet(kYear) && !parser.isSet(kYearResult))
        return choice;
    if (parser.isSet(kTerm)) {
        bool number = false;
        choice.term = parser.value(kTerm).toLongLong(&number);
        // For a word such as "two" toLongLong gives 0 and clears number; 0 and 4 are numbers but
        // fall outside the range.
        if (!number || *choice.term < 1 || *choice.term > 3) {
            *error = QStringLiteral("--term takes a term, 1 to 3");
            return std::nullopt;
        }
    }
    choice.yearResult = parser.isSet(kYearResult);
    // Trimmed, so that a year made of blanks counts as missing below.
    choice.year = parser.value(kYear).trimmed();
    // Equal sides mean both or neither. --year alone gives false == false and is refused, --term 2
    // with --year-result gives true == true and is refused; exactly one of them passes.
    if (choice.term.has_value() == choice.yearResult) {
        *error = QStringLiteral("give --term T or --year-result, not both, with --year");
        return std::nullopt;
    }
    if (choice.year.isEmpty()) {
        *error = QStringLiteral("name the school year with --year YEAR");
        return std::nullopt;
    }
    // The option is not defined in this file, so the command's parser must know --exam as well.
    if (parser.isSet(QStringLiteral("exam"))) {
        *error = QStringLiteral("--exam names one exam; a term's or the year's result takes --class or --all");
        return std::nullopt;
    }
    return choice;
}
