/*
 * Shows one class's results for its current exam, a closed exam, or a term's or year's result, and
 * saves, prints or exports them. A choice of class or exam goes through load, which reads into a
 * copy of the state off the window's thread; the closure it returns moves that copy into m_state
 * and calls showState to fill the selectors and the body. The class documents are drawn from the
 * same m_state as the preview, while saving all classes reads states of its own. The selection is
 * held in m_state.selectedClassId and in at most one of m_examId and m_result; with neither set,
 * the current exam is meant.
 */
#include "screens/report/report_screen.h"

#include "calendar/exam_texts.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "platform/count_text.h"
#include "reports/class_summary_document.h"
#include "reports/report_cards_document.h"
#include "reports/report_documents.h"
#include "reports/school_export.h"
#include "reports/term_report.h"
#include "screens/report/card_preview.h"
#include "screens/report/report_preview.h"
#include "screens/shared/background_read.h"
#include "screens/shared/printed_document.h"
#include "spreadsheets/results_export.h"
#include "store/failure_text.h"
#include "terms/term_exams_reader.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/print_dialog.h"
#include "ui/progress_run.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>
#include <set>
#include <QCoreApplication>

namespace {
// Page indices of m_pages, so they must keep the order in which the constructor adds the loading,
// empty and shown pages.
enum Page { LoadingPage, EmptyPage, ShownPage };
// Page indices of m_body. The constructor adds the first two; showBody adds the card preview on
// first use, which must then be the third widget for CardBody (2) to reach it.
enum Body { PreviewBody, EmptyClassBody, CardBody };

// "Could not save Standard_VII_Results_2026.pdf in /media/usb: <reason>".
QString savingFailed(const QString& path, const QString& reason)
{
    const QFileInfo file(path);
    // A free function has no tr(), so the class's translation context is named. The texts go into
    // one arg call, which fills all places in a single pass: a file named "Results %3.pdf" keeps
    // its %3 instead of having the reason put there.
    return QCoreApplication::translate("ReportScreen", "Could not save %1 in %2: %3")
        .arg(file.fileName(), QDir::toNativeSeparators(file.absolutePath()), reason);
}

// A document action: its icon with its name beside it, the name also what a screen
// reader reads.
QToolButton* documentButton(QWidget* parent, const QIcon& icon, const QString& label, const QString& tooltip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(20, 20));
    button->setText(label);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setToolTip(tooltip);
    button->setAccessibleName(label);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    Theme::apply(button, Theme::Style::ToolButton);
    return button;
}

// A view switch's icon: in the accent colour, white while the switch is on (on the
// accent's fill).
QIcon switchIcon(LineIcon::Shape shape)
{
    QIcon icon;
    // QIcon picks the Off or On pixmap by the button's checked state, so showView only has to set
    // that state.
    icon.addPixmap(LineIcon::pixmap(shape, Theme::accent(), 18), QIcon::Normal, QIcon::Off);
    icon.addPixmap(LineIcon::pixmap(shape, Theme::onAccent(), 18), QIcon::Normal, QIcon::On);
    return icon;
}

QPushButton* labelledButton(QWidget* parent, const QIcon& icon, const QString& text)
{
    auto* button = new QPushButton(icon, text, parent);
    button->setAccessibleName(text);
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    Theme::apply(button, Theme::Style::PrimaryButton);
    return button;
}
}  // namespace

ReportScreen::ReportScreen(std::optional<qint64> chosenClassId, QWidget* parent) : QWidget(parent)
{
    // Set before load, which hands the reader a copy of m_state: the class to read travels in that
    // copy.
    m_state.selectedClassId = chosenClassId;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_read = new BackgroundRead(this);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    auto* loading = new QWidget(m_pages);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* busy = new BusyIndicator(loading);
    busy->setAccessibleName(tr("Loading"));
    loadingLayout->addWidget(busy, 0, Qt::AlignCenter);
    m_pages->addWidget(loading);
    m_pages->addWidget(buildEmptyMessage());

    auto* shown = new QWidget(m_pages);
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    shownLayout->setSpacing(0);
    shownLayout->addWidget(buildToolbar());
    m_body = new QStackedWidget(shown);
    auto* scroll = new QScrollArea(m_body);
    // The preview's table is as tall as all its rows and hides its own vertical bar, so scrolling
    // down is left to this area. Being resizable, the area gives the preview its own width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_preview = new ReportPreview(scroll);
    scroll->setWidget(m_preview);
    m_body->addWidget(scroll);
    m_body->addWidget(buildEmptyMessage());
    shownLayout->addWidget(m_body, 1);
    m_pages->addWidget(shown);

    // Comes last: load switches m_pages at once, and its closure fills the selectors, the preview
    // and the body built above.
    load();
}

