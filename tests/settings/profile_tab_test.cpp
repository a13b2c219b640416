/*
 * Drives the setup tabs through their named controls and checks what reaches the stores. A typical
 * case prepares rows, opens a tab, sets field texts, presses a button and then compares the stored
 * profile, the notice and what the form still shows. Where a row is changed while a tab is open,
 * the change plays the part of another window, and the tab's later save has to leave it standing.
 * gtest builds a new fixture, and with it a new TempDatabase, for each test, so no case sees rows
 * written by another.
 */
#include "access/login_service.h"
#include "qstring_printer.h"
#include "screen_helpers.h"
#include "platform/clock.h"
#include "screens/setup/backup_tab.h"
#include "screens/setup/email_settings_form.h"
#include "screens/setup/profile_tab.h"
#include "store/marks_store.h"
#include "store/profile_store.h"
#include "store/pupil_store.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "temp_database.h"
#include "ui/message_box.h"
#include "ui/notice.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace {

class ProfileTabTest : public ::testing::Test {
protected:
    // setText replaces the whole content and emits textChanged but not textEdited, so a form that
    // listened only for textEdited would not notice this typing.
    static void type(QWidget* root, const QString& field, const QString& text)
    {
        auto* line = findControl<QLineEdit>(root, field);
        // EXPECT rather than ASSERT: a missing field is reported by name and the test goes on,
        // which is why the pointer is checked again before it is used.
        EXPECT_NE(line, nullptr) << "no field " << field.toStdString();
        if (line)
            line->setText(text);
    }
    static QString shown(QWidget* root, const QString& field)
    {
        auto* line = findControl<QLineEdit>(root, field);
        // A missing field gives a text of its own instead of an empty one; otherwise the checks
        // for an empty field would also pass when the field is not there at all.
        return line ? line->text() : QStringLiteral("<missing>");
    }
    // The text of the first shown label under `root` whose text starts with `prefix`.
    static QString labelText(QWidget* root, const char* prefix)
    {
        for (QLabel* label : root->findChildren<QLabel*>()) {
            // isVisibleTo asks whether the label would show once `root` is shown, so labels hidden
            // inside the tab are passed over even if the tab itself was never shown.
            if (label->isVisibleTo(root) && label->text().startsWith(QLatin1String(prefix)))
                return label->text();
        }
        return QStringLiteral("<none>");
    }
    static int countOf(const char* table)
    {
        // The table name is put into the SQL text because a bound parameter cannot stand for a
        // table. Callers pass literals only.
        return RecordsFile::connection()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))
            .toInt();
    }
    // Built before the test body and destroyed after it, so the tabs, which are locals of the
    // body, are gone before the database is.
    TempDatabase m_temp;
};

TEST_F(ProfileTabTest, ShowsTheStoredProfileWithAnEmptyAppPassword)
{
    // The password is set before the profile is read, so the copy saved again below is taken from
    // the row as it stands after that change.
    LoginService::updateAppPassword(QStringLiteral("secret"));
    // first() gives an optional that is dereferenced unchecked here, so the test relies on a new
    // database already holding a profile row.
    SchoolProfile profile = *ProfileStore::first();
    profile.smtp_port = 465;
    profile.smtp_password = QStringLiteral("mail pass ");
    ProfileStore::save(profile);

    ProfileTab tab;
    EXPECT_EQ(shown(&tab, QStringLiteral("School Name")), QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));
    EXPECT_EQ(findControl<QPlainTextEdit>(&tab, QStringLiteral("Address"))->toPlainText(), profile.address);
    EXPECT_EQ(shown(&tab, QStringLiteral("Year")), profile.exam_year);
    // A password is set, yet its field stays empty: the form does not show it, and on saving an
    // empty field means "keep the present one".
    EXPECT_EQ(shown(&tab, QStringLiteral("App Password")), QString());
    EXPECT_EQ(findControl<QLineEdit>(&tab, QStringLiteral("App Password"))->echoMode(), QLineEdit::Password);
    // The e-mail settings are where a user looks for them, on the Backup & Email tab.
    for (const char* field : {"Backup Email", "SMTP Server", "SMTP Port", "SMTP Username", "SMTP Password"})
        EXPECT_EQ(findControl<QLineEdit>(&tab, QLatin1String(field)), nullptr) << field;
}

