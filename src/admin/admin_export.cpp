#include "admin/admin_commands.h"

#include "models/database_error.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "store/database_service.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

namespace {

void fail(const QString& message) { std::fprintf(stderr, "kalvo-admin export: %s\n", qPrintable(message)); }

struct ExportChoice {
    bool summary = true;
    bool cards = true;
    QDir output;
};

// Writes the chosen documents of one loaded class. Returns the number of files
// written, or -1 after a failure (already reported).
int exportClass(const ReportState& state, const ExportChoice& choice)
{
    if (!state.hasReportedPupils()) {
        std::printf("%s: no pupil has marks yet; nothing written\n", qPrintable(state.className()));
        return 0;
    }
    struct Document {
        bool wanted;
        QString fileName;
        QByteArray (*generate)(const ReportState&, const QPageLayout&);
        QPageLayout layout;
    };
    const Document documents[] = {
        {choice.summary, state.summaryFileName(), &ReportDocuments::generateClassSummaryPdf,
         ReportDocuments::summaryPageLayout()},
        {choice.cards, state.cardsFileName(), &ReportDocuments::generateReportCardsPdf,
         ReportDocuments::cardsPageLayout()},
    };
    int written = 0;
    for (const Document& document : documents) {
        if (!document.wanted)
            continue;
        const QByteArray bytes = document.generate(state, document.layout);
        if (bytes.isEmpty()) {
            fail(QStringLiteral("could not build %1 (the Nunito fonts could not be loaded)").arg(document.fileName));
            return -1;
        }
        const QString path = choice.output.filePath(document.fileName);
        const QString error = ReportDocuments::writeFile(path, bytes);
        if (!error.isEmpty()) {
            fail(QStringLiteral("could not write %1: %2").arg(QDir::toNativeSeparators(path), error));
            return -1;
        }
        std::printf("wrote %s\n", qPrintable(QDir::toNativeSeparators(path)));
        ++written;
    }
    return written;
}

}  // namespace

int AdminCommands::exportReports(const QStringList& args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Writes the class summary and/or the report cards of one class, or of every class, as PDF "
                       "files named as the app names them (Standard_VII_Results_2026.pdf, "
                       "Standard_VII_Report_Cards_2026.pdf)."));
    const QCommandLineOption classOption(QStringLiteral("class"), QStringLiteral("The class to export, by its name."),
                                         QStringLiteral("name"));
    const QCommandLineOption allOption(QStringLiteral("all"), QStringLiteral("Export every class."));
    const QCommandLineOption summaryOption(QStringLiteral("summary"), QStringLiteral("Write the class summary."));
    const QCommandLineOption cardsOption(QStringLiteral("cards"), QStringLiteral("Write the report cards."));
    const QCommandLineOption outputOption({QStringLiteral("o"), QStringLiteral("output")},
                                          QStringLiteral("The folder to write into (created when missing)."),
                                          QStringLiteral("folder"));
    const QCommandLineOption databaseOption(
        QStringLiteral("databases"),
        QStringLiteral("The folder holding kalvo_records.db (default: databases under the current folder)."),
        QStringLiteral("folder"), QStringLiteral("databases"));
    parser.addOptions({classOption, allOption, summaryOption, cardsOption, outputOption, databaseOption});
    parser.addHelpOption();
    if (!parser.parse(QStringList{QStringLiteral("kalvo-admin export")} + args)) {
        fail(parser.errorText());
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        // The parser names the program by its path; the sub-command reads better.
        QString help = parser.helpText();
        help.replace(0, help.indexOf(QLatin1Char('\n')), QStringLiteral("Usage: kalvo-admin export [options]"));
        std::fputs(qPrintable(help), stdout);
        std::fputs("\nWithout --summary or --cards both documents are written.\n", stdout);
        return 0;
    }
    if (parser.isSet(classOption) == parser.isSet(allOption)) {
        fail(QStringLiteral("name one class with --class NAME, or give --all"));
        return 2;
    }
    if (!parser.isSet(outputOption)) {
        fail(QStringLiteral("name the folder to write into with --output FOLDER"));
        return 2;
    }

    ExportChoice choice;
    if (parser.isSet(summaryOption) || parser.isSet(cardsOption)) {
        choice.summary = parser.isSet(summaryOption);
        choice.cards = parser.isSet(cardsOption);
    }
    const QString outputPath = parser.value(outputOption);
    if (!QDir().mkpath(outputPath) || !QFileInfo(outputPath).isDir()) {
        fail(QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(outputPath)));
        return 1;
    }
    choice.output = QDir(outputPath);

    // Export only reads: a missing file is an error, not a new empty database, and the
    // file is opened read-only, so it is never migrated or written (an older file is
    // refused with a message that says to start KALVO once).
    DatabaseService::setDatabasesDirectory(QDir(parser.value(databaseOption)).absolutePath());
    DatabaseService::setAccess(DatabaseService::Access::ReadOnly);
    if (!QFileInfo::exists(DatabaseService::databasePath())) {
        fail(QStringLiteral("no database at %1").arg(QDir::toNativeSeparators(DatabaseService::databasePath())));
        return 1;
    }

    try {
        std::vector<SchoolClass> classes = DatabaseService::getClasses();
        if (parser.isSet(classOption)) {
            const QString name = parser.value(classOption);
            std::erase_if(classes, [&](const SchoolClass& schoolClass) { return schoolClass.name != name; });
            if (classes.empty()) {
                QStringList names;
                for (const SchoolClass& schoolClass : DatabaseService::getClasses())
                    names.append(schoolClass.name);
                fail(QStringLiteral("no class named '%1' (classes: %2)")
                         .arg(name, names.isEmpty() ? QStringLiteral("none") : names.join(QStringLiteral(", "))));
                return 1;
            }
            classes.resize(1);
        }
        int written = 0;
        for (const SchoolClass& schoolClass : classes) {
            ReportState state;
            state.load(schoolClass.id);
            const int count = exportClass(state, choice);
            if (count < 0)
                return 1;
            written += count;
        }
        if (written == 0) {
            fail(QStringLiteral("no pupil has marks yet; no file written"));
            return 1;
        }
    } catch (const DatabaseError& error) {
        // The store's own refusals (code 0) are already sentences for the user.
        const QString message = QString::fromStdString(error.what());
        fail(error.code() == 0 ? message : QStringLiteral("database error: %1").arg(message));
        return 1;
    }
    return 0;
}