// Makes a new box at each call, because a widget can stand in one place only: one is the page for
// a school without pupils, the other the body for a class without pupils, under the toolbar so
// that another class can still be chosen. The parent given here is provisional; the stack takes
// the box over in addWidget.
QWidget* ReportScreen::buildEmptyMessage()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setPixmap(LineIcon::icon(LineIcon::Shape::PrinterOff, Theme::disabledFill(), 80).pixmap(80, 80));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* title = new QLabel(tr("No data to report"), box);
    title->setAccessibleName(title->text());
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    Theme::apply(title, Theme::Style::Hint);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* hint = new QLabel(tr("Register pupils and enter marks first"), box);
    hint->setAccessibleName(hint->text());
    Theme::apply(hint, Theme::Style::Hint);
    hint->setAlignment(Qt::AlignCenter);
    layout->addWidget(hint);
    layout->addStretch(1);
    return box;
}

QWidget* ReportScreen::buildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("reportToolbar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(bar, Theme::Style::ToolBar);
    auto* rows = new QVBoxLayout(bar);
    rows->setContentsMargins(16, 8, 16, 8);
    rows->setSpacing(8);

    // First row: what is shown (class, exam, pupils) and the whole-class exports.
    auto* choices = new QHBoxLayout;
    choices->setSpacing(6);
    // Holds both selectors with their labels, so that fillClassSelector can hide them together
    // when there is no class.
    m_selectorBox = new QWidget(bar);
    auto* selectorLayout = new QHBoxLayout(m_selectorBox);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    selectorLayout->setSpacing(6);
    auto* selectorLabel = new QLabel(tr("Class"), m_selectorBox);
    m_classSelector = new QComboBox(m_selectorBox);
    m_classSelector->setAccessibleName(tr("Class"));
    m_classSelector->setMinimumWidth(180);
    m_classSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectorLabel->setBuddy(m_classSelector);
    selectorLayout->addWidget(selectorLabel);
    selectorLayout->addWidget(m_classSelector);
    // This signal also comes when code changes the index, as clearing and refilling do, not only
    // when the user chooses. The fill methods therefore raise m_fillingSelector, and chooseClass
    // and chooseExam return while it is up; without it each refill would start another load.
    connect(m_classSelector, &QComboBox::currentIndexChanged, this, &ReportScreen::chooseClass);
    auto* examLabel = new QLabel(tr("Exam"), m_selectorBox);
    m_examSelector = new QComboBox(m_selectorBox);
    m_examSelector->setAccessibleName(tr("Exam"));
    m_examSelector->setMinimumWidth(260);
    // Wide enough for "Current exam: END OF TERM EXAMINATION - Term 3 - 2026", and no
    // wider than leaves the first row its room in a window 1200 pixels wide.
    m_examSelector->setMaximumWidth(420);
    m_examSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    examLabel->setBuddy(m_examSelector);
    selectorLayout->addSpacing(12);
    selectorLayout->addWidget(examLabel);
    selectorLayout->addWidget(m_examSelector);
    connect(m_examSelector, &QComboBox::currentIndexChanged, this, &ReportScreen::chooseExam);
    choices->addWidget(m_selectorBox);
    choices->addSpacing(12);
    m_pupilCount = new QLabel(bar);
    Theme::apply(m_pupilCount, Theme::Style::Hint);
    choices->addWidget(m_pupilCount);
    choices->addStretch(1);
    auto* exportButton = new QPushButton(tr("Export…"), bar);
    exportButton->setAccessibleName(exportButton->text());
    exportButton->setToolTip(tr("Save the results table as a spreadsheet (.xlsx or .csv)"));
    exportButton->setCursor(Qt::PointingHandCursor);
    connect(exportButton, &QPushButton::clicked, this, &ReportScreen::exportResults);
    choices->addWidget(exportButton);
    QPushButton* all = labelledButton(bar, LineIcon::icon(LineIcon::Shape::PdfDocument, Theme::onAccent(), 18),
                                      tr("Save All Classes…"));
    all->setToolTip(tr("Both documents of every class, into a folder"));
    connect(all, &QPushButton::clicked, this, &ReportScreen::saveAllClasses);
    choices->addWidget(all);
    rows->addLayout(choices);

    // Second row: which preview, and the four actions on the chosen class's documents.
    auto* actions = new QHBoxLayout;
    actions->setSpacing(6);
    m_summaryView = new QPushButton(tr("Class Summary"), bar);
    m_cardView = new QPushButton(tr("Report Cards"), bar);
    m_summaryView->setToolTip(tr("Preview the class summary"));
    m_cardView->setToolTip(tr("Preview the report card of a pupil"));
    m_summaryView->setIcon(switchIcon(LineIcon::Shape::DocumentPage));
    m_cardView->setIcon(switchIcon(LineIcon::Shape::MembershipCard));
    for (QPushButton* button : {m_summaryView, m_cardView}) {
        button->setAccessibleName(button->text());
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setIconSize(QSize(18, 18));
        Theme::apply(button, Theme::Style::ToggleButton);
    }
    // Only marks the button. The switches are connected through clicked, which setChecked does not
    // emit, so neither this call nor those in showView run showView again.
    m_summaryView->setChecked(true);
    auto* views = new QHBoxLayout;
    views->setSpacing(0);
    views->addWidget(m_summaryView);
    views->addWidget(m_cardView);
    actions->addLayout(views);
    connect(m_summaryView, &QPushButton::clicked, this, [this] { showView(View::Summary); });
    connect(m_cardView, &QPushButton::clicked, this, [this] { showView(View::Card); });
    actions->addStretch(1);

    const QColor iconColor = Theme::accent();
    // One entry per document button. The member function pointer lets the loop below make and
    // connect them all alike, so a further action needs only another entry.
    struct Action {
        QIcon icon;
        QString label;
        QString tooltip;
        void (ReportScreen::*run)();
    };
    const Action documentActions[] = {
        {LineIcon::icon(LineIcon::Shape::PdfDocument, iconColor, 20), tr("Save Class Summary PDF"),
         tr("Save the class summary as a PDF file"), &ReportScreen::savePdf},
        {LineIcon::icon(LineIcon::Shape::Printer, iconColor, 20), tr("Print Class Summary"),
         tr("Print the class summary"), &ReportScreen::printReport},
        {LineIcon::icon(LineIcon::Shape::DocumentPage, iconColor, 20), tr("Save Report Cards PDF"),
         tr("Save every pupil's report card as one PDF file"), &ReportScreen::saveReportCardsPdf},
        {LineIcon::icon(LineIcon::Shape::MembershipCard, iconColor, 20), tr("Print Report Cards"),
         tr("Print every pupil's report card"), &ReportScreen::printReportCards},
    };
    for (const Action& action : documentActions) {
        QToolButton* button = documentButton(bar, action.icon, action.label, action.tooltip);
        connect(button, &QToolButton::clicked, this, action.run);
        actions->addWidget(button);
    }
    rows->addLayout(actions);
    return bar;
}

