#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

// The copies of the records that KALVO keeps in its backups folder, one file per
// backup, named "kalvo_backup_" + the local time of the copy as YYYY-MM-DDTHH-MM-SS +
// ".db". Only files of exactly that form are KALVO's copies: the safety copies a
// restore keeps ("kalvo_before_restore_…"), files a user puts there, links and
// folders are never counted, moved or removed here.
class LocalBackups {
public:
    // How many copies the backups folder keeps: older ones are removed after each new one.
    static constexpr int kKept = 30;

    // True for a name KALVO gives its copies (the name alone, without a folder).
    static bool isCopyName(const QString& fileName);
    // The local time written in a copy's name; no value for any other name or for a
    // time that does not exist.
    static std::optional<QDateTime> madeAt(const QString& fileName);

    // KALVO's copies in `folder`: regular files (a link is not followed) with a copy
    // name, by full path, oldest first. Empty when the folder does not exist.
    static QStringList copiesIn(const QString& folder);
    // The time of the newest copy in `folder`, or none.
    static std::optional<QDateTime> newestIn(const QString& folder);
    // True when no copy in `folder` carries the local date of Clock::now().
    static bool todaysCopyMissingIn(const QString& folder);

    // Removes the oldest copies in `folder` until `keep` are left (at least the newest
    // always stays) and returns the names removed, oldest first. A copy that cannot be
    // removed is left for the next time.
    static QStringList prune(const QString& folder, int keep = kKept);
};
