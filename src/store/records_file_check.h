#pragma once

#include <QString>
#include <optional>

class DatabaseError;

// Whether the records file can be used: opened (created or brought up to date when
// new or older) and written. The start of the program and the login screen ask it,
// so that a file nobody can use is explained in plain words, with its full path,
// instead of every later operation failing without a word. Meant for the program's
// read-write access (RecordsFile::Access::ReadWrite).
class RecordsFileCheck {
public:
    enum class Stage { Open, Write };
    struct Problem {
        QString path;  // full path of the records file
        Stage stage = Stage::Open;
        QString heading;  // "The records file cannot be opened." / "The records file cannot be written."
        QString reason;   // what is wrong, in plain words
        QString detail;   // SQLite's own message for whoever helps the school; '' for KALVO's own refusals
        // A save was cut off (a crash, a power cut) and its journal is still to be
        // rolled back into the file, which this user may not do: only someone who may
        // change the file and its folder can put it right, by opening it.
        bool cutOffSave = false;
    };

    // Opens the shared connection (RecordsFile::connection), then tries a write that
    // is rolled back: the version header is rewritten inside a transaction, so SQLite
    // must create its journal beside the file as every save does, and the rollback
    // leaves the file byte for byte as it was. No value when both work. Never throws.
    static std::optional<Problem> check();

    // The words for a failure at that stage. SQLite gives some reasons only as a code
    // ("unable to open database file"), so the file and its folder are looked at too.
    // A cut-off save shows as SQLITE_READONLY_ROLLBACK when the file may not be
    // written, and as SQLITE_IOERR_DELETE when only its folder may not (SQLite writes
    // the old pages back, then cannot delete the journal): both are told as what they
    // are, not as a read-only file or a failing disk.
    static Problem describe(const DatabaseError& error, Stage stage);
};
