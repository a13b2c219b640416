#pragma once

#include <QString>
#include <QStringList>

// The command line of the kalvo program, and the one rule both kalvo and kalvo-admin
// use to choose the folder that holds the records file:
//   (no option)        "databases" under the current folder, as it always was, so a
//                      school that starts KALVO from its own folder keeps its records;
//   --databases DIR    that folder (made absolute against the current folder);
//   --user-data        the user's own data folder, ~/.local/share/KALVO/databases
//                      (QStandardPaths' data location + "/KALVO/databases"), the same
//                      whatever folder the program is started from. The menu entry
//                      starts KALVO with it.
// Giving both is refused, as is an empty DIR or a DIR that names a file.
class StartOptions {
public:
    enum class Action { Start, ShowHelp, ShowVersion, Refuse };

    // Reads the arguments after the program's name (Qt's own options already taken
    // out by the application object). Never touches the disk beyond looking.
    static StartOptions parse(const QStringList& arguments);

    // The folder-choosing rule on its own, for kalvo-admin's sub-commands: the
    // absolute folder, or '' for "databases" under the current folder. On a refusal
    // returns '' and puts the reason, in plain words, into *error.
    static QString chooseFolder(bool databasesGiven, const QString& databases, bool userData, QString* error);

    // ~/.local/share/KALVO/databases, or its XDG_DATA_HOME equivalent.
    static QString userDataFolder();
    // The help text of the kalvo program.
    static QString helpText();

    Action action() const { return m_action; }
    // The absolute folder to use, or '' for "databases" under the current folder.
    QString databasesFolder() const { return m_folder; }
    // Why the command line was refused ('' unless action() is Refuse).
    QString error() const { return m_error; }

private:
    Action m_action = Action::Start;
    QString m_folder;
    QString m_error;
};
