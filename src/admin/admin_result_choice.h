#pragma once

#include <QCommandLineOption>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <vector>

class QCommandLineParser;

// The options of the commands that take a term's or the year's result instead of an
// exam, alike in each: --term T --year Y, or --year-result --year Y.
struct AdminResultChoice {
    std::optional<qint64> term;  // 1 to 3
    bool yearResult = false;
    QString year;

    bool chosen() const { return term.has_value() || yearResult; }
    // "term 1 of 2026", or the year alone for the year's result.
    QString words() const;

    // --term, --year and --year-result, each with its help.
    static std::vector<QCommandLineOption> options();
    // The choice the parsed options make (not chosen when none of them is given). On a
    // usage error returns none and puts the reason, in plain words, into *error.
    static std::optional<AdminResultChoice> parse(const QCommandLineParser& parser, QString* error);
};
