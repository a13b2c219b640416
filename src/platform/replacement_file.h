#pragma once

#include <QString>

// A new version of a file, written beside it and put in its place in one step.
// The constructor makes an empty temporary file in the destination's folder,
// readable and writable by its owner only; the caller fills it through path();
// commit() flushes it to disk, renames it over the destination and flushes the
// folder entry, so a crash or a full disk half-way never leaves a broken file at
// the destination. Without commit() the temporary file is removed. Every failure
// throws std::runtime_error naming the file; the destination stays as it was.
class ReplacementFile {
public:
    explicit ReplacementFile(const QString& destination);
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    QString path() const { return m_temporary; }
    void commit();

private:
    QString m_destination;
    QString m_temporary;
    bool m_committed = false;
};