// Reads the chosen class and exam again and shows the result. The first function does the reading
// and works on its own copies, captured by value and mutable, so the state on screen is not
// touched meanwhile. It returns a second closure that holds everything read and is the only part
// that changes members and widgets. The last function handles a read that gave no closure.
void ReportScreen::load()
{
    // While this is set, showView only notes the wanted view; showState applies it when the read
    // is over. Both ways out below clear it before they call showState.
    m_loading = true;
    m_pages->setCurrentIndex(LoadingPage);
    // The school's pupils, the class's marks and progress take longer than the window
    // may wait at 50,000 pupils: they are read on the reader's thread, into a copy of
    // the state that replaces the shown one when it is read.
    m_read->start(
        [this, state = m_state, examId = m_examId, result = m_result]() mutable -> BackgroundRead::Show {
            QString failure;
            std::vector<ClosedExam> exams;
            std::vector<SchoolClass> classes;
            bool read = false;  // the school was read: its classes replace those shown
            QString heading;
            QString year;
            qint64 term = 0;
            std::map<QString, std::vector<qint64>> resultTerms;
            std::set<QString> yearsWithResult;
            try {
                state.load();
                // Every class to choose from, before a closed exam narrows the state to its own.
                classes = state.classes;
                read = true;
                // Heading, year and term are taken here, while the state still holds the current
                // exam. Loading a closed exam or a result below changes the state, yet
                // fillExamSelector needs these to label and place the current exam whichever one
                // is shown.
                heading = state.selectedClassId ? state.examHeader() : QString();
                year = state.classYear();
                for (const SchoolClass& schoolClass : state.classes) {
                    if (schoolClass.id == state.selectedClassId)
                        term = schoolClass.exam_term;
                }
                exams = state.selectedClassId ? ExamService::closedExams(*state.selectedClassId)
                                              : std::vector<ClosedExam>{};
                // The wanted exam must be among this class's closed exams. If it is not, or if
                // loadExam cannot load it, the id is dropped and the state stays with the current
                // exam; the cleared id goes back to m_examId, so the selector agrees with what is
                // shown.
                const bool known = std::any_of(exams.cbegin(), exams.cend(),
                                               [&](const ClosedExam& exam) { return examId == exam.id; });
                if (!known)
                    examId.reset();
                if (examId && !state.loadExam(*examId))
                    examId.reset();
                // Comes after the exam because a term's or year's result replaces the whole state.
                readResults(state, result, resultTerms, yearsWithResult);
            } catch (const std::exception& error) {
                // The screen shows what was read before the failure.
                failure = FailureText::notice(tr("The results could not be read"), error);
            }
            // Made outside the try, from whatever the state holds by then, so that after a failure
            // too the rows belong to the state they are shown with.
            std::vector<QStringList> rows = ReportPreview::printedRows(state);
            return [this, state = std::move(state), examId, exams = std::move(exams), classes = std::move(classes),
                    read, heading, year, term, result, resultTerms = std::move(resultTerms),
                    yearsWithResult = std::move(yearsWithResult), rows = std::move(rows), failure]() mutable {
                // State and rows are replaced together: the preview takes its columns from the
                // state and indexes each row by them, so rows from another state could be too
                // short.
                m_state = std::move(state);
                m_rows = std::move(rows);
                // If the school could not be read, the former classes, closed exams and current
                // heading stay, so the selectors keep those entries. The result maps below are
                // replaced in either case and are empty when the failure came before readResults.
                if (read) {
                    m_classes = std::move(classes);
                    m_currentHeading = heading;
                    m_currentYear = year;
                    m_currentTerm = term;
                    m_exams = std::move(exams);
                }
                m_result = result;
                m_resultTerms = std::move(resultTerms);
                m_yearsWithResult = std::move(yearsWithResult);
                // Possibly reset by the read, as m_result may be, in which case the selector falls
                // back to the current exam.
                m_examId = examId;
                if (!failure.isEmpty())
                    Notice::show(this, failure, Notice::Kind::Error);
                m_loading = false;
                showState();
            };
        },
        [this](const std::exception& error) {
            // Nothing was handed over here, so m_state and m_rows are still those from before, and
            // showState brings them back in place of the loading page.
            Notice::show(this, FailureText::notice(tr("The results could not be read"), error), Notice::Kind::Error);
            m_loading = false;
            showState();
        });
}

