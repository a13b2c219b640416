#include "qstring_printer.h"
#include "screens/report/report_preview.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

// The window's one theme: every named style is a style sheet Qt reads, a container's
// frame is drawn around the container alone, the grades have one scheme, and the
// check of the window's folders finds a colour written outside the theme.
namespace {

// The warnings Qt prints while the test runs ("Could not parse stylesheet of object ...").
QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

// Collects Qt's warnings for as long as it lives.
struct WarningsKept {
    WarningsKept()
    {
        g_warnings.clear();
        m_previous = qInstallMessageHandler(keepWarning);
    }
    ~WarningsKept() { qInstallMessageHandler(m_previous); }
    QtMessageHandler m_previous;
};

enum class Kind { PushButton, ToolButton, Label, Frame, TabBar };

struct StyleCase {
    const char* name;
    Theme::Style style;
    Kind kind;
};

std::unique_ptr<QWidget> widgetOf(Kind kind)
{
    switch (kind) {
    case Kind::PushButton:
        return std::make_unique<QPushButton>(QStringLiteral("Save"));
    case Kind::ToolButton: {
        auto button = std::make_unique<QToolButton>();
        button->setText(QStringLiteral("Edit"));
        return button;
    }
    case Kind::Label:
        return std::make_unique<QLabel>(QStringLiteral("Std 7"));
    case Kind::Frame: {
        auto frame = std::make_unique<QFrame>();
        frame->setObjectName(QStringLiteral("frame"));
        frame->resize(200, 80);
        return frame;
    }
    case Kind::TabBar: {
        auto tabs = std::make_unique<QTabBar>();
        tabs->addTab(QStringLiteral("Classes"));
        tabs->addTab(QStringLiteral("Streams"));
        return tabs;
    }
    }
    return nullptr;
}

using S = Theme::Style;
const StyleCase kStyles[] = {
    {"PrimaryButton", S::PrimaryButton, Kind::PushButton},
    {"LargePrimaryButton", S::LargePrimaryButton, Kind::PushButton},
    {"DangerButton", S::DangerButton, Kind::PushButton},
    {"InvertedButton", S::InvertedButton, Kind::PushButton},
    {"OutlinedButton", S::OutlinedButton, Kind::PushButton},
    {"DangerOutlinedButton", S::DangerOutlinedButton, Kind::PushButton},
    {"LinkButton", S::LinkButton, Kind::PushButton},
    {"PlainButton", S::PlainButton, Kind::PushButton},
    {"ToggleButton", S::ToggleButton, Kind::PushButton},
    {"RoundIconButton", S::RoundIconButton, Kind::ToolButton},
    {"ToolButton", S::ToolButton, Kind::ToolButton},
    {"FooterButton", S::FooterButton, Kind::ToolButton},
    {"OnAccentButton", S::OnAccentButton, Kind::ToolButton},
    {"AppName", S::AppName, Kind::Label},
    {"PageTitle", S::PageTitle, Kind::Label},
    {"DialogHeading", S::DialogHeading, Kind::Label},
    {"SectionTitle", S::SectionTitle, Kind::Label},
    {"Heading", S::Heading, Kind::Label},
    {"ItemTitle", S::ItemTitle, Kind::Label},
    {"BodyText", S::BodyText, Kind::Label},
    {"Strong", S::Strong, Kind::Label},
    {"EmptyTitle", S::EmptyTitle, Kind::Label},
    {"EmptyLine", S::EmptyLine, Kind::Label},
    {"FieldLabel", S::FieldLabel, Kind::Label},
    {"Caption", S::Caption, Kind::Label},
    {"Hint", S::Hint, Kind::Label},
    {"Note", S::Note, Kind::Label},
    {"ErrorText", S::ErrorText, Kind::Label},
    {"Refusal", S::Refusal, Kind::Label},
    {"StatusText", S::StatusText, Kind::Label},
    {"Figure", S::Figure, Kind::Label},
    {"Badge", S::Badge, Kind::Label},
    {"Chip", S::Chip, Kind::Label},
    {"Divider", S::Divider, Kind::Frame},
    {"FooterText", S::FooterText, Kind::Label},
    {"Notice", S::Notice, Kind::Label},
    {"OnAccentText", S::OnAccentText, Kind::Label},
    {"OnAccentTitle", S::OnAccentTitle, Kind::Label},
    {"OnAccentFigure", S::OnAccentFigure, Kind::Label},
    {"OnAccentCaption", S::OnAccentCaption, Kind::Label},
    {"Card", S::Card, Kind::Frame},
    {"TintedCard", S::TintedCard, Kind::Frame},
    {"AccentCard", S::AccentCard, Kind::Frame},
    {"Banner", S::Banner, Kind::Frame},
    {"Panel", S::Panel, Kind::Frame},
    {"FieldFrame", S::FieldFrame, Kind::Frame},
    {"ToolBar", S::ToolBar, Kind::Frame},
    {"SearchBar", S::SearchBar, Kind::Frame},
    {"SideBar", S::SideBar, Kind::Frame},
    {"ExamBar", S::ExamBar, Kind::Frame},
    {"HeaderBar", S::HeaderBar, Kind::Frame},
    {"AccentBar", S::AccentBar, Kind::Frame},
    {"WindowTitle", S::WindowTitle, Kind::Label},
    {"AccentTabs", S::AccentTabs, Kind::TabBar},
    {"Rail", S::Rail, Kind::Frame},
    {"FormPage", S::FormPage, Kind::Frame},
    {"FormCard", S::FormCard, Kind::Frame},
};

// Draws `widget` as the window would and returns what Qt said of its style sheet.
QStringList sheetWarnings(QWidget* widget)
{
    const WarningsKept kept;
    widget->show();
    widget->ensurePolished();
    widget->grab();
    QApplication::processEvents();
    QStringList found;
    for (const QString& warning : g_warnings) {
        if (warning.contains(QLatin1String("stylesheet"), Qt::CaseInsensitive))
            found << warning;
    }
    return found;
}

TEST(Theme, EveryNamedStyleIsAStyleSheetQtReads)
{
    // The check itself hears a sheet Qt cannot read.
    {
        auto broken = widgetOf(Kind::PushButton);
        broken->setStyleSheet(QStringLiteral("QPushButton { color: "));
        EXPECT_FALSE(sheetWarnings(broken.get()).isEmpty());
    }
    for (const StyleCase& c : kStyles) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> widget = widgetOf(c.kind);
        Theme::apply(widget.get(), c.style, Theme::danger());
        EXPECT_FALSE(widget->styleSheet().isEmpty());
        EXPECT_EQ(sheetWarnings(widget.get()), QStringList()) << widget->styleSheet().toStdString();
    }
}

