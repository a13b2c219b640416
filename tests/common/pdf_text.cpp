/*
 * Helpers for tests that make documents: keep() leaves a copy only on request and ignores a file
 * it cannot open.
 */
#include "pdf_text.h"

#include <QFile>
#include <gtest/gtest.h>

void keep(const QByteArray& bytes, const QString& name)
{
    const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS");
    if (folder.isEmpty())
        return;
    QFile file(folder + QLatin1Char('/') + name);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

void expectInOrder(const QString& text, const QStringList& parts)
{
    qsizetype from = 0;
    for (const QString& part : parts) {
        const qsizetype at = text.indexOf(part, from);
        if (at < 0) {
            ADD_FAILURE() << "missing after offset " << from << ": " << part.toStdString() << "\n"
                          << text.toStdString();
            return;
        }
        // Going on after the match keeps parts from overlapping: "ab" is found twice in "abab", at
        // 0 and 2, and a third fails.
        from = at + part.size();
    }
}