// Lists the terms and years for which the class has a result and, when one is chosen, replaces the
// state with it. It works on its arguments alone, because load calls it on the reader's thread.
// With no class selected the lists stay empty and the chosen result is left as it is.
void ReportScreen::readResults(ReportState& state, std::optional<ResultChoice>& result,
                               std::map<QString, std::vector<qint64>>& resultTerms, std::set<QString>& yearsWithResult)
{
    resultTerms.clear();
    yearsWithResult.clear();
    if (!state.selectedClassId)
        return;
    const qint64 classId = *state.selectedClassId;
    // Taken by plain reference so that the terms can be moved out; the year's own text is still
    // needed as the key.
    for (TermExamsReader::YearTerms& year : TermExamsReader::yearsAndTerms(classId)) {
        if (year.hasYearResult)
            yearsWithResult.insert(year.year);
        resultTerms[year.year] = std::move(year.terms);
    }
    if (!result)
        return;
    const auto terms = resultTerms.find(result->year);
    // The year must be listed, and then either the term is among its terms or, with no term given,
    // the year itself has a result. With terms 1 and 2 listed for 2026, the choice of 2026 and
    // term 3 counts as unknown and is dropped below.
    const bool known = terms != resultTerms.end() && (result->term || yearsWithResult.count(result->year)) &&
                       (!result->term || std::count(terms->second.begin(), terms->second.end(), *result->term));
    std::optional<ReportState> read;
    if (known)
        read = result->term ? TermReport::ofTerm(classId, result->year, *result->term)
                            : TermReport::ofYear(classId, result->year);
    // The new state takes the place of the class's own entirely, including selectedClassId and
    // schoolPupilCount, which showState and fillClassSelector read afterwards. If no result could
    // be made, the state stays as it was and the choice is cleared.
    if (read)
        state = std::move(*read);
    else
        result.reset();
}

