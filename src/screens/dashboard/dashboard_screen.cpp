/*
 * Builds the dashboard: the school's letterhead, a backup bar, and a scrolling area that switches
 * between a busy page and the figures. loadStats() drives it, once at the end of the constructor
 * and again whenever the backup bar asks. It shows the school profile at once, then refreshes a
 * copy of m_figures on the reader's thread. The closure handed back stores that copy and calls
 * showFigures(), which fills the widgets made by buildFigures(). Both outcomes of the read end by
 * showing the figures page and emitting figuresShown().
 */
#include "screens/dashboard/dashboard_screen.h"

#include "models/database_error.h"
#include "platform/app_resources.h"
#include "school/profile_saver.h"
#include "screens/dashboard/backup_bar.h"
#include "screens/shared/background_read.h"
#include "screens/dashboard/grade_card.h"
#include "screens/dashboard/stat_card.h"
#include "store/failure_text.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QPixmap>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The letter does double duty: it picks the card's colour, and showFigures() asks the figures for
// the count under the letter the card reports. Both texts are read as Latin-1 and are not
// translated.
struct Band {
    const char* letter;
    const char* label;
};

// The five cards, left to right; "INC." and ungraded pupils have no card.
const Band kBands[] = {
    {"A", "41 - 50"}, {"B", "31 - 40"}, {"C", "21 - 30"}, {"D", "11 - 20"}, {"E", "0 - 10"},
};

QLabel* styledLabel(const QString& text, const QString& style)
{
    auto* label = new QLabel(text);
    label->setStyleSheet(style);
    return label;
}

// Passes an empty style sheet to the overload above and leaves the look to the theme.
QLabel* styledLabel(const QString& text, Theme::Style style)
{
    QLabel* label = styledLabel(text, QString());
    Theme::apply(label, style);
    return label;
}

}  // namespace

DashboardScreen::DashboardScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 22, 28, 22);
    layout->setSpacing(14);
    layout->addWidget(buildHeader());

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    Theme::apply(divider, Theme::Style::Divider);
    layout->addWidget(divider);

    auto* title = styledLabel(tr("EXAMINATION RECORDS SYSTEM"),
                              QStringLiteral("font-size: 15pt; font-weight: bold; letter-spacing: 2px; color: %1;")
                                  .arg(Theme::accent().name()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    // After each send and restore the bar re-reads its own profile and asks for the
    // figures again, since a restore brings a different set of pupils.
    auto* backupBar = new BackupBar(this);
    connect(backupBar, &BackupBar::reloadRequested, this, &DashboardScreen::loadStats);
    layout->addWidget(backupBar);

    m_read = new BackgroundRead(this);
    m_stack = new QStackedWidget;
    auto* busyPage = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
    // The order of these two calls fixes the page numbers loadStats() uses: 0 is the busy page, 1
    // the figures.
    m_stack->addWidget(busyPage);
    m_stack->addWidget(buildFigures());
    // The header, title and bar stay put; in a small window the figures scroll.
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(tr("Dashboard page"));  // the page scrolls as one
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_stack);
    scroll->viewport()->setAutoFillBackground(false);
    // QScrollArea::setWidget() turns the widget's background filling on, so this must come after
    // it or the stack would paint over the window's background.
    m_stack->setAutoFillBackground(false);
    layout->addWidget(scroll, 1);

    // Last, because it needs the reader, the stack and every label to exist. The labels must also
    // have a parent by now, since showing a parentless widget opens it as a window of its own.
    loadStats();
}

