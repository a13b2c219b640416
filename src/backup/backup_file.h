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

    // Makes `target`, a new empty file, the records of `source`: the chosen file's
    // bytes are copied into it (the file read alone, as above) and the copy, which
    // nobody else writes, is checked as check() checks a file.
    // A copy laid out exactly as this program lays out a new records file (the
    // current version, its tables, columns and indexes statement for statement, so no
    // code and no other layout) is kept as it is; any other is replaced by a new file
    // of this program's own current schema with the rows of this system's tables
    // copied in: columns an older version lacked take their defaults, and an older
    // file gets what its upgrade would give it (a version-1 file the default school).
    // Either way the count of pupils' ids starts above every id the history names. Throws std::runtime_error whose text
    // is the reason in plain words; `target` is then unfinished and must be thrown away.
    static void rebuild(const QString& source, const QString& target);
};