// Brings the widgets in line with m_state after a read. The page is switched last, so the loading
// page stays until selectors, preview and body are filled. For a class without pupils the preview
// is not rebuilt; showBody covers it with the empty message.
void ReportScreen::showState()
{
    // With no pupil in the whole school there is nothing to choose or show.
    if (m_state.schoolPupilCount == 0) {
        m_pages->setCurrentIndex(EmptyPage);
        return;
    }
    fillClassSelector();
    m_pupilCount->setText(CountText::pupils(qint64(m_state.pupils.size())));
    m_pupilCount->setAccessibleName(m_pupilCount->text());
    if (!m_state.pupils.empty())
        m_preview->buildPreview(m_state, m_rows);
    showBody();
    m_pages->setCurrentIndex(ShownPage);
}

// Sets both buttons itself, because a click on the switch that is already on would turn it off and
// leave neither checked.
void ReportScreen::showView(View view)
{
    m_view = view;
    m_summaryView->setChecked(view == View::Summary);
    m_cardView->setChecked(view == View::Card);
    if (!m_loading && m_state.schoolPupilCount > 0)
        showBody();
}

// Chooses what stands under the toolbar: the message for a class without pupils whichever view is
// on, else the summary or the card.
void ReportScreen::showBody()
{
    if (m_state.pupils.empty()) {
        m_body->setCurrentIndex(EmptyClassBody);
        return;
    }
    if (m_view == View::Summary) {
        m_body->setCurrentIndex(PreviewBody);
        return;
    }
    // The card preview is made only when first asked for, so a visit that stays with the summary
    // never builds its printer and page view.
    if (!m_cards) {
        m_cards = new CardPreview(m_body);
        m_body->addWidget(m_cards);  // CardBody
    }
    m_body->setCurrentIndex(CardBody);
    // The card preview keeps a pointer to m_state, not a copy. Reads assign into the same member,
    // so the pointer stays valid, but the pupil list is filled only by this call and must be
    // refreshed after each read while the card is shown.
    m_cards->showState(m_state);
}

// Fills the selector from m_classes, not from m_state.classes, which a closed exam or a result may
// have narrowed. A class without an id gets empty data, which chooseClass ignores.
void ReportScreen::fillClassSelector()
{
    m_fillingSelector = true;
    m_classSelector->clear();
    for (const SchoolClass& schoolClass : m_classes) {
        m_classSelector->addItem(schoolClass.name, schoolClass.id ? QVariant(*schoolClass.id) : QVariant());
        if (schoolClass.id && schoolClass.id == m_state.selectedClassId)
            m_classSelector->setCurrentIndex(m_classSelector->count() - 1);
    }
    // Lowered before fillExamSelector, which raises and lowers the flag for itself.
    m_fillingSelector = false;
    m_selectorBox->setVisible(!m_classes.empty());
    fillExamSelector();
}

