#pragma once

#include "reports/report_state.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <optional>
#include <vector>

// The documents of many classes at once, written into one folder: what "Save All
// Classes…" in the Report section and `kalvo-admin export` both run.
//
// The record store is read first, on the calling thread (the connection belongs to
// it); then every class is one job of a ParallelJobs run, as many at a time as the
// machine has cores, since one class's documents need nothing of another's. Every
// file goes through ReportDocuments::writeFile (a temporary file renamed over the
// name), so a cancel or a failure leaves only complete files behind: a class whose
// turn comes after the cancel is not started, and a document built when the cancel
// arrives is dropped, not written.
class SchoolExport {
public:
    struct Documents {
        bool summary = true;
        bool cards = true;
    };

    // Reported after each class, from a worker thread but never from two at once.
    // `className` is the class just finished; `done` counts the finished classes.
    struct Progress {
        int done = 0;
        int total = 0;
        QString className;
        QStringList written;   // the files this class wrote (full paths)
        bool skipped = false;  // no pupil of the class has marks: nothing written
    };

    struct Outcome {
        QStringList written;  // full paths, in class order
        int classCount = 0;
        int classesDone = 0;
        int skippedClasses = 0;
        bool cancelled = false;
        QString error;  // the first failure in plain words; '' when none
    };

    // Every class of the school (or only the one named `onlyClass`), each with the
    // profile, its subjects, its pupils in ascending `no` order and its marks,
    // exactly as ReportState::load reads one. The pupils are read once for the whole
    // school, and everything in one read transaction, so the documents show one
    // moment of the records even while another program saves (its commit waits for
    // the read, which takes milliseconds). Without `withProgress` the pupils' progress
    // is left for the caller to read (ReportState::readProgress) in the same read
    // transaction. Throws DatabaseError.
    static std::vector<ReportState> loadSchool(const std::optional<QString>& onlyClass = std::nullopt,
                                               bool withProgress = true);

    // Builds and writes the chosen documents of every class into `folder` (which must
    // exist). `threads` 0 means one per CPU the process may use. `cancel` is read between documents; once
    // set, nothing more is written. The first build or write failure stops the rest
    // like a cancel and is named in the outcome's error.
    static Outcome run(const std::vector<ReportState>& classes, const QString& folder, Documents documents,
                       const std::function<void(const Progress&)>& progress, const std::atomic<bool>& cancel,
                       int threads = 0);
};
