#include "screens/report/report_screen.h"

#include "models/database_error.h"
#include "platform/count_text.h"
#include "reports/class_summary_document.h"
#include "reports/report_cards_document.h"
#include "reports/report_documents.h"
#include "reports/school_export.h"
#include "results/exam_service.h"
#include "results/exam_texts.h"
#include "screens/report/report_preview.h"
#include "spreadsheets/results_export.h"
#include "store/failure_text.h"
#include "ui/busy_indicator.h"
#include "ui/file_dialog.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/print_dialog.h"
#include "ui/progress_run.h"
#include "ui/theme.h"

#include <QComboBox>
#include <algorithm>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <atomic>

namespace {
enum Page { LoadingPage, EmptyPage, ShownPage };
enum Body { PreviewBody, EmptyClassBody };

const QString kPdfFilter = QStringLiteral("PDF document (*.pdf)");

QToolButton* iconButton(QWidget* parent, const QIcon& icon, const QString& tooltip)
{
    auto* button = new QToolButton(parent);
    button->setIcon(icon);
    button->setIconSize(QSize(22, 22));
    button->setToolTip(tooltip);
    button->setAccessibleName(tooltip);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* labelledButton(QWidget* parent, const QIcon& icon, const QString& text)
{
    auto* button = new QPushButton(icon, text, parent);
    button->setAccessibleName(text);
    button->setIconSize(QSize(18, 18));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    return button;
}
}  // namespace

ReportScreen::ReportScreen(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(this);
    layout->addWidget(m_pages);

    auto* loading = new QWidget(m_pages);
    auto* loadingLayout = new QVBoxLayout(loading);
    auto* busy = new BusyIndicator(loading);
    busy->setAccessibleName(QStringLiteral("Loading"));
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
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_preview = new ReportPreview(scroll);
    scroll->setWidget(m_preview);
    m_body->addWidget(scroll);
    m_body->addWidget(buildEmptyMessage());
    shownLayout->addWidget(m_body, 1);
    m_pages->addWidget(shown);

    load();
}

QWidget* ReportScreen::buildEmptyMessage()
{
    auto* box = new QWidget(this);
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    auto* icon = new QLabel(box);
    icon->setPixmap(LineIcon::icon(LineIcon::Shape::PrinterOff, QColor(0xB0, 0xB7, 0xC3), 80).pixmap(80, 80));
    icon->setAlignment(Qt::AlignCenter);
    layout->addWidget(icon);
    auto* title = new QLabel(QStringLiteral("No data to report"), box);
    title->setAccessibleName(title->text());
    QFont titleFont = title->font();
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    title->setFont(titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* hint = new QLabel(QStringLiteral("Register pupils and enter marks first"), box);
    hint->setAccessibleName(hint->text());
    hint->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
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
    bar->setStyleSheet(QStringLiteral("QWidget#reportToolbar { background: white; border-bottom: 1px solid #DDE3EA; }"));
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 8);
    layout->setSpacing(6);

    m_selectorBox = new QWidget(bar);
    auto* selectorLayout = new QHBoxLayout(m_selectorBox);
    selectorLayout->setContentsMargins(0, 0, 0, 0);
    auto* selectorLabel = new QLabel(QStringLiteral("Class"), m_selectorBox);
    m_classSelector = new QComboBox(m_selectorBox);
    m_classSelector->setAccessibleName(QStringLiteral("Class"));
    m_classSelector->setMinimumWidth(180);
    selectorLabel->setBuddy(m_classSelector);
    selectorLayout->addWidget(selectorLabel);
    selectorLayout->addWidget(m_classSelector);
    connect(m_classSelector, &QComboBox::currentIndexChanged, this, &ReportScreen::chooseClass);
    auto* examLabel = new QLabel(QStringLiteral("Exam"), m_selectorBox);
    m_examSelector = new QComboBox(m_selectorBox);
    m_examSelector->setAccessibleName(QStringLiteral("Exam"));
    m_examSelector->setMinimumWidth(260);
    examLabel->setBuddy(m_examSelector);
    selectorLayout->addSpacing(12);
    selectorLayout->addWidget(examLabel);
    selectorLayout->addWidget(m_examSelector);
    connect(m_examSelector, &QComboBox::currentIndexChanged, this, &ReportScreen::chooseExam);
    layout->addWidget(m_selectorBox);
    layout->addStretch(1);

    m_pupilCount = new QLabel(bar);
    m_pupilCount->setStyleSheet(QStringLiteral("color: #4B5563; margin-right: 8px;"));
    layout->addWidget(m_pupilCount);

    const QColor iconColor = Theme::accent();
    struct Action {
        QIcon icon;
        QString tooltip;
        void (ReportScreen::*run)();
    };
    const Action actions[] = {
        {LineIcon::icon(LineIcon::Shape::PdfDocument, iconColor, 22), QStringLiteral("Save Class Summary PDF"),
         &ReportScreen::savePdf},
        {LineIcon::icon(LineIcon::Shape::Printer, iconColor, 22), QStringLiteral("Print Class Summary"),
         &ReportScreen::printReport},
        {LineIcon::icon(LineIcon::Shape::DocumentPage, iconColor, 22), QStringLiteral("Save Report Cards PDF"),
         &ReportScreen::saveReportCardsPdf},
        {LineIcon::icon(LineIcon::Shape::MembershipCard, iconColor, 22), QStringLiteral("Print Report Cards"),
         &ReportScreen::printReportCards},
    };
    for (const Action& action : actions) {
        QToolButton* button = iconButton(bar, action.icon, action.tooltip);
        connect(button, &QToolButton::clicked, this, action.run);
        layout->addWidget(button);
    }
    auto* exportButton = new QPushButton(QStringLiteral("Export…"), bar);
    exportButton->setAccessibleName(exportButton->text());
    exportButton->setToolTip(QStringLiteral("Save the results table as a spreadsheet (.xlsx or .csv)"));
    exportButton->setCursor(Qt::PointingHandCursor);
    connect(exportButton, &QPushButton::clicked, this, &ReportScreen::exportResults);
    layout->addWidget(exportButton);
    layout->addSpacing(8);
    QPushButton* summary =
        labelledButton(bar, LineIcon::icon(LineIcon::Shape::Printer, Qt::white, 18), QStringLiteral("Class Summary"));
    connect(summary, &QPushButton::clicked, this, &ReportScreen::printReport);
    layout->addWidget(summary);
    QPushButton* cards =
        labelledButton(bar, LineIcon::icon(LineIcon::Shape::MembershipCard, Qt::white, 18), QStringLiteral("Report Cards"));
    connect(cards, &QPushButton::clicked, this, &ReportScreen::printReportCards);
    layout->addWidget(cards);
    QPushButton* all = labelledButton(bar, LineIcon::icon(LineIcon::Shape::PdfDocument, Qt::white, 18),
                                      QStringLiteral("Save All Classes…"));
    connect(all, &QPushButton::clicked, this, &ReportScreen::saveAllClasses);
    layout->addWidget(all);
    return bar;
}

void ReportScreen::load()
{
    m_loading = true;
    m_pages->setCurrentIndex(LoadingPage);
    // The read runs on the next turn of the event loop, so the indicator is drawn first.
    QTimer::singleShot(0, this, &ReportScreen::finishLoad);
}

void ReportScreen::finishLoad()
{
    try {
        m_state.load();
        m_classes = m_state.classes;
        m_exams = m_state.selectedClassId ? ExamService::closedExams(*m_state.selectedClassId) : std::vector<ClosedExam>{};
        const bool known = std::any_of(m_exams.cbegin(), m_exams.cend(),
                                       [this](const ClosedExam& exam) { return m_examId == exam.id; });
        if (!known)
            m_examId.reset();
        if (m_examId && !m_state.loadExam(*m_examId))
            m_examId.reset();
    } catch (const std::exception& error) {
        // The screen shows what was read before the failure.
        Notice::show(this, FailureText::notice(QStringLiteral("The results could not be read"), error),
                     Notice::Kind::Error);
    }
    m_loading = false;
    showState();
}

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
    if (m_state.pupils.empty()) {
        m_body->setCurrentIndex(EmptyClassBody);
    } else {
        m_preview->buildPreview(m_state);
        m_body->setCurrentIndex(PreviewBody);
    }
    m_pages->setCurrentIndex(ShownPage);
}