// Rebuilds the exam list from the newest entry down. What an entry stands for is told by its data:
// empty for the current exam, a number for a closed exam's id, and a text of year, line break and
// term for a result, such as "2026\n3" for term 3 or "2026\n" for the whole year. chooseExam reads
// the same three forms, so the two must change together.
void ReportScreen::fillExamSelector()
{
    m_fillingSelector = true;
    m_examSelector->clear();
    // The current exam by its heading, as the preview and the documents name it.
    const QString current =
        m_currentHeading.isEmpty() ? tr("Current exam") : tr("Current exam: %1").arg(m_currentHeading);
    // Each result goes above the newest exam of its term (and the year's above its
    // newest term); a result whose exams carry no term of their own goes last.
    std::set<QString> yearsShown;
    // These two sets make each result appear once, though addResultsBefore runs for every exam and
    // again for every year.
    std::set<std::pair<QString, qint64>> termsShown;
    auto addResult = [&](const ResultChoice& choice) {
        const QString text = choice.term
                                 ? tr("Term result: %1 - %2").arg(ExamTexts::termText(*choice.term), choice.year)
                                 : tr("Year result: %1").arg(choice.year);
        m_examSelector->addItem(text, QVariant(choice.year + QLatin1Char('\n') +
                                               (choice.term ? QString::number(*choice.term) : QString())));
        if (m_result == choice)
            m_examSelector->setCurrentIndex(m_examSelector->count() - 1);
    };
    // Adds the results that belong above an exam of this year and term. With terms 1 and 2 in 2026
    // and a current exam in term 2, the first call adds the year's result and term 2; a closed
    // exam of term 1 later finds those already shown and adds term 1 only.
    auto addResultsBefore = [&](const QString& year, qint64 term) {
        const auto terms = m_resultTerms.find(year);
        if (terms == m_resultTerms.end())
            return;
        // A year made from one exam has no result until the class has sat it.
        if (yearsShown.insert(year).second && m_yearsWithResult.count(year))
            addResult({year, std::nullopt});
        // The term is compared before the insert, so a term passed over here is not marked as
        // shown and a later call can still add it.
        for (auto each = terms->second.rbegin(); each != terms->second.rend(); ++each) {
            // The terms of the year from the last down to this exam's.
            if (*each >= term && termsShown.insert({year, *each}).second)
                addResult({year, *each});
        }
    };
    addResultsBefore(m_currentYear, m_currentTerm);
    m_examSelector->addItem(current, QVariant());
    // An explicit choice is needed: a combo box makes the first item added to it current by
    // itself, and that may be a result placed above this one.
    if (!m_examId && !m_result)
        m_examSelector->setCurrentIndex(m_examSelector->count() - 1);
    for (const ClosedExam& exam : m_exams) {
        addResultsBefore(exam.year, exam.term);
        m_examSelector->addItem(ExamTexts::label(exam), QVariant(exam.id));
        if (m_examId == exam.id)
            m_examSelector->setCurrentIndex(m_examSelector->count() - 1);
    }
    // With term 0 the comparison lets every listed term of 0 or more through, so whatever no exam
    // has brought up yet is added at the end.
    for (const auto& [year, terms] : m_resultTerms)
        addResultsBefore(year, 0);
    m_fillingSelector = false;
}

// Turns the chosen item's data back into m_examId or m_result and reads again. Both are cleared
// first, so at most one is set, and an item with empty data, the current exam, leaves both clear.
void ReportScreen::chooseExam(int index)
{
    if (m_fillingSelector || index < 0)
        return;
    const QVariant id = m_examSelector->itemData(index);
    m_examId.reset();
    m_result.reset();
    // The data's type tells a result from a closed exam, so the year text must stay a string even
    // though it may look like a number. "2026\n3" splits into the year and term 3; an empty second
    // part gives no term, which means the year's result.
    if (id.typeId() == QMetaType::QString) {
        const QStringList parts = id.toString().split(QLatin1Char('\n'));
        m_result = ResultChoice{parts.value(0),
                                parts.value(1).isEmpty() ? std::nullopt : std::optional(parts.value(1).toLongLong())};
    } else if (id.isValid()) {
        m_examId = id.toLongLong();
    }
    load();
}

