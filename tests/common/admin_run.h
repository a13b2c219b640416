#pragma once

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <optional>

// What a run of the kalvo-admin binary gave: its exit code (-1 when it crashed or
// did not end in time, which also fails the test), and what it wrote.
struct AdminRun {
    int exitCode = -1;
    QString out;  // standard output; with mergeChannels, standard error too
    QString err;
};

// How to run it, set in a chain: AdminRunOptions().withInput("code\n").mergingChannels().
struct AdminRunOptions {
    QByteArray input;                                // written to standard input, which is then closed
    std::optional<QProcessEnvironment> environment;  // default: the test's own
    QString workingDirectory;                        // default: the test's own
    bool mergeChannels = false;                      // standard error into `out`, in the order written

    AdminRunOptions& withInput(const QByteArray& bytes)
    {
        input = bytes;
        return *this;
    }
    AdminRunOptions& withEnvironment(const QProcessEnvironment& value)
    {
        environment = value;
        return *this;
    }
    AdminRunOptions& inFolder(const QString& folder)
    {
        workingDirectory = folder;
        return *this;
    }
    AdminRunOptions& mergingChannels()
    {
        mergeChannels = true;
        return *this;
    }
};

// Runs kalvo-admin with these arguments and waits for it to end. Standard input is
// not a terminal, so no command asks a question.
AdminRun runAdmin(const QStringList& args, const AdminRunOptions& options = {});
