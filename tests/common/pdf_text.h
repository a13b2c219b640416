#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes the bytes where a developer can look at them, when KALVO_KEEP_PDFS names a folder.
void keep(const QByteArray& bytes, const QString& name);
// Expects the parts to appear in the text in this order (a failure names the first missing one).
void expectInOrder(const QString& text, const QStringList& parts);