TEST_F(ProfileTabTest, NoProfileRowGivesAnEmptyFormAndSaveInsertsOne)
{
    // Takes away the row a new database starts with, so the tab opens with nothing to load.
    RecordsFile::connection().execute(QStringLiteral("DELETE FROM school_profile"));
    ProfileTab tab;
    tab.show();
    EXPECT_FALSE(tab.profile().has_value());
    for (const char* field : {"School Name", "Phone", "Exam Title", "Year", "App Password"})
        EXPECT_EQ(shown(&tab, QLatin1String(field)), QString()) << field;

    // Nothing has been typed: an entirely empty form is accepted and still inserts a row.
    press(&tab, QStringLiteral("Save All"));
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("School profile saved"));
    EXPECT_EQ(countOf("school_profile"), 1);
    const auto stored = ProfileStore::first();
    ASSERT_TRUE(stored.has_value());
    // This tab has no port field, so 587 is the port a new row gets without any input.
    EXPECT_EQ(stored->smtp_port, 587);
    EXPECT_EQ(stored->app_password, QString());
    ASSERT_TRUE(tab.profile().has_value());
    // The tab has taken over the id of the inserted row; the second save below needs it to update
    // that row instead of adding another.
    EXPECT_EQ(tab.profile()->id, stored->id);

    // A second save on the same tab updates that row.
    type(&tab, QStringLiteral("School Name"), QStringLiteral("Mlimani"));
    press(&tab, QStringLiteral("Save All"));
    EXPECT_EQ(countOf("school_profile"), 1);
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("Mlimani"));
}

TEST_F(ProfileTabTest, SaveTrimsTheSchoolsTextsAndKeepsWhatWasTyped)
{
    ProfileTab tab;
    tab.show();
    // One text has its blank at the end and the next at the start, so trimming is tried on both
    // sides.
    type(&tab, QStringLiteral("School Name"), QStringLiteral("Mlimani Primary "));
    type(&tab, QStringLiteral("Exam Title"), QStringLiteral(" MID-TERM EXAMINATION"));
    press(&tab, QStringLiteral("Save All"));
    const auto stored = ProfileStore::first();
    EXPECT_EQ(stored->school_name, QStringLiteral("Mlimani Primary"));
    EXPECT_EQ(stored->exam_title, QStringLiteral("MID-TERM EXAMINATION"));
    // The form keeps what was typed.
    EXPECT_EQ(shown(&tab, QStringLiteral("School Name")), QStringLiteral("Mlimani Primary "));
}

TEST_F(ProfileTabTest, TheBackupTabsEmailSettingsShowAndSaveWithThePortAndTrimmingRules)
{
    {
        // The block ends before the loop below, so this tab is destroyed before the others open.
        // The port is a number in the store and a text in the field, and the password's last blank
        // must survive loading.
        SchoolProfile profile = *ProfileStore::first();
        profile.smtp_port = 465;
        profile.smtp_password = QStringLiteral("mail pass ");
        ProfileStore::save(profile);
        BackupTab tab;
        EXPECT_EQ(shown(&tab, QStringLiteral("SMTP Port")), QStringLiteral("465"));
        EXPECT_EQ(shown(&tab, QStringLiteral("SMTP Password")), QStringLiteral("mail pass "));
        EXPECT_EQ(findControl<QLineEdit>(&tab, QStringLiteral("SMTP Password"))->echoMode(), QLineEdit::Password);
        // The placeholder names the port that an empty field is stored as, which the last case
        // below confirms.
        EXPECT_EQ(findControl<QLineEdit>(&tab, QStringLiteral("SMTP Port"))->placeholderText(), QStringLiteral("587"));
    }
    // Pairs of typed text and stored port. Blanks around digits are dropped, so " 2525 " gives
    // 2525; a text that is no number and an empty one both give 587.
    const struct {
        const char* port;
        qint64 stored;
    } ports[] = {{" 2525 ", 2525}, {"letters", 587}, {"", 587}};
    for (const auto& c : ports) {
        BackupTab tab;
        tab.show();
        // Only the first round meets settings without an e-mail set up; later rounds open on what
        // the round before saved. `c` is a reference into the array, so comparing addresses tells
        // which round this is.
        if (&c == &ports[0]) {
            EXPECT_EQ(labelText(&tab, "Email"), QStringLiteral("Email not configured"));
        }
        type(&tab, QStringLiteral("SMTP Port"), QLatin1String(c.port));
        type(&tab, QStringLiteral("Backup Email"), QStringLiteral(" office@school.example "));
        type(&tab, QStringLiteral("SMTP Server"), QStringLiteral("smtp.school.example "));
        // A blank inside and one at the end: both may belong to a password, so this field alone is
        // stored untrimmed, as the check after the save shows.
        type(&tab, QStringLiteral("SMTP Password"), QStringLiteral("pa ss "));
        type(&tab, QStringLiteral("SMTP Username"), QStringLiteral(" me@mail.example "));
        press(&tab, QStringLiteral("Save Email Settings"));
        EXPECT_EQ(Notice::current(&tab), QStringLiteral("Email settings saved"));
        const auto stored = ProfileStore::first();
        EXPECT_EQ(stored->smtp_port, c.stored) << c.port;
        EXPECT_EQ(stored->backup_email, QStringLiteral("office@school.example"));
        EXPECT_EQ(stored->smtp_server, QStringLiteral("smtp.school.example"));
        EXPECT_EQ(stored->smtp_password, QStringLiteral("pa ss "));
        EXPECT_EQ(stored->smtp_user, QStringLiteral("me@mail.example"));
        // The e-mail save leaves the school's own fields as they were.
        EXPECT_EQ(stored->school_name, QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));
        // The form keeps what was typed, and the card follows the saved settings.
        EXPECT_EQ(shown(&tab, QStringLiteral("SMTP Port")), QLatin1String(c.port));
        EXPECT_EQ(labelText(&tab, "Email"), QStringLiteral("Email configured"));
    }
}

