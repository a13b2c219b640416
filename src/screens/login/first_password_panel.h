#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

// The login screen's offer to a new installation (LoginService::Entry::FirstPassword):
// a welcome, the app password typed twice ("New App Password", "Confirm App
// Password", both masked), "Set Password and Log In", and a note on the recovery code
// and the command that sets it. The rules and the write are
// LoginService::chooseFirstPassword's; a refusal or a database failure stands under
// the fields with its reason. loggedIn() is sent once the password and the login
// time are stored; refusedMeanwhile() when the records no longer allow the offer (a
// password or recovery code was set from elsewhere), so the screen shows the
// ordinary login instead.
class FirstPasswordPanel : public QFrame {
    Q_OBJECT
public:
    explicit FirstPasswordPanel(QWidget* parent = nullptr);

    // The error now shown under the fields, '' when none.
    QString errorText() const;
    // Puts the keyboard in the first field.
    void focusFirstField();
    void choose();

signals:
    void loggedIn();
    void refusedMeanwhile();

private:
    QLineEdit* addField(const QString& label);
    void showError(const QString& text);

    QLineEdit* m_password = nullptr;
    QLineEdit* m_confirmation = nullptr;
    QLabel* m_error = nullptr;
    QPushButton* m_choose = nullptr;
};