// A colour read off an image is near `expected` when each channel is within a few steps.
bool near(const QColor& seen, const QColor& expected)
{
    return std::abs(seen.red() - expected.red()) + std::abs(seen.green() - expected.green()) +
               std::abs(seen.blue() - expected.blue()) <=
           12;
}

// A card's border and fill are the card's own: a frame inside it keeps no border and
// shows the card's fill through, and a frame without an object name is named so.
TEST(Theme, ACardFramesItselfAndNotTheFramesInsideIt)
{
    QFrame card;
    card.resize(240, 120);
    auto* inner = new QFrame(&card);
    inner->setGeometry(60, 30, 120, 60);
    Theme::apply(&card, Theme::Style::Card);
    EXPECT_FALSE(card.objectName().isEmpty());
    card.show();
    const QImage image = card.grab().toImage();
    // The card's left edge, half way down, is its border; its middle is its fill.
    EXPECT_TRUE(near(image.pixelColor(0, 60), Theme::border())) << image.pixelColor(0, 60).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(30, 60), Theme::surface())) << image.pixelColor(30, 60).name().toStdString();
    // The inner frame's left edge is the card's fill, not a second border.
    EXPECT_TRUE(near(image.pixelColor(60, 60), Theme::surface())) << image.pixelColor(60, 60).name().toStdString();
    EXPECT_TRUE(near(image.pixelColor(61, 60), Theme::surface())) << image.pixelColor(61, 60).name().toStdString();
}

// The tone of a style is the colour it is drawn in; without one, the style's own.
TEST(Theme, AToneColoursTheStyleAndTheStyleHasItsOwnWithout)
{
    QFrame banner;
    banner.resize(200, 60);
    Theme::apply(&banner, Theme::Style::Banner, Theme::danger());
    banner.show();
    QImage image = banner.grab().toImage();
    const QColor redTint = image.pixelColor(100, 30);
    EXPECT_GT(redTint.red(), redTint.blue() + 10) << redTint.name().toStdString();

    Theme::apply(&banner, Theme::Style::Banner);
    image = banner.grab().toImage();
    const QColor accentTint = image.pixelColor(100, 30);
    EXPECT_GT(accentTint.blue(), accentTint.red() + 10) << accentTint.name().toStdString();
}

