/*
 * Opens seven dialogs one after another from a table of factories and checks how each answers keys
 * and how it is drawn; a separate test does the same for the confirmation box. The fixture fills a
 * temporary database before each test body runs, and only then does the body call the factory, so
 * a dialog finds its records when it is built. Modal windows block their caller, so their tests
 * register a callback first and act from inside it. Colours are judged from pixels of the drawn
 * button.
 */
#include "app/about_dialog.h"
#include "app/help_dialog.h"
#include "school/school_structure.h"
#include "screen_helpers.h"
#include "screens/login/change_password_dialog.h"
#include "screens/setup/class_dialog.h"
#include "screens/setup/name_dialog.h"
#include "screens/shared/close_exam_dialog.h"
#include "screens/shared/pupil_history_dialog.h"
#include "temp_database.h"
#include "test_school.h"
#include "ui/message_box.h"
#include "ui/theme.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Every dialog of the program in one look and with one set of keys: Escape leaves it,
// Enter presses its default button, the default button is the filled one and stands
// right of "Cancel", and the dialog names itself in its heading.
namespace {

// Holds a factory, not a dialog: the table is built during static initialisation, when no
// QApplication exists and a widget cannot be created.
struct DialogCase {
    const char* title;
    std::function<std::unique_ptr<QDialog>()> make;
    const char* defaultButton;
    const char* cancelButton;  // '' when the dialog has none
    bool ownHeading;           // About and Help head themselves with the logo
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DialogCase. Without it a failing case is printed as raw bytes.
void PrintTo(const DialogCase& c, std::ostream* out) { *out << c.title; }

class Dialogs : public ::testing::TestWithParam<DialogCase> {
protected:
    void SetUp() override
    {
        TestSchool school;
        school.addClass(QStringLiteral("Std 6"), {QStringLiteral("A")}, {50});
        m_pupil = *school.addPupil(1, QStringLiteral("Asha"), QStringLiteral("Juma"), QStringLiteral("Std 6")).id;
        s_pupil = m_pupil;
    }
    static QPushButton* button(QDialog* dialog, const char* name)
    {
        return findControl<QPushButton>(dialog, QString::fromUtf8(name));
    }
    // The colour a button is drawn in, a few pixels in from its left edge, halfway down.
    static QColor fillOf(QPushButton* button)
    {
        const QImage image = button->grab().toImage();
        return image.pixelColor(6, image.height() / 2);
    }
    // Sums the differences of the three channels and ignores alpha. Differences of 10, 10 and 15
    // make 35 and pass; 14 in each channel makes 42 and fails.
    static bool near(const QColor& a, const QColor& b)
    {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 40;
    }
    static void keepShot(QWidget* widget, const QString& name)
    {
        // Does nothing when the variable is unset or empty. The folder must already exist, as
        // saving an image does not create it.
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty())
            widget->grab().save(folder + QStringLiteral("/dialog-") + name + QStringLiteral(".png"));
    }