// Each tab writes only its own fields: the e-mail settings saved on the Backup & Email
// tab while the School Profile tab was open survive a Save All there, and the other way round.
TEST_F(ProfileTabTest, EachTabsSaveKeepsTheOtherTabsFields)
{
    // Opened before the row is changed below, so what the tab loaded has the old mail settings
    // when Save All is pressed.
    ProfileTab profileTab;
    profileTab.show();
    {
        SchoolProfile mail = *ProfileStore::first();
        mail.backup_email = QStringLiteral("office@mlimani.example");
        mail.smtp_server = QStringLiteral("smtp.mlimani.example");
        mail.smtp_port = 2525;
        mail.smtp_user = QStringLiteral("office@mlimani.example");
        mail.smtp_password = QStringLiteral("mail pass ");
        ProfileStore::save(mail);  // as the Backup & Email tab saves them meanwhile
    }
    type(&profileTab, QStringLiteral("School Name"), QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
    press(&profileTab, QStringLiteral("Save All"));
    auto stored = ProfileStore::first();
    EXPECT_EQ(stored->school_name, QStringLiteral("MWANGAZA PRIMARY SCHOOL"));
    EXPECT_EQ(stored->backup_email, QStringLiteral("office@mlimani.example"));
    EXPECT_EQ(stored->smtp_server, QStringLiteral("smtp.mlimani.example"));
    EXPECT_EQ(stored->smtp_port, 2525);
    EXPECT_EQ(stored->smtp_password, QStringLiteral("mail pass "));

    // The e-mail form, opened before another window renamed the school, keeps that name.
    EmailSettingsForm form;
    // Filled from the row as it is before the rename below, so the form's copy has the old school
    // name when it saves.
    form.fill(stored);
    form.show();
    {
        SchoolProfile renamed = *ProfileStore::first();
        renamed.school_name = QStringLiteral("MWANGAZA SCHOOL");
        ProfileStore::save(renamed);
    }
    // The stored port is 2525 at this point, so 587 afterwards proves that the save really wrote.
    type(&form, QStringLiteral("SMTP Port"), QStringLiteral("587"));
    press(&form, QStringLiteral("Save Email Settings"));
    EXPECT_EQ(Notice::current(&form), QStringLiteral("Email settings saved"));
    stored = ProfileStore::first();
    EXPECT_EQ(stored->smtp_port, 587);
    EXPECT_EQ(stored->school_name, QStringLiteral("MWANGAZA SCHOOL"));
}

TEST_F(ProfileTabTest, GettingStartedShowsUntilTheFirstPupilIsRegistered)
{
    {
        // The pupil is added between two tabs, so the test shows what a newly opened tab does and
        // says nothing about one that is already open.
        ProfileTab tab;
        tab.show();
        EXPECT_TRUE(showsControl(&tab, QStringLiteral("Getting started")));
        // The class name stands in quotes inside a longer text, hence the search with contains;
        // one matching label is enough.
        bool namesTheSample = false;
        for (QLabel* label : tab.findChildren<QLabel*>())
            namesTheSample |= label->isVisibleTo(&tab) && label->text().contains(QStringLiteral("\"Standard VII\""));
        EXPECT_TRUE(namesTheSample);
    }
    StudentRecord pupil;
    pupil.no = 1;
    pupil.name = QStringLiteral("Asha");
    pupil.class_name = QStringLiteral("Standard VII");
    PupilStore::insert(pupil);
    ProfileTab tab;
    tab.show();
    EXPECT_FALSE(showsControl(&tab, QStringLiteral("Getting started")));
}

TEST_F(ProfileTabTest, AppPasswordEmptyKeepsLoginAndNewTextReplacesIt)
{
    LoginService::updateAppPassword(QStringLiteral("first-pass"));
    {
        // App Password is left empty while another field is changed: the phone must be stored and
        // the old login must go on working.
        ProfileTab tab;
        tab.show();
        type(&tab, QStringLiteral("Phone"), QStringLiteral("0711 000000"));
        press(&tab, QStringLiteral("Save All"));
    }
    EXPECT_EQ(ProfileStore::first()->phone, QStringLiteral("0711 000000"));
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("first-pass")));
    {
        ProfileTab tab;
        tab.show();
        type(&tab, QStringLiteral("App Password"), QStringLiteral("second-pass"));
        press(&tab, QStringLiteral("Save All"));
    }
    EXPECT_TRUE(LoginService::checkPassword(QStringLiteral("second-pass")));
    // The new password replaces the first one; the two are not accepted side by side.
    EXPECT_FALSE(LoginService::checkPassword(QStringLiteral("first-pass")));
    EXPECT_NE(ProfileStore::first()->app_password, QStringLiteral("second-pass"));  // stored as a hash
}

