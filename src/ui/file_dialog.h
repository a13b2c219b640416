#pragma once

#include <QString>
#include <optional>

class QWidget;

// Native open, save and folder dialogs, with a test hook: setNextFileName() makes the next
// dialog return that path at once ('' meaning the user cancelled).
namespace FileDialog {
// filter as Qt writes it, for example "KALVO database (*.db)". '' when cancelled.
QString openFileName(QWidget* parent, const QString& title, const QString& filter);
// Proposes `suggestedName` in the user's documents folder. '' when cancelled.
QString saveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter);
// A folder, starting in the user's documents folder. '' when cancelled.
QString existingDirectory(QWidget* parent, const QString& title);

// The filter of a PDF document to save, in the window's language.
QString pdfFilter();

void setNextFileName(const QString& path);
// The name the last save dialog proposed (tests read it).
QString lastSuggestedName();
}  // namespace FileDialog