void ReportScreen::chooseClass(int index)
{
    if (m_fillingSelector || index < 0)
        return;
    const QVariant id = m_classSelector->itemData(index);
    if (!id.isValid())
        return;
    // Written into the shown state because load copies the class from there; the rest of m_state
    // still belongs to the former class until the read ends.
    m_state.selectedClassId = id.toLongLong();
    m_examId.reset();  // another class: its current exam first
    m_result.reset();
    emit classChosen(*m_state.selectedClassId);
    load();
}

// Guards the actions on the shown class: without a pupil who has marks there is nothing to put in
// a document, so the user is told and the caller stops.
bool ReportScreen::checkReportedPupils()
{
    if (m_state.hasReportedPupils())
        return true;
    Notice::show(this, tr("No pupil in this class has marks yet"), Notice::Kind::Warning);
    return false;
}

void ReportScreen::print(Document document)
{
    if (!checkReportedPupils())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // Set before the dialog, so that it opens with the document's own page layout and the user can
    // change it from there.
    printer.setPageLayout(document == Document::Summary ? ReportDocuments::summaryPageLayout()
                                                        : ReportDocuments::cardsPageLayout());
    if (!PrintDialog::exec(this, printer))
        return;
    // Drawn afresh on the printer's page layout, which is the one the user chose.
    const bool summary = document == Document::Summary;
    const DocumentResult drawn = PrintedDocument::result(
        printer, summary ? ClassSummaryDocument::draw(m_state, printer) : ReportCardsDocument::draw(m_state, printer));
    if (!drawn)
        Notice::show(this, PrintedDocument::failure(summary ? tr("The class summary") : tr("The report cards"), drawn),
                     Notice::Kind::Error);
}

void ReportScreen::save(Document document)
{
    if (!checkReportedPupils())
        return;
    const bool summary = document == Document::Summary;
    const QString path = FileDialog::saveFileName(
        this, summary ? tr("Save Class Summary PDF") : tr("Save Report Cards PDF"),
        summary ? m_state.summaryFileName() : m_state.cardsFileName(), FileDialog::pdfFilter());
    if (path.isEmpty())
        return;
    // Building and writing fail separately and are told apart for the user. The bytes are written
    // only once built reports success, so a document that failed to build does not touch a file
    // already at that path.
    DocumentResult built;
    const QByteArray bytes =
        summary ? ReportDocuments::generateClassSummaryPdf(m_state, ReportDocuments::summaryPageLayout(), &built)
                : ReportDocuments::generateReportCardsPdf(m_state, ReportDocuments::cardsPageLayout(), &built);
    if (!built) {
        Notice::show(
            this,
            (summary ? tr("The class summary could not be built: %1") : tr("The report cards could not be built: %1"))
                .arg(built.text()),
            Notice::Kind::Error);
        return;
    }
    const DocumentResult written = ReportDocuments::writeFile(path, bytes);
    if (!written) {
        Notice::show(this, savingFailed(path, written.text()), Notice::Kind::Error);
        return;
    }
    confirmSaved(summary ? tr("Save Class Summary PDF") : tr("Save Report Cards PDF"), path);
}

