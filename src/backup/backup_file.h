#pragma once

#include <QString>

// A file chosen for a restore, which may come from anywhere: an e-mail attachment,
// a memory stick, another program. Nothing of it but the rows of this system's own
// tables ever reaches the live records.
class BackupFile {
public:
    // The verdict on a file; `reason` says in plain words why it was refused (empty
    // when accepted), for the person who chose it.
    struct Check {
        bool ok = false;
        QString reason;
    };

    // Reads the file without changing it (opened read-only and alone: a "-journal",
    // "-wal" or "-shm" file beside it is neither read nor made; its triggers and
    // views never run): it must be an ordinary file (a folder, a named pipe or a
    // device is refused by what it is, before any byte is read) holding a whole,
    // undamaged SQLite file of this system, version 1 to the current one, without any
    // trigger or view, whose tables are plain tables with every column that its
    // version had, whose rows hold only values KALVO writes (finite marks from 0 up,
    // also above their subject's maximum, known grades, whole positions from 0 up,
    // totals and averages that marks can add up to, remarks within the remarks' limit,
    // calendar dates from the year 0001 on) and whose rows agree with each other
    // (ContradictionCheck); a refusal names the table and row. Nothing any version of
    // KALVO writes is refused. Never throws.
    static Check check(const QString& path);

    // Fills `target`, a new empty file, with this program's own current schema and
    // the rows of this system's tables in `source` (attached read-only and checked again
    // as above), so the result carries no code and no layout of the source. Columns
    // an older version lacked take their defaults; a version-1 file gets the default
    // school as its upgrade would. Throws std::runtime_error whose text is the
    // reason in plain words; `target` is then unfinished and must be thrown away.
    static void rebuild(const QString& source, const QString& target);
};
