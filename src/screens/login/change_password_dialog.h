#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QVBoxLayout;

// "Change App Password": current, new and confirmed password, all masked, with
// "Cancel" and "Change". The tests of "Change" and their messages are
// LoginService::changePassword's; the one error text stands under "Current
// Password". A database failure stands there too, with its reason; the dialog stays.
// Opened by the login screen and by the main shell's "Pwd".
class ChangePasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit ChangePasswordDialog(QWidget* parent = nullptr);

    // Runs the dialog modally over `opener`; after a successful change, and when the
    // opener still exists, shows the notice "App password changed" in its window.
    // Returns true when the password was changed.
    static bool run(QWidget* opener);

    // The error text now shown, '' when none.
    QString errorText() const;

private:
    void change();
    QLineEdit* addField(QVBoxLayout* layout, const QString& label);

    QLineEdit* m_current = nullptr;
    QLineEdit* m_new = nullptr;
    QLineEdit* m_confirm = nullptr;
    QLabel* m_error = nullptr;
};