    // As a member it is built before SetUp and outlives the dialogs, which are locals of the test
    // bodies.
    TempDatabase m_db;
    qint64 m_pupil = 0;

public:
    // Static and public because the factories in kDialogs capture nothing and have no fixture to
    // ask. SetUp refreshes it before each body, so the factory reads the current test's pupil.
    static inline qint64 s_pupil = 0;
};

TEST_P(Dialogs, EscapeLeavesIt)
{
    std::unique_ptr<QDialog> dialog = GetParam().make();
    bool sent = false;
    // Registered before exec(), which returns only once the dialog closes. The key goes to the
    // focused widget, as a user's would, and `sent` proves that the callback ran.
    whenModalOpens<QDialog>([&sent](QDialog* open) {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : open, Qt::Key_Escape);
        sent = true;
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_TRUE(sent);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_P(Dialogs, EnterPressesItsDefaultButton)
{
    const DialogCase& c = GetParam();
    std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    // Keyboard focus needs an active window; without this setFocus() below might not take effect.
    QApplication::setActiveWindow(dialog.get());
    QPushButton* chosen = button(dialog.get(), c.defaultButton);
    ASSERT_NE(chosen, nullptr) << c.defaultButton;
    EXPECT_TRUE(chosen->isDefault());
    // From its first field when it has one, else from wherever the focus is.
    QWidget* from = dialog->findChild<QLineEdit*>();
    if (!from)
        from = QApplication::focusWidget() ? QApplication::focusWidget() : dialog.get();
    from->setFocus();
    QSignalSpy pressed(chosen, &QPushButton::clicked);
    QTest::keyClick(from, Qt::Key_Return);
    // Exactly one click rules out both an ignored key and one handled twice.
    EXPECT_EQ(pressed.count(), 1);
}

TEST_P(Dialogs, HasTheOneDialogLook)
{
    const DialogCase& c = GetParam();
    std::unique_ptr<QDialog> dialog = c.make();
    dialog->show();
    // Lets pending layout and paint events run before pixels and positions are read.
    QApplication::processEvents();
    keepShot(dialog.get(), QString::fromUtf8(c.title).replace(QLatin1Char(' '), QLatin1Char('-')));
    QPushButton* chosen = button(dialog.get(), c.defaultButton);
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(near(fillOf(chosen), Theme::accent())) << fillOf(chosen).name().toStdString();
    for (QPushButton* each : dialog->findChildren<QPushButton*>())
        EXPECT_TRUE(each->icon().isNull()) << each->text().toStdString() << " has an icon";
    // Tests the first character, so "" skips the block; a null pointer here would crash.
    if (*c.cancelButton) {
        QPushButton* cancel = button(dialog.get(), c.cancelButton);
        ASSERT_NE(cancel, nullptr);
        EXPECT_TRUE(near(fillOf(cancel), Qt::white)) << fillOf(cancel).name().toStdString();
        // Both positions are mapped to the dialog because x() alone is relative to each button's
        // own parent.
        EXPECT_LT(cancel->mapTo(dialog.get(), QPoint(0, 0)).x(), chosen->mapTo(dialog.get(), QPoint(0, 0)).x())
            << "\"Cancel\" stands left of the button that acts";
    }
    if (c.ownHeading) {
        auto* heading = dialog->findChild<QLabel*>(QStringLiteral("dialogHeading"));
        ASSERT_NE(heading, nullptr);
        // The window title may continue after the heading, but must begin with it.
        EXPECT_TRUE(dialog->windowTitle().startsWith(heading->text())) << heading->text().toStdString();
        EXPECT_TRUE(heading->isVisible());
    }
}

// Each row runs through all three Dialogs tests, giving 21 cases. The dialogs get no parent, so
// the unique_ptr is their sole owner.
const DialogCase kDialogs[] = {
    {"Add Class", [] { return std::unique_ptr<QDialog>(new ClassDialog({})); }, "Save", "Cancel", true},
    {"Add Stream", [] { return std::unique_ptr<QDialog>(new NameDialog(QStringLiteral("Stream"), QString())); }, "Save",
     "Cancel", true},
    {"Change App Password", [] { return std::unique_ptr<QDialog>(new ChangePasswordDialog); }, "Change", "Cancel",
     true},
    {"Close Exam", [] { return std::unique_ptr<QDialog>(new CloseExamDialog(SchoolStructure::classes(), 0)); },
     "Close Exam", "Cancel", true},
    {"History", [] { return std::unique_ptr<QDialog>(new PupilHistoryDialog(Dialogs::s_pupil)); }, "Close", "", true},
    {"About", [] { return std::unique_ptr<QDialog>(new AboutDialog); }, "OK", "", false},
    {"Help", [] { return std::unique_ptr<QDialog>(new HelpDialog); }, "Close", "", false},
};

INSTANTIATE_TEST_SUITE_P(EveryDialog, Dialogs, ::testing::ValuesIn(kDialogs),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             // Test names may hold only letters, digits and underscores, and must
                             // be unique: "Close Exam" becomes "Close_Exam". Two titles differing
                             // only in punctuation would collide.
                             std::string name = info.param.title;
                             for (char& ch : name)
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             return name;
                         });

// A confirmation keeps "Cancel" as its default, so Enter never destroys; it is drawn
// plain, and the red button that acts stands right of it; Escape is "Cancel".
TEST(ConfirmationLook, CancelIsTheDefaultDrawnPlainAndTheRedActionStandsRightOfIt)
{
    TempDatabase db;
    // Filled in by the callback while the box is open, and checked after confirm() has returned.
    QColor cancelFill, actionFill;
    int cancelX = 0, actionX = 0;
    bool defaultIsCancel = false;
    whenModalOpens<QMessageBox>([&](QMessageBox* box) {
        auto* cancel = findControl<QPushButton>(box, QStringLiteral("Cancel"));
        auto* action = findControl<QPushButton>(box, QStringLiteral("Delete"));
        if (!cancel || !action) {
            // Closes the box so that confirm() can return instead of waiting forever; the
            // untouched defaults then fail the checks below.
            box->reject();
            return;
        }
        const auto fill = [](QPushButton* button) {
            const QImage image = button->grab().toImage();
            return image.pixelColor(6, image.height() / 2);
        };
        cancelFill = fill(cancel);
        actionFill = fill(action);
        cancelX = cancel->mapTo(box, QPoint(0, 0)).x();
        actionX = action->mapTo(box, QPoint(0, 0)).x();
        defaultIsCancel = cancel->isDefault();
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_Escape);
    });
    EXPECT_FALSE(MessageBox::confirm(nullptr, QStringLiteral("Delete Class"),
                                     QStringLiteral("Delete \"Std 6\"? This also removes its streams and subjects."),
                                     QStringLiteral("Delete")));
    EXPECT_TRUE(defaultIsCancel);
    EXPECT_LT(cancelX, actionX);
    // Lightness runs from 0 to 255 and is the mean of the largest and smallest channel: a pale red
    // of 255, 200, 200 gives about 227 and fails.
    EXPECT_GT(cancelFill.lightness(), 240) << cancelFill.name().toStdString();
    EXPECT_LT(std::abs(actionFill.red() - Theme::danger().red()) +
                  std::abs(actionFill.green() - Theme::danger().green()) +
                  std::abs(actionFill.blue() - Theme::danger().blue()),
              40)
        << actionFill.name().toStdString();
}

}  // namespace
