#pragma once

#include "store/records_file_check.h"

#include <QFrame>

class QLabel;
class QPushButton;

// The login screen's explanation of a records file that cannot be used: a red
// heading ("The records file cannot be opened." / "...cannot be written."), the
// file's full path, the reason in plain words and SQLite's own message. It offers
// "Try Again" at once and "Restore from Backup…" only after offerRestore(), which the
// login screen calls once the recovery code (kept outside the file) was typed. The
// restore runs the same flow as the settings' restore (file dialog, question, the
// backup service's checks); a refusal stays on the panel with its reason. After a
// successful restore, or a "Try Again" that finds the file usable, usable() is sent.
class RecordsFilePanel : public QFrame {
    Q_OBJECT
public:
    explicit RecordsFilePanel(QWidget* parent = nullptr);

    void showProblem(const RecordsFileCheck::Problem& problem);
    void offerRestore();
    bool restoreOffered() const;
    // The outcome line under the reason ('' when none), for tests and screen readers.
    QString statusText() const;

    void restore();
    void tryAgain();

signals:
    void usable();

private:
    void showStatus(const QString& text);

    QLabel* m_heading = nullptr;
    QLabel* m_path = nullptr;
    QLabel* m_reason = nullptr;
    QLabel* m_detail = nullptr;
    QLabel* m_hint = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_restore = nullptr;
};