void ReportScreen::fillClassSelector()
{
    m_fillingSelector = true;
    m_classSelector->clear();
    for (const SchoolClass& schoolClass : m_classes) {
        m_classSelector->addItem(schoolClass.name, schoolClass.id ? QVariant(*schoolClass.id) : QVariant());
        if (schoolClass.id && schoolClass.id == m_state.selectedClassId)
            m_classSelector->setCurrentIndex(m_classSelector->count() - 1);
    }
    m_fillingSelector = false;
    m_selectorBox->setVisible(!m_classes.empty());
    fillExamSelector();
}

void ReportScreen::fillExamSelector()
{
    m_fillingSelector = true;
    m_examSelector->clear();
    m_examSelector->addItem(QStringLiteral("Current exam"), QVariant());
    for (const ClosedExam& exam : m_exams) {
        m_examSelector->addItem(ExamTexts::label(exam), QVariant(exam.id));
        if (m_examId == exam.id)
            m_examSelector->setCurrentIndex(m_examSelector->count() - 1);
    }
    m_fillingSelector = false;
}

void ReportScreen::chooseExam(int index)
{
    if (m_fillingSelector || index < 0)
        return;
    const QVariant id = m_examSelector->itemData(index);
    m_examId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
    load();
}

void ReportScreen::chooseClass(int index)
{
    if (m_fillingSelector || index < 0)
        return;
    const QVariant id = m_classSelector->itemData(index);
    if (!id.isValid())
        return;
    m_state.selectedClassId = id.toLongLong();
    m_examId.reset();  // another class: its current exam first
    load();
}

bool ReportScreen::checkReportedPupils()
{
    if (m_state.hasReportedPupils())
        return true;
    Notice::show(this, QStringLiteral("No pupil in this class has marks yet"), Notice::Kind::Warning);
    return false;
}

