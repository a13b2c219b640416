#pragma once

#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

// The one-field add/edit dialog of the Streams and Subjects tabs. `noun` is
// "Stream" or "Subject": the title is "Add <noun>" for an empty name, otherwise
// "Edit <noun>", and the field is "<noun> Name".
class NameDialog : public QDialog {
    Q_OBJECT
public:
    NameDialog(const QString& noun, const QString& name, QWidget* parent = nullptr);
    // The text with leading and trailing white space removed (may be empty).
    QString name() const;

    // Asked on "Save" with the trimmed name: a non-empty answer is shown in red in
    // the dialog, which stays open with everything typed (the name is already taken).
    void setNameCheck(std::function<QString(const QString&)> check) { m_check = std::move(check); }
    // The refusal now shown, or ''.
    QString message() const;
    void accept() override;

    // Why a name cannot be given to an item of the class ('' when it can); `self` is
    // the item being renamed (SchoolStructure::streamNameRefusal, subjectNameRefusal).
    using Refusal = QString (*)(qint64 classId, const QString& name, std::optional<qint64> self);
    // Shows the dialog for a stream or subject of the class `classId` and returns the
    // trimmed name, or none when cancelled. A typed name that `refusal` refuses keeps
    // the dialog open with the refusal; nothing is checked without a class or with
    // nothing typed, nor when the check cannot read the records (the store is asked
    // again when the name is written).
    static std::optional<QString> ask(QWidget* parent, const QString& noun, const QString& name,
                                      std::optional<qint64> classId, std::optional<qint64> self, Refusal refusal);

private:
    std::function<QString(const QString&)> m_check;
    QLabel* m_message = nullptr;
    QLineEdit* m_name;
};
