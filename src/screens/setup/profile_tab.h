#pragma once

#include "models/school_profile.h"
#include "school/profile_form.h"
#include "ui/saves_in_view.h"

#include <QWidget>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QVBoxLayout;

// The "School Profile" tab: the school's name, address and phone, the exam title and
// year and the app password under three headings (the e-mail settings are the Backup
// & Email tab's), the installation's "Language of the window", and the Danger Zone's "Clear All Pupil Data" at the end
// of the page. While the school has no pupil on record a "Getting started" card at the top says what to fill in first.
// "Save All" (which writes only these fields) stands in a bar above the page, in view however far the page is scrolled
// and far from the destructive button; it is the form's default, so Enter in any one-line field saves, as does Ctrl+S
// (saveInView); Enter in the address types a line break. It reads the profile once when built; the App Password field
// always starts empty.
class ProfileTab : public QWidget, public SavesInView {
    Q_OBJECT
public:
    explicit ProfileTab(QWidget* parent = nullptr);

    // Reads the profile and fills the form; a failed read leaves the form empty.
    void load();
    // "Save All": stores the form (ProfileSaver's rules) and shows "School profile
    // saved". A failed save shows a red notice with the reason. The form keeps its contents.
    void save();
    // "Clear All Pupil Data": after the "Clear All Data?" confirmation, removes every
    // pupil and mark, shows "All pupil data cleared" and announces it
    // (RecordsChanges::pupilsChanged). Cancel changes nothing.
    void clearAllData();
    bool saveInView() override;

    // The profile the next save starts from: the one read, then the one last stored.
    const std::optional<SchoolProfile>& profile() const { return m_profile; }

private:
    QWidget* buildForm();
    QWidget* buildGuide();
    QWidget* buildSaveBar();
    // "Language of the window": English or Kiswahili, this installation's choice.
    void buildLanguage(QVBoxLayout* column);
    void chooseLanguage();
    void showLanguageNote();
    QVBoxLayout* addSection(QVBoxLayout* page, const QString& heading);
    QLineEdit* addLine(QVBoxLayout* section, const QString& label, const QString& hint = QString());
    void addNote(QVBoxLayout* section, const QString& text);
    // Caps the field at maxLength characters and says so under it.
    void limit(QVBoxLayout* section, QLineEdit* field, int maxLength);
    ProfileForm form() const;
    void fill(const ProfileForm& form);

    std::optional<SchoolProfile> m_profile;
    QStackedWidget* m_stack;
    QLineEdit* m_schoolName = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_examTitle = nullptr;
    QLineEdit* m_examYear = nullptr;
    QLineEdit* m_appPassword = nullptr;
    QWidget* m_guide = nullptr;
    QComboBox* m_language = nullptr;
    QLabel* m_languageNote = nullptr;
};