void ReportScreen::print(Document document)
{
    if (!checkReportedPupils())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(document == Document::Summary ? ReportDocuments::summaryPageLayout()
                                                        : ReportDocuments::cardsPageLayout());
    if (!PrintDialog::exec(this, printer))
        return;
    // Drawn afresh on the printer's page layout, which is the one the user chose.
    const bool drawn = document == Document::Summary ? ClassSummaryDocument::draw(m_state, printer)
                                                     : ReportCardsDocument::draw(m_state, printer);
    if (!drawn)
        Notice::show(this, QStringLiteral("The document could not be printed"), Notice::Kind::Error);
}

void ReportScreen::save(Document document)
{
    if (!checkReportedPupils())
        return;
    const bool summary = document == Document::Summary;
    const QString path = FileDialog::saveFileName(
        this, summary ? QStringLiteral("Save Class Summary PDF") : QStringLiteral("Save Report Cards PDF"),
        summary ? m_state.summaryFileName() : m_state.cardsFileName(), kPdfFilter);
    if (path.isEmpty())
        return;
    const QByteArray bytes =
        summary ? ReportDocuments::generateClassSummaryPdf(m_state, ReportDocuments::summaryPageLayout())
                : ReportDocuments::generateReportCardsPdf(m_state, ReportDocuments::cardsPageLayout());
    if (bytes.isEmpty()) {
        Notice::show(this, QStringLiteral("The document could not be built"), Notice::Kind::Error);
        return;
    }
    const QString error = ReportDocuments::writeFile(path, bytes);
    if (!error.isEmpty())
        Notice::show(this, QStringLiteral("Could not save the file: ") + error, Notice::Kind::Error);
}

void ReportScreen::exportResults()
{
    if (!checkReportedPupils() || !m_state.selectedClassId)
        return;
    QString suggested = m_state.summaryFileName();
    suggested.chop(4);  // ".pdf"
    const QString path = FileDialog::saveFileName(this, QStringLiteral("Export Results"), suggested + QStringLiteral(".xlsx"),
                                                  QStringLiteral("Excel workbook (*.xlsx);;CSV file (*.csv)"));
    if (path.isEmpty())
        return;
    if (!ResultsExport::formatFor(path)) {
        Notice::show(this, QStringLiteral("Choose a file name ending in .xlsx or .csv"), Notice::Kind::Error);
        return;
    }
    QString error;
    try {
        if (m_state.closedExam) {
            const std::optional<ResultsExport::Table> table = ResultsExport::examTable(m_state.closedExam->id);
            error = table ? ResultsExport::writeTable(*table, path) : QStringLiteral("the exam is gone");
        } else {
            error = ResultsExport::write(*m_state.selectedClassId, path);
        }
    } catch (const DatabaseError& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (!error.isEmpty())
        Notice::show(this, QStringLiteral("Could not save the file: ") + error, Notice::Kind::Error);
    else
        Notice::show(this, QStringLiteral("Results exported"), Notice::Kind::Success);
}

void ReportScreen::printReport() { print(Document::Summary); }
void ReportScreen::savePdf() { save(Document::Summary); }
void ReportScreen::printReportCards() { print(Document::Cards); }
void ReportScreen::saveReportCardsPdf() { save(Document::Cards); }

void ReportScreen::saveAllClasses()
{
    const QString title = QStringLiteral("Save All Classes");
    const QString folder = FileDialog::existingDirectory(this, QStringLiteral("Save All Classes…"));
    if (folder.isEmpty())
        return;
    std::vector<ReportState> classes;
    try {
        classes = SchoolExport::loadSchool();
    } catch (const std::exception&) {
        Notice::show(this, QStringLiteral("The classes could not be read from the records"), Notice::Kind::Error);
        return;
    }
    const bool anyMarks = std::any_of(classes.begin(), classes.end(),
                                      [](const ReportState& state) { return state.hasReportedPupils(); });
    if (!anyMarks) {
        Notice::show(this, QStringLiteral("No pupil in any class has marks yet"), Notice::Kind::Warning);
        return;
    }

    const SchoolExport::Outcome outcome =
        ProgressRun::run(this, title, QStringLiteral("Class %1 of %2"), int(classes.size()),
                         [&](const ProgressRun::Report& report, const std::atomic<bool>& cancel) {
                             return SchoolExport::run(
                                 classes, folder, SchoolExport::Documents{},
                                 [&](const SchoolExport::Progress& step) { report(step.done); }, cancel);
                         });

    const QString where = QDir::toNativeSeparators(folder);
    const int count = int(outcome.written.size());
    const QString files = CountText::of(count, QStringLiteral("file"), QStringLiteral("files"));
    QString text;
    if (!outcome.error.isEmpty())
        text = outcome.error + QStringLiteral(".\n\nStopped after ") + files + QStringLiteral(" written to ") + where;
    else if (outcome.cancelled)
        text = QStringLiteral("Cancelled: ") + files + QStringLiteral(" written to ") + where;
    else
        text = files + QStringLiteral(" written to ") + where;
    if (MessageBox::inform(this, title, text, QStringLiteral("Open Folder")))
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}
