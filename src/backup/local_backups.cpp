/*
 * Finds, dates and thins out the database copies in a folder by their file names. One pattern
 * turns a name into a time; the listing keeps the names that yield a time and belong to regular
 * files, and the newest copy, the check for today and the pruning all start from that sorted
 * listing. No listing is kept between calls, so each call reads the folder afresh.
 */
#include "backup/local_backups.h"

#include "platform/clock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QRegularExpression& copyPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral("^kalvo_backup_(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2})-(\\d{2})-(\\d{2})\\.db$"));
    return pattern;
}

bool isRegularFile(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool LocalBackups::isCopyName(const QString& fileName) { return madeAt(fileName).has_value(); }

std::optional<QDateTime> LocalBackups::madeAt(const QString& fileName)
{
    const QRegularExpressionMatch m = copyPattern().match(fileName);
    if (!m.hasMatch())
        return std::nullopt;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
    // The pattern only counts digits, so 2024-02-30 or a time of 25-00-00 matches it and is turned
    // down here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return QDateTime(date, time);
}

QStringList LocalBackups::copiesIn(const QString& folder)
{
    const QDir dir(folder);
    QStringList names;
    // Only the names are listed here; what each entry is, is asked of the system
    // without following a link.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (isCopyName(name) && isRegularFile(dir.filePath(name)))
            names << name;
    }
    // The time in the name is zero-padded, so the names sort as the times do.
    std::sort(names.begin(), names.end());
    QStringList paths;
    for (const QString& name : names)
        paths << dir.filePath(name);
    return paths;
}

std::optional<QDateTime> LocalBackups::newestIn(const QString& folder)
{
    const QStringList copies = copiesIn(folder);
    if (copies.isEmpty())
        return std::nullopt;
    return madeAt(QFileInfo(copies.back()).fileName());
}

bool LocalBackups::todaysCopyMissingIn(const QString& folder)
{
    const QDate today = Clock::now().toLocalTime().date();
    for (const QString& path : copiesIn(folder)) {
        // The listing holds only names that madeAt() could read, so there is a value to
        // dereference.
        if (madeAt(QFileInfo(path).fileName())->date() == today)
            return false;
    }
    return true;
}

QStringList LocalBackups::prune(const QString& folder, int keep)
{
    const QStringList copies = copiesIn(folder);
    QStringList removed;
    // With 32 copies and a keep of 30 the two oldest go. A keep of 0 or less counts as 1, and a
    // result of 0 or below skips the loop.
    const qsizetype extra = copies.size() - std::max(keep, 1);
    for (qsizetype i = 0; i < extra; ++i) {
        if (::unlink(QFile::encodeName(copies[i]).constData()) == 0)
            removed << QFileInfo(copies[i]).fileName();
    }
    return removed;
}
