/*
 * Every change of tab runs through showTab, reached from the strip's currentChanged signal, from
 * setCurrentTab and once from the constructor. It asks the content in view whether it may go,
 * deletes it and puts what makeTab builds in its place, so one content widget exists at a time.
 * Saving and leaving are passed on to that widget through the interfaces it may implement, found
 * by dynamic_cast. The position of a title in the strip doubles as the Tab value, which ties the
 * title table, the enum and makeTab together.
 */
#include "screens/setup/settings_screen.h"

#include "screens/setup/backup_tab.h"
#include "screens/setup/classes_tab.h"
#include "screens/setup/profile_tab.h"
#include "screens/setup/remarks_tab.h"
#include "screens/setup/streams_tab.h"
#include "screens/setup/subjects_tab.h"
#include "ui/theme.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>
#include <iterator>

namespace {
const char* const kTabTitles[] = {
    QT_TRANSLATE_NOOP("SettingsScreen", "School Profile"), QT_TRANSLATE_NOOP("SettingsScreen", "Classes"),
    QT_TRANSLATE_NOOP("SettingsScreen", "Streams"),        QT_TRANSLATE_NOOP("SettingsScreen", "Subjects"),
    QT_TRANSLATE_NOOP("SettingsScreen", "Backup & Email"), QT_TRANSLATE_NOOP("SettingsScreen", "Promote Pupils"),
    QT_TRANSLATE_NOOP("SettingsScreen", "Remarks"),        QT_TRANSLATE_NOOP("SettingsScreen", "Year")};
// Only the number of titles is checked here, not their order. A title's position is the index that
// makeTab receives: "Remarks" stands at 6, which is kRemarks, so a new tab needs the same place in
// both lists.
static_assert(std::size(kTabTitles) == SettingsScreen::kTabCount);
}  // namespace

QWidget* SettingsScreen::makeTab(int index)
{
    switch (index) {
    case kClasses:
        return new ClassesTab;
    case kStreams:
        return new StreamsTab;
    case kSubjects:
        return new SubjectsTab;
    case kBackup:
        return new BackupTab;
    case kPromotion:
        // Calling an empty std::function throws, so a plain widget stands in when no maker was
        // handed over.
        return m_promotionTab ? m_promotionTab(this) : new QWidget;
    case kRemarks:
        return new RemarksTab;
    case kYear:
        return m_yearTab ? m_yearTab(this) : new QWidget;
    // kProfile has no case of its own and lands here, as would a Tab value added without a case.
    default:
        return new ProfileTab;
    }
}

SettingsScreen::SettingsScreen(TabMaker promotionTab, TabMaker yearTab, QWidget* parent)
    : QWidget(parent), m_promotionTab(std::move(promotionTab)), m_yearTab(std::move(yearTab))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // The shell's title bar names the section; the tabs sit right under it.
    m_tabs = new QTabBar;
    m_tabs->setAccessibleName(tr("Setup tabs"));
    m_tabs->setUsesScrollButtons(true);
    m_tabs->setExpanding(false);
    m_tabs->setDrawBase(false);
    m_tabs->setElideMode(Qt::ElideNone);
    for (const char* title : kTabTitles) {
        // "&" marks a shortcut letter in a tab title, so a real ampersand is doubled.
        const QString text = tr(title);
        const int index = m_tabs->addTab(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
        // Accessible names take the text as translated: "Backup & Email" here, while the strip was
        // given "Backup && Email".
        m_tabs->setAccessibleTabName(index, text);
    }
    Theme::apply(m_tabs, Theme::Style::AccentTabs);
    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("tabStrip"));
    Theme::apply(strip, Theme::Style::AccentBar);
    auto* stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(12, 0, 12, 0);
    stripLayout->addWidget(m_tabs);
    layout->addWidget(strip);

    m_contentLayout = new QVBoxLayout;
    m_contentLayout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(m_contentLayout, 1);

    // Connected only now because QTabBar makes the first tab added the current one and signals it,
    // which would call showTab before m_contentLayout exists. That signal went unheard, so the
    // first tab is shown by hand.
    connect(m_tabs, &QTabBar::currentChanged, this, &SettingsScreen::showTab);
    showTab(0);
}

bool SettingsScreen::saveInView()
{
    // The cast gives null both for a tab without a form and for no content at all, and the answer
    // is then false.
    auto* form = dynamic_cast<SavesInView*>(m_content);
    return form && form->saveInView();
}

bool SettingsScreen::mayLeave()
{
    auto* guarded = dynamic_cast<AsksBeforeLeaving*>(m_content);
    // Content that does not implement AsksBeforeLeaving may always be left.
    return !guarded || guarded->mayLeave();
}

int SettingsScreen::currentTab() const { return m_tabs->currentIndex(); }

void SettingsScreen::setCurrentTab(int index)
{
    // QTabBar emits nothing when set to the index it already has, so choosing the tab in view
    // again calls showTab directly to rebuild it.
    if (index == m_tabs->currentIndex())
        showTab(index);
    else
        m_tabs->setCurrentIndex(index);
}

void SettingsScreen::showTab(int index)
{
    // QTabBar reports -1 when it has no current tab.
    if (index < 0)
        return;
    // This must come before the delete below, while the edits still exist. On a click from Remarks
    // (6) to Year (7) the strip already stands at 7 here, but m_shown is still 6.
    if (m_content && !mayLeave()) {
        // The tab keeps its edits, and the strip shows it chosen again.
        const QSignalBlocker blocker(m_tabs);
        // With signals blocked, going back to the old index does not enter showTab a second time
        // and ask again.
        m_tabs->setCurrentIndex(m_shown);
        return;
    }
    // Set only once the old tab may go, so that a refusal still finds the index to return to.
    m_shown = index;
    // The tab that leaves the view is gone at once, so nothing of it outlives the view.
    delete m_content;
    // The tabs built without a parent get one from addWidget, so the screen then owns them.
    m_content = makeTab(index);
    m_contentLayout->addWidget(m_content);
}