void ReportScreen::confirmSaved(const QString& title, const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString text = tr("Saved %1\nin %2").arg(file.fileName(), QDir::toNativeSeparators(folder));
    // The folder the file was written to, shown by the desktop's file manager.
    if (MessageBox::inform(this, title, text, tr("Open Folder")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void ReportScreen::exportResults()
{
    if (!checkReportedPupils() || !m_state.selectedClassId)
        return;
    QString suggested = m_state.summaryFileName();
    // Relies on summaryFileName ending in four characters of extension:
    // "Standard_VII_Results_2026.pdf" loses ".pdf" and is offered as
    // "Standard_VII_Results_2026.xlsx".
    suggested.chop(4);  // ".pdf"
    const QString path = FileDialog::saveFileName(this, tr("Export Results"), suggested + QStringLiteral(".xlsx"),
                                                  tr("Excel workbook (*.xlsx);;CSV file (*.csv)"));
    if (path.isEmpty())
        return;
    // The ending of the name decides the format, not the filter picked in the dialog, so a name
    // with any other ending is turned down before anything is written.
    if (!ResultsExport::formatFor(path)) {
        Notice::show(this, tr("Choose a file name ending in .xlsx or .csv"), Notice::Kind::Error);
        return;
    }
    QString error;
    try {
        // A term's or year's result is written from the state in memory. A closed exam is fetched
        // again by its id and may have gone since it was shown, and the current exam is written
        // from the class id alone. In each case an empty error text means success.
        if (m_state.combined) {
            error = ResultsExport::writeTable(ResultsExport::tableOf(m_state), path);
        } else if (m_state.closedExam) {
            const std::optional<ResultsExport::Table> table = ResultsExport::examTable(m_state.closedExam->id);
            error = table ? ResultsExport::writeTable(*table, path) : tr("the exam is gone");
        } else {
            error = ResultsExport::write(*m_state.selectedClassId, path);
        }
    } catch (const DatabaseError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!error.isEmpty())
        Notice::show(this, tr("Could not save the file: %1").arg(error), Notice::Kind::Error);
    else
        Notice::show(this, tr("Results exported"), Notice::Kind::Success);
}

void ReportScreen::printReport() { print(Document::Summary); }
void ReportScreen::savePdf() { save(Document::Summary); }
void ReportScreen::printReportCards() { print(Document::Cards); }
void ReportScreen::saveReportCardsPdf() { save(Document::Cards); }

void ReportScreen::saveAllClasses()
{
    const QString title = tr("Save All Classes");
    const QString folder = FileDialog::existingDirectory(this, tr("Save All Classes…"));
    if (folder.isEmpty())
        return;
    // Kept apart from m_state, so the class on screen is not changed. A closed exam chosen in the
    // selector has no part in this: only a term's or year's result is passed on.
    std::vector<ReportState> classes;
    try {
        // With a term's or the year's result chosen, that result of every class.
        classes = m_result ? TermReport::ofSchool(m_result->year, m_result->term) : SchoolExport::loadSchool();
    } catch (const std::exception&) {
        Notice::show(this, tr("The classes could not be read from the records"), Notice::Kind::Error);
        return;
    }
    // One class with marks is enough to go on; the check comes before the progress run, so a
    // school without marks gets a notice and no files.
    const bool anyMarks =
        std::any_of(classes.begin(), classes.end(), [](const ReportState& state) { return state.hasReportedPupils(); });
    if (!anyMarks) {
        Notice::show(this, tr("No pupil in any class has marks yet"), Notice::Kind::Warning);
        return;
    }

    // The work captures classes and folder by reference, so both must live until run returns with
    // the outcome. Progress counts classes, with the number of states as the total, and the cancel
    // flag is handed on to the export.
    const SchoolExport::Outcome outcome =
        ProgressRun::run(this, title, QCoreApplication::translate("ProgressRun", "Class %1 of %2"), int(classes.size()),
                         [&](const ProgressRun::Report& report, const std::atomic<bool>& cancel) {
                             return SchoolExport::run(
                                 classes, folder, SchoolExport::Documents{},
                                 [&](const SchoolExport::Progress& step) { report(step.done); }, cancel);
                         });

    const QString where = QDir::toNativeSeparators(folder);
    const int count = int(outcome.written.size());
    const QString files = tr("%n file(s)", "", count);
    QString text;
    // An error is told ahead of a cancellation. Both texts still give the number of files, since
    // those written before the stop are listed in the outcome, and the folder can be opened in
    // every case.
    if (!outcome.error.isEmpty())
        text = tr("%1.\n\nStopped after %2 written to %3").arg(outcome.error, files, where);
    else if (outcome.cancelled)
        text = tr("Cancelled: %1 written to %2").arg(files, where);
    else
        text = tr("%1 written to %2").arg(files, where);
    if (MessageBox::inform(this, title, text, tr("Open Folder")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