// The dashboard's cards, the report card preview's badges and the remarks' grades
// take their colours from one scheme.
TEST(Theme, GradesHaveOneSchemeOfColours)
{
    const QStringList grades = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"),
                                QStringLiteral("E")};
    QList<QColor> seen;
    for (const QString& grade : grades) {
        EXPECT_EQ(ReportPreview::badgeColor(grade), Theme::gradeColor(grade)) << grade.toStdString();
        EXPECT_FALSE(seen.contains(Theme::gradeColor(grade))) << grade.toStdString() << " shares its colour";
        seen << Theme::gradeColor(grade);
    }
    EXPECT_EQ(Theme::gradeColor(QStringLiteral("A")), Theme::success());
    EXPECT_EQ(Theme::gradeColor(QStringLiteral("E")), Theme::danger());
    EXPECT_EQ(Theme::gradeColor(QStringLiteral("INC.")), Theme::grey());
    // On the card an incomplete result is marked in E's red.
    EXPECT_EQ(ReportPreview::badgeColor(QStringLiteral("INC.")), Theme::danger());
}

struct CheckCase {
    const char* name;
    const char* file;  // under the copied tree
    const char* line;  // written as the file's second line
    bool found;        // the check names the file and line and fails
};

const CheckCase kChecks[] = {
    {"six hex digits in a style sheet", "src/screens/marks/a.cpp", "QString s = \"color: #1A5276;\";", true},
    {"three hex digits", "src/app/a.cpp", "QString s = \"border: 1px solid #abc\";", true},
    {"eight hex digits", "src/ui/widgets/a.cpp", "QColor c(\"#FF1A5276\");", true},
    {"QColor from hexadecimal numbers", "src/screens/a.h", "QColor c = QColor(0x1A, 0x52, 0x76);", true},
    {"QColor from decimal numbers", "src/runner/main.cpp", "painter.setPen(QColor(26, 82, 118));", true},
    {"QColor from a name", "src/ui/a.cpp", "QColor c = QColor(QStringLiteral(\"teal\"));", true},
    {"rgba() in a style sheet", "src/screens/a.cpp", "\"QToolButton:hover { background: rgba(255,255,255,40); }\"",
     true},
    {"a named Qt colour", "src/screens/a.cpp", "painter.setPen(Qt::white);", true},
    {"a colour constant", "src/screens/a.cpp", "painter.setPen(QColorConstants::Svg::teal);", true},
    {"a colour named in a style sheet", "src/app/a.cpp", "label->setStyleSheet(\"color: white; font-size: 9pt\");",
     true},
    {"a colour asked of the theme", "src/screens/a.cpp", "painter.setPen(Theme::accent());", false},
    {"a colour made from the theme's", "src/screens/a.cpp", "QColor(Theme::warning()).lighter(170);", false},
    {"an object name", "src/screens/a.cpp", "QString s = \"#pageTitleBar { }\";", false},
    {"no colour", "src/screens/a.cpp", "pixmap.fill(Qt::transparent);", false},
    {"a comment", "src/screens/a.cpp", "  // the old #DDE3EA border, Qt::white text", false},
    {"the theme itself", "src/ui/theme.cpp", "QColor accent() { return QColor(0x1A, 0x52, 0x76); }", false},
    {"the documents' colours", "src/pages/document_style.cpp", "QColor ink() { return QColor(0, 0, 0); }", false},
    {"a colour in a document", "src/reports/chart.cpp", "painter.setPen(Qt::black);", true},
    {"a colour in the core", "src/analysis/a.cpp", "QColor c(\"#112233\");", true},
};

// The check of the whole program, run on a small tree of its own.
TEST(Theme, TheColourCheckNamesEachColourWrittenOutsideTheTheme)
{
    for (const CheckCase& c : kChecks) {
        SCOPED_TRACE(c.name);
        QTemporaryDir tree;
        ASSERT_TRUE(tree.isValid());
        const QDir root(tree.path());
        for (const char* folder : {"scripts", "src/ui", "src/screens", "src/app", "src/runner", "src/reports"})
            ASSERT_TRUE(root.mkpath(QLatin1String(folder)));
        const QString script = root.filePath(QStringLiteral("scripts/check-colours.sh"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KALVO_SOURCE_DIR "/scripts/check-colours.sh"), script));
        const QString file = root.filePath(QLatin1String(c.file));
        ASSERT_TRUE(root.mkpath(QFileInfo(file).path()));
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write(QByteArray("#include \"ui/theme.h\"\n") + c.line + "\n");
        source.close();

        QProcess check;
        check.start(QStringLiteral("bash"), {script});
        ASSERT_TRUE(check.waitForFinished(60000));
        const QString output = QString::fromUtf8(check.readAllStandardOutput());
        EXPECT_EQ(check.exitCode(), c.found ? 1 : 0) << output.toStdString();
        EXPECT_EQ(output.contains(QLatin1String(c.file) + QStringLiteral(":2 ")), c.found) << output.toStdString();
    }
}

}  // namespace