QWidget* DashboardScreen::buildHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);

    auto* logo = new QLabel;
    logo->setFixedSize(64, 64);
    logo->setAlignment(Qt::AlignCenter);
    logo->setAccessibleName(tr("School logo"));
    const QPixmap image(AppResources::logoPath());
    // When no image loads the label stays blank but keeps its fixed 64 by 64 space, so the text
    // beside it does not shift.
    if (!image.isNull()) {
        const qreal ratio = devicePixelRatioF();
        // Scaled in device pixels, then marked with the ratio, so the logo stays sharp on dense
        // screens: at a ratio of 1.5 it is fitted into 96 by 96 pixels and drawn 64 wide at most.
        QPixmap scaled = image.scaled(QSize(64, 64) * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        scaled.setDevicePixelRatio(ratio);
        logo->setPixmap(scaled);
    }
    row->addWidget(logo);

    // The school's own letterhead, as its reports print it: name, address, telephone.
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addStretch();
    // Left unstyled here, since showSchool() picks the style by whether there is a name.
    m_schoolName = styledLabel(QString(), QString());
    m_schoolName->setWordWrap(true);
    m_address = styledLabel(QString(), QStringLiteral("font-size: 11pt; color: %1;").arg(Theme::grey().name()));
    m_address->setWordWrap(true);
    m_phone = styledLabel(QString(), QStringLiteral("font-size: 9pt; color: %1;").arg(Theme::faintText().name()));
    for (QLabel* label : {m_schoolName, m_address, m_phone})
        lines->addWidget(label);
    lines->addStretch();
    row->addLayout(lines, 1);
    return header;
}

// An absent profile is treated like a blank one: the hint replaces the name, and the address and
// telephone are hidden.
void DashboardScreen::showSchool(const std::optional<SchoolProfile>& profile)
{
    const QString name = profile ? profile->school_name : QString();
    // A blank name says where it is set rather than leaving the header empty.
    const bool named = !name.isEmpty();
    m_schoolName->setText(named ? name : tr("No school name yet: set it in Setup \u2192 School Profile"));
    m_schoolName->setStyleSheet(
        named ? QStringLiteral("font-size: 17pt; font-weight: bold; color: %1;").arg(Theme::accent().name())
              : QStringLiteral("font-size: 13pt; color: %1;").arg(Theme::grey().name()));
    // The address's first line under the name; its other lines and the telephone, as
    // the report cards print them, below that.
    QStringList lines = profile ? profile->address.split(QLatin1Char('\n'), Qt::SkipEmptyParts) : QStringList();
    // The first line is taken out of the list so that it is not repeated below. An address of "Box
    // 5", "Hill Road" with telephone 123 gives "Box 5" here and "Hill Road | Tel: 123" underneath.
    const QString first = lines.isEmpty() ? QString() : lines.takeFirst().trimmed();
    if (profile && !profile->phone.isEmpty())
        lines << tr("Tel: %1").arg(profile->phone);
    m_address->setText(first);
    m_phone->setText(lines.join(QStringLiteral(" | ")));
    for (QLabel* label : {m_schoolName, m_address, m_phone}) {
        label->setAccessibleName(label->text());
        // An empty label is hidden so that it takes no height or spacing in the header.
        label->setVisible(!label->text().isEmpty());
    }
}

QWidget* DashboardScreen::buildFigures()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->setSpacing(14);

    // A school without pupils is told where its first hour begins.
    m_start = new QFrame;
    m_start->setObjectName(QStringLiteral("gettingStarted"));
    Theme::apply(m_start, Theme::Style::TintedCard);
    auto* startRow = new QHBoxLayout(m_start);
    startRow->setContentsMargins(16, 12, 12, 12);
    auto* startText =
        styledLabel(tr("No pupils are registered yet. Start in Setup: your school's name, address and telephone, "
                       "then your classes, streams and subjects (the sample class \"Standard VII\" is there to "
                       "change). Then register your pupils."),
                    Theme::Style::BodyText);
    startText->setWordWrap(true);
    startText->setAccessibleName(startText->text());
    startRow->addWidget(startText, 1);
    auto* openSetup = new QPushButton(tr("Open Setup"));
    openSetup->setAccessibleName(openSetup->text());
    openSetup->setCursor(Qt::PointingHandCursor);
    Theme::apply(openSetup, Theme::Style::PrimaryButton);
    connect(openSetup, &QPushButton::clicked, this, &DashboardScreen::setupRequested);
    startRow->addWidget(openSetup, 0, Qt::AlignVCenter);
    // Hidden explicitly, so showing the page does not reveal it; showFigures() decides once there
    // are figures to go by.
    m_start->hide();
    layout->addWidget(m_start);

    auto* stats = new QHBoxLayout;
    stats->setSpacing(16);
    // The zeros here and in the grade cards are placeholders, covered by the busy page until
    // showFigures() replaces them.
    m_registered = new StatCard(LineIcon::Shape::People, tr("Registered Pupils"), QStringLiteral("0"), Theme::accent());
    m_withMarks =
        new StatCard(LineIcon::Shape::Grading, tr("With Marks Entered"), QStringLiteral("0"), Theme::accentBright());
    stats->addWidget(m_registered, 1);
    stats->addWidget(m_withMarks, 1);
    layout->addLayout(stats);

    layout->addSpacing(4);
    layout->addWidget(styledLabel(tr("Grade Distribution"), Theme::Style::Heading));

    auto* grades = new QHBoxLayout;
    grades->setSpacing(12);
    for (const Band& band : kBands) {
        auto* card = new GradeCard(QLatin1String(band.letter), QLatin1String(band.label), 0, 0,
                                   Theme::gradeColor(QLatin1String(band.letter)));
        // Kept so that showFigures() can update the cards in place instead of building them again.
        m_gradeCards << card;
        grades->addWidget(card, 1);
    }
    layout->addLayout(grades, 1);

    auto* missing = new QHBoxLayout;
    m_missing = styledLabel(QString(), Theme::Style::BodyText);
    missing->addWidget(m_missing);
    m_showMissing = new QPushButton(tr("Show Missing Marks"));
    m_showMissing->setAccessibleName(m_showMissing->text());
    m_showMissing->setCursor(Qt::PointingHandCursor);
    connect(m_showMissing, &QPushButton::clicked, this, &DashboardScreen::missingMarksRequested);
    missing->addWidget(m_showMissing);
    missing->addStretch(1);
    layout->addLayout(missing);

    return page;
}