TEST_F(ProfileTabTest, BackupFinishedWhileTheTabWasOpenIsNotUndone)
{
    ProfileTab tab;
    tab.show();
    // Both the profile and its id are optionals, so this too needs the row a new database starts
    // with.
    const qint64 id = *tab.profile()->id;
    // Written straight to the store while the tab still has the profile it loaded earlier. A save
    // that wrote that whole copy back would undo this date.
    ProfileStore::saveLastBackupDate(id, QStringLiteral("2026-07-01T06:00:00.000"));
    type(&tab, QStringLiteral("Exam Title"), QStringLiteral("ANNUAL EXAMINATION"));
    press(&tab, QStringLiteral("Save All"));
    const auto stored = ProfileStore::first();
    EXPECT_EQ(stored->exam_title, QStringLiteral("ANNUAL EXAMINATION"));
    EXPECT_EQ(stored->last_backup_date, QStringLiteral("2026-07-01T06:00:00.000"));
}

// Adds three pupils with one mark each to the inherited database and helpers, so that clearing has
// something to remove.
class ClearAllData : public ProfileTabTest {
protected:
    void SetUp() override
    {
        // Any one subject will do for the marks. Both lists must hold something, since front() on
        // an empty list is undefined.
        const SchoolSubject maths = StructureStore::subjects(*StructureStore::classes().front().id).front();
        for (qint64 no = 1; no <= 3; ++no) {
            StudentRecord pupil;
            pupil.no = no;
            pupil.name = QStringLiteral("Pupil");
            pupil.class_name = QStringLiteral("Standard VII");
            // The mark needs the id that the insert returns; the pupil number is a separate value.
            const qint64 id = PupilStore::insert(pupil);
            StudentMark mark;
            mark.student_id = id;
            mark.subject_id = *maths.id;
            mark.marks = 40;
            MarksStore::replace(id, {mark});
        }
    }
    static QList<int> counts()
    {
        QList<int> list;
        // The order matters to the callers: the two tables that get cleared come first, the four
        // that are kept follow, and the list is split at index 2.
        for (const char* table : {"students", "student_marks", "school_profile", "classes", "streams", "subjects"})
            list << countOf(table);
        return list;
    }
};

TEST_F(ClearAllData, CancelChangesNothing)
{
    ProfileTab tab;
    tab.show();
    const QList<int> before = counts();
    // Must be set before the press, because the question is asked and answered while the click is
    // being handled.
    MessageBox::setNextAnswer(false);
    press(&tab, QStringLiteral("Clear All Pupil Data"));
    EXPECT_EQ(MessageBox::lastTitle(), QStringLiteral("Clear All Data?"));
    EXPECT_EQ(MessageBox::lastText(),
              QStringLiteral("Delete ALL pupils and marks? This cannot be undone.\n\n"
                             "Your school profile, classes, streams, and subjects will be kept."));
    EXPECT_EQ(counts(), before);
    // Cancelling is silent: no notice claims that anything was done.
    EXPECT_EQ(Notice::current(&tab), QString());
}

TEST_F(ClearAllData, ClearEverythingRemovesPupilsAndMarksOnly)
{
    ProfileTab tab;
    tab.show();
    const QList<int> before = counts();
    // Three pupils and three marks must be there first; without them the zeros expected below
    // would prove nothing.
    ASSERT_EQ(before.mid(0, 2), QList<int>({3, 3}));
    MessageBox::setNextAnswer(true);
    press(&tab, QStringLiteral("Clear All Pupil Data"));
    // The first two counts drop to 0 and the other four must equal those taken before, so {3, 3,
    // a, b, c, d} becomes {0, 0, a, b, c, d}.
    EXPECT_EQ(counts(), QList<int>({0, 0}) + before.mid(2));
    EXPECT_EQ(Notice::current(&tab), QStringLiteral("All pupil data cleared"));
    EXPECT_EQ(ProfileStore::first()->school_name, QStringLiteral("ST.KELWIN NURSERY AND PRIMARY SCHOOL"));
}

}  // namespace
