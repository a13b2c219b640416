/*
 * Checks that a language picked in the profile tab is stored at once, while the texts on screen
 * follow whichever translation was installed when the widgets were built. The stored choice and
 * the installed translation outlive a single test, so the fixture puts both back to English
 * afterwards. Screens are judged by the texts of their labels, so a test installs the language
 * first and builds the screen second.
 */
#include "platform/app_settings.h"
#include "platform/count_text.h"
#include "qstring_printer.h"
#include "screen_helpers.h"
#include "screens/dashboard/dashboard_screen.h"
#include "screens/setup/profile_tab.h"
#include "temp_database.h"
#include "ui/window_language.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

// The window's language: the installation's choice in Setup, kept in the settings
// file, and the translation installed from it before a window is built.
namespace {

class WindowLanguageTest : public ::testing::Test {
protected:
    // Both resets are needed: the first test expects English as the stored choice and as the
    // language in effect, whichever test ran before it.
    void TearDown() override
    {
        AppSettings::setWindowLanguage(QStringLiteral("en"));
        WindowLanguage::install(QStringLiteral("en"));
    }
    // The search goes through children at any depth, so a label inside a nested group box or
    // layout widget is found too.
    static QStringList labels(QWidget* root)
    {
        QStringList texts;
        for (QLabel* label : root->findChildren<QLabel*>())
            texts << label->text();
        return texts;
    }
    TempDatabase m_temp;
};

TEST_F(WindowLanguageTest, ChoosingKiswahiliInTheProfileKeepsItForTheNextStart)
{
    ProfileTab tab;
    auto* language = findControl<QComboBox>(&tab, QStringLiteral("Language of the window"));
    ASSERT_NE(language, nullptr);
    EXPECT_EQ(language->currentText(), QStringLiteral("English"));
    const int kiswahili = language->findText(QStringLiteral("Kiswahili"));
    ASSERT_GE(kiswahili, 0);
    language->setCurrentIndex(kiswahili);
    // QComboBox sends activated only when a user picks an entry, not from setCurrentIndex, so the
    // test sends it by hand.
    emit language->activated(kiswahili);

    EXPECT_EQ(AppSettings::windowLanguage(), QStringLiteral("sw"));
    // The window on the screen stays as it was built; the next start speaks Kiswahili.
    EXPECT_EQ(WindowLanguage::current(), QStringLiteral("en"));
    EXPECT_TRUE(
        labels(&tab).contains(QStringLiteral("The window will be shown in Kiswahili the next time KALVO starts.")))
        << labels(&tab).join(QLatin1Char('|')).toStdString();
    // A heading still in English shows that the choice did not retranslate the tab already built.
    EXPECT_TRUE(labels(&tab).contains(QStringLiteral("School Information")));

    // Choosing English again, the language in use, says so.
    language->setCurrentIndex(language->findText(QStringLiteral("English")));
    emit language->activated(language->currentIndex());
    EXPECT_EQ(AppSettings::windowLanguage(), QStringLiteral("en"));
    EXPECT_TRUE(labels(&tab).contains(QStringLiteral("The window is shown in English.")));
}

// What the start does (ApplicationSetup::configure) before the window is built.
TEST_F(WindowLanguageTest, TheChosenLanguageIsInstalledForTheWindowsBuiltAfter)
{
    AppSettings::setWindowLanguage(QStringLiteral("sw"));
    EXPECT_EQ(WindowLanguage::installChosen(), QStringLiteral("sw"));
    EXPECT_EQ(WindowLanguage::current(), QStringLiteral("sw"));
    DashboardScreen dashboard;
    EXPECT_TRUE(labels(&dashboard).contains(QStringLiteral("MFUMO WA KUMBUKUMBU ZA MITIHANI")))
        << labels(&dashboard).join(QLatin1Char('|')).toStdString();
    // Guards against a screen that shows the translated heading beside the untranslated one.
    EXPECT_FALSE(labels(&dashboard).contains(QStringLiteral("EXAMINATION RECORDS SYSTEM")));
    ProfileTab tab;
    EXPECT_TRUE(labels(&tab).contains(QStringLiteral("Taarifa za Shule")));
    EXPECT_TRUE(labels(&tab).contains(QStringLiteral("Dirisha linaonyeshwa kwa Kiswahili.")));
}

TEST_F(WindowLanguageTest, CountsFollowTheLanguageAndAnUnknownOneLeavesEnglish)
{
    struct Case {
        const char* code;
        const char* inEffect;
        const char* one;
        const char* three;
    };
    // The order matters: "fr" comes right after "sw", so expecting "en" there proves that an
    // unknown code goes back to English and does not keep Kiswahili.
    const Case cases[] = {
        {"en", "en", "1 pupil", "3 pupils"},
        {"sw", "sw", "mwanafunzi 1", "wanafunzi 3"},
        {"fr", "en", "1 pupil", "3 pupils"},  // no such translation: English
        {"", "en", "1 pupil", "3 pupils"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(WindowLanguage::install(QLatin1String(c.code)), QLatin1String(c.inEffect));
        EXPECT_EQ(WindowLanguage::current(), QLatin1String(c.inEffect));
        // One and three cover singular and plural; in Kiswahili the noun itself changes and the
        // number follows it.
        EXPECT_EQ(CountText::pupils(1), QLatin1String(c.one));
        EXPECT_EQ(CountText::pupils(3), QLatin1String(c.three));
    }
}

}  // namespace