// Can be called again at any time to re-read everything. A profile that cannot be read gives a
// notice but does not stop the figures from being read.
void DashboardScreen::loadStats()
{
    m_stack->setCurrentIndex(0);
    // The profile first: a restore brings another school's name as well as its pupils.
    try {
        showSchool(ProfileSaver::stored());
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The school's name could not be read"), error), Notice::Kind::Error);
    }
    // Counting a large school's marks takes longer than the window may wait, so the
    // figures are read on the reader's thread, starting from those shown.
    m_read->start(
        [this, figures = m_figures]() mutable -> BackgroundRead::Show {
            QString failure;
            try {
                figures.refresh();
            } catch (const std::exception& error) {
                // Shown as far as it was read.
                failure = FailureText::notice(tr("The figures could not be read"), error);
            }
            // The widgets are touched in this returned step, not in the read itself. m_figures is
            // replaced first because showFigures() reads from it, and the page is switched last so
            // that the old numbers do not appear briefly.
            return [this, figures, failure] {
                m_figures = figures;
                showFigures();
                m_stack->setCurrentIndex(1);
                if (!failure.isEmpty())
                    Notice::show(this, failure, Notice::Kind::Error);
                emit figuresShown();
            };
        },
        [this](const std::exception& error) {
            // The read handed nothing back, so m_figures is unchanged and the previous figures
            // return. figuresShown() is emitted here too, so a listener hears of the end of a
            // failed read.
            showFigures();
            m_stack->setCurrentIndex(1);
            Notice::show(this, FailureText::notice(tr("The figures could not be read"), error), Notice::Kind::Error);
            emit figuresShown();
        });
}

bool DashboardScreen::isLoading() const { return m_read->isRunning(); }

void DashboardScreen::showFigures()
{
    m_registered->setValue(QString::number(m_figures.registered));
    m_withMarks->setValue(QString::number(m_figures.withMarks));
    // Each card gets its own count along with the number of registered pupils, not the number with
    // marks: 12 pupils in a band of 40 registered arrive as 12 and 40.
    for (GradeCard* card : m_gradeCards)
        card->setFigures(m_figures.countFor(card->letter()), m_figures.registered);
    const int missing = m_figures.missingMarks;
    // Zero has its own sentence. Otherwise the number passed to tr() replaces %n and selects the
    // plural form in a translation; untranslated, 3 reads "3 mark(s) still missing in the current
    // exams".
    m_missing->setText(missing == 0 ? tr("No marks are missing in the current exams")
                                    : tr("%n mark(s) still missing in the current exams", "", missing));
    m_missing->setAccessibleName(m_missing->text());
    m_showMissing->setEnabled(missing > 0);
    // Decided afresh on every showing, so the card goes away after the first pupil is counted and
    // comes back if a restore brings records without pupils.
    m_start->setVisible(m_figures.registered == 0);
}
