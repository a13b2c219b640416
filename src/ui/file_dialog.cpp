/*
 * Shows the native file and folder dialogs, unless a path was set beforehand: each dialog function
 * first asks takeNext() and returns that path without opening anything. The preset path is used up
 * by whichever dialog function runs next. It and the last suggested name are state shared by the
 * whole process.
 */
#include "ui/file_dialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
// No value means show the real dialog; a held '' is a preset cancel.
std::optional<QString> g_next;
QString g_lastSuggested;

std::optional<QString> takeNext()
{
    std::optional<QString> next = g_next;
    g_next.reset();
    return next;
}
}  // namespace

namespace FileDialog {

QString pdfFilter() { return QCoreApplication::translate("FileDialog", "PDF document (*.pdf)"); }

QString openFileName(QWidget* parent, const QString& title, const QString& filter)
{
    if (auto next = takeNext())
        return *next;
    return QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
}

QString saveFileName(QWidget* parent, const QString& title, const QString& suggestedName, const QString& filter)
{
    // Noted before the preset is taken, so it is recorded even when no dialog opens.
    g_lastSuggested = suggestedName;
    if (auto next = takeNext())
        return *next;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt gives an empty path when it cannot determine the documents folder.
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QFileDialog::getSaveFileName(parent, title, QDir(folder).filePath(suggestedName), filter);
}

QString existingDirectory(QWidget* parent, const QString& title)
{
    if (auto next = takeNext())
        return *next;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty())
        folder = QDir::homePath();
    return QFileDialog::getExistingDirectory(parent, title, folder);
}

void setNextFileName(const QString& path) { g_next = path; }
QString lastSuggestedName() { return g_lastSuggested; }

}  // namespace FileDialog
