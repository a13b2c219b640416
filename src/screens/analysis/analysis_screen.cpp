/*
 * Lets the user pick a class or the whole school and one of its exams or results, then shows the
 * analysis as charts, tables and notes and saves it as a PDF or a workbook. Both selectors lead to
 * refresh, which reads in the background and hands the outcome to shown. From there m_analysis
 * feeds the charts, the tables and both save actions, so a saved file holds what is on screen.
 * m_filling silences the selectors while their lists are built, and m_loading marks a read under
 * way.
 */
#include "screens/analysis/analysis_screen.h"

#include "calendar/exam_texts.h"
#include "exams/exam_service.h"
#include "models/database_error.h"
#include "reports/analysis_charts.h"
#include "reports/analysis_tables.h"
#include "reports/exam_analysis_document.h"
#include "reports/exam_analysis_reader.h"
#include "reports/report_documents.h"
#include "school/school_structure.h"
#include "screens/shared/background_read.h"
#include "screens/shared/chart_view.h"
#include "spreadsheets/analysis_export.h"
#include "store/failure_text.h"
#include "terms/term_exams_reader.h"
#include "terms/weights_refusal.h"
#include "ui/file_dialog.h"
#include "ui/notice.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <set>
#include <QCoreApplication>

namespace {
QString sheetFilter() { return QCoreApplication::translate("AnalysisScreen", "Excel workbook (*.xlsx)"); }
// In pixels; a longer table scrolls within itself instead of stretching the page.
constexpr int kMaxTableHeight = 360;
// The charts over the tables, left to right.
constexpr AnalysisCharts::Kind kChartKinds[] = {AnalysisCharts::Kind::SubjectMeans, AnalysisCharts::Kind::SubjectGrades,
                                                AnalysisCharts::Kind::Trend};

// The label belongs to `parent`. Its accessible name is a copy of the text, so whoever changes the
// text later must set both, as showAnalysis does.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAccessibleName(text);
    QFont font = label->font();
    font.setBold(true);
    font.setPixelSize(15);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1; margin-top: 10px;").arg(Theme::accent().name()));
    return label;
}
}  // namespace

// The order matters: the toolbar creates the selectors, then the page, the reader and the stack
// are made, and only then are the classes filled in. The closing chooseClass call starts a read at
// once and needs all of them. m_analysis begins as an empty analysis because the charts are built
// from it here.
AnalysisScreen::AnalysisScreen(QWidget* parent) : QWidget(parent), m_analysis(std::make_shared<const ExamAnalysis>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(buildToolbar());

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setAccessibleName(tr("Exam analysis"));
    auto* content = new QWidget(m_scroll);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    m_heading = new QLabel(content);
    m_heading->setWordWrap(true);
    m_heading->setTextFormat(Qt::PlainText);
    column->addWidget(m_heading);

    auto* chartRow = new QHBoxLayout;
    for (AnalysisCharts::Kind kind : kChartKinds) {
        auto* box = new QVBoxLayout;
        // Drawn by the same painter as the PDF; the figures are its tooltip too.
        auto* chart = new ChartView(std::make_shared<AnalysisCharts::Chart>(kind, m_analysis),
                                    {QSize(420, 220), QSize(280, 220), QSizePolicy::Fixed, true}, content);
        QLabel* title = caption(chart->accessibleName(), content);
        box->addWidget(title);
        box->addWidget(chart);
        chartRow->addLayout(box, 1);
        // Kept in the order of kChartKinds; showAnalysis pairs the two lists by index.
        m_charts.push_back(chart);
    }
    column->addLayout(chartRow);
    // Left empty here: showAnalysis adds the tables when the first analysis arrives.
    m_tablesLayout = new QVBoxLayout;
    column->addLayout(m_tablesLayout);
    m_notes = new QLabel(content);
    m_notes->setWordWrap(true);
    m_notes->setTextFormat(Qt::PlainText);
    m_notes->setStyleSheet(QStringLiteral("color: %1; margin-top: 12px;").arg(Theme::grey().name()));
    column->addWidget(m_notes);
    column->addStretch(1);
    m_scroll->setWidget(content);
    // While an analysis is read the busy indicator stands in for the last one, so no
    // figures of an earlier choice are shown under a newer one.
    m_read = new BackgroundRead(this);
    m_pages = new QStackedWidget(this);
    auto* busyPage = new QWidget(m_pages);
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(new BusyIndicator(busyPage), 0, Qt::AlignCenter);
    // The busy page must be added first and the content second, because setLoading picks them by
    // index 0 and 1.
    m_pages->addWidget(busyPage);
    m_pages->addWidget(m_scroll);
    m_pages->setCurrentWidget(m_scroll);
    layout->addWidget(m_pages, 1);

    // The selector is already connected, and the first item added to an empty combo box becomes
    // current and emits the change signal. Without this flag a read would start before the list is
    // complete.
    m_filling = true;
    try {
        for (const SchoolClass& schoolClass : SchoolStructure::classes())
            m_classSelector->addItem(schoolClass.name, QVariant(*schoolClass.id));
    } catch (const DatabaseError& error) {
        Notice::show(this, FailureText::notice(tr("The classes could not be read"), error), Notice::Kind::Error);
    }
    // The entry with no data stands for the whole school, which wholeSchool() tests. It has to
    // stay last, since showMissingMarks selects it by position.
    m_classSelector->addItem(tr("Whole School"), QVariant());  // kWholeSchool in English
    m_filling = false;
    // Called by hand because the signal was ignored during filling. Index 0 is the first class, or
    // the whole school when no class was listed.
    chooseClass(0);
}

// Creates the selectors empty and connects them straight away, so any code that fills them must
// set m_filling first. The caller adds the returned bar to the layout.
QWidget* AnalysisScreen::buildToolbar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("analysisToolbar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(bar, Theme::Style::ToolBar);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(16, 8, 16, 8);
    auto* classLabel = new QLabel(tr("Class"), bar);
    m_classSelector = new QComboBox(bar);
    m_classSelector->setAccessibleName(classLabel->text());
    m_classSelector->setMinimumWidth(180);
    classLabel->setBuddy(m_classSelector);
    connect(m_classSelector, &QComboBox::currentIndexChanged, this, &AnalysisScreen::chooseClass);
    auto* examLabel = new QLabel(tr("Exam"), bar);
    m_examSelector = new QComboBox(bar);
    m_examSelector->setAccessibleName(examLabel->text());
    m_examSelector->setMinimumWidth(280);
    examLabel->setBuddy(m_examSelector);
    connect(m_examSelector, &QComboBox::currentIndexChanged, this, &AnalysisScreen::chooseExam);
    layout->addWidget(classLabel);
    layout->addWidget(m_classSelector);
    layout->addSpacing(12);
    layout->addWidget(examLabel);
    layout->addWidget(m_examSelector);
    layout->addStretch(1);
    // Pairs each button's texts with the method it runs; a further save action needs only one more
    // row here.
    const struct {
        QString text;
        QString tip;
        void (AnalysisScreen::*run)();
    } actions[] = {
        {tr("Save PDF…"), tr("Save the exam analysis as a PDF document"), &AnalysisScreen::savePdf},
        {tr("Save Spreadsheet…"), tr("Save the tables as an .xlsx workbook, one sheet a table"),
         &AnalysisScreen::saveSpreadsheet},
    };
    for (const auto& action : actions) {
        auto* button = new QPushButton(action.text, bar);
        button->setAccessibleName(action.text);
        button->setToolTip(action.tip);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, action.run);
        layout->addWidget(button);
        // Remembered so that setLoading can switch the buttons off during a read, when m_analysis
        // still holds the previous choice.
        m_saveButtons.push_back(button);
    }
    return bar;
}

// Looks at the entry's data and not its text, which changes with the window's language.
bool AnalysisScreen::wholeSchool() const { return !m_classSelector->currentData().isValid(); }

void AnalysisScreen::chooseClass(int index)
{
    // A combo box reports index -1 when it has no current entry, and there is nothing to read
    // then.
    if (m_filling || index < 0)
        return;
    m_examId.reset();  // another class: its current exam first
    m_result.reset();
    // Refilling sets m_filling, so the new first exam does not trigger chooseExam. That is why
    // refresh is called explicitly, and why one change of class starts one read.
    fillExams();
    refresh();
}

void AnalysisScreen::fillExams()
{
    m_filling = true;
    m_examSelector->clear();
    // Added before the store is asked, so this entry is there even if the reads below fail. Its
    // empty data makes chooseExam set neither an exam nor a result.
    m_examSelector->addItem(wholeSchool() ? tr("Current exams") : tr("Current exam"), QVariant());
    try {
        if (wholeSchool()) {
            for (const ExamAnalysisReader::SchoolExam& exam : ExamAnalysisReader::schoolExams())
                m_examSelector->addItem(exam.label, QVariant(exam.examId));
        } else {
            for (const ClosedExam& exam : ExamService::closedExams(m_classSelector->currentData().toLongLong()))
                m_examSelector->addItem(ExamTexts::label(exam), QVariant(exam.id));
        }
        addResults();
    } catch (const DatabaseError& error) {
        Notice::show(this, FailureText::notice(tr("The exams could not be read"), error), Notice::Kind::Error);
    }
    // Reached after a DatabaseError too, since that is caught above; left set, the flag would make
    // both selectors dead.
    m_filling = false;
}

// Adds the year and term results below the single exams. Their data is text, the year and the term
// parted by a line break: "2026\n" for a whole year and "2026\n2" for its second term. Exam
// entries hold a number instead, and chooseExam tells the two apart by that type.
void AnalysisScreen::addResults()
{
    // The years and terms of the class's exams, or of every class's for the school,
    // newest year first, each year's result above its terms' from the last.
    std::vector<qint64> classIds;
    // The class ids come from the selector itself; the whole-school entry has no data and is
    // skipped.
    if (wholeSchool()) {
        for (int i = 0; i < m_classSelector->count(); ++i) {
            if (m_classSelector->itemData(i).isValid())
                classIds.push_back(m_classSelector->itemData(i).toLongLong());
        }
    } else {
        classIds.push_back(m_classSelector->currentData().toLongLong());
    }
    std::vector<QString> years;
    // A set merges the terms of several classes: 1 and 2 from one class with 2 and 3 from another
    // give 1, 2, 3, each listed once.
    std::map<QString, std::set<qint64>> terms;
    std::set<QString> withYearResult;  // a year made from one exam has none until it is sat
    for (const qint64 classId : classIds) {
        for (const TermExamsReader::YearTerms& year : TermExamsReader::yearsAndTerms(classId)) {
            if (std::find(years.begin(), years.end(), year.year) == years.end())
                years.push_back(year.year);
            terms[year.year].insert(year.terms.begin(), year.terms.end());
            // One class with a year result is enough for the year to be offered.
            if (year.hasYearResult)
                withYearResult.insert(year.year);
        }
    }
    for (const QString& year : years) {
        if (withYearResult.count(year))
            m_examSelector->addItem(tr("Year result: %1").arg(year), QVariant(year + QLatin1Char('\n')));
        // The set is sorted upwards, so walking it backwards lists term 3 before term 1.
        for (auto term = terms[year].rbegin(); term != terms[year].rend(); ++term)
            m_examSelector->addItem(tr("Term result: %1 - %2").arg(ExamTexts::termText(*term), year),
                                    QVariant(year + QLatin1Char('\n') + QString::number(*term)));
    }
}

void AnalysisScreen::chooseExam(int index)
{
    if (m_filling || index < 0)
        return;
    const QVariant id = m_examSelector->itemData(index);
    // Both are cleared first, so at most one of them is set afterwards. With both empty, refresh
    // reads the current exam.
    m_examId.reset();
    m_result.reset();
    if (id.typeId() == QMetaType::QString) {
        // "2026\n2" splits into "2026" and "2", giving term 2; "2026\n" leaves the second part
        // empty, which gives no term and so means the whole year.
        const QStringList parts = id.toString().split(QLatin1Char('\n'));
        m_result = ResultChoice{parts.value(0),
                                parts.value(1).isEmpty() ? std::nullopt : std::optional(parts.value(1).toLongLong())};
    } else if (id.isValid()) {
        m_examId = id.toLongLong();
    }
    refresh();
}

void AnalysisScreen::refresh()
{
    // The whole school's analysis reads every pupil's progress (seconds with years of
    // exams), so every choice is read on the reader's thread; the window answers
    // meanwhile and a newer choice supersedes this one.
    const bool school = wholeSchool();
    // The choice is copied into locals and captured by value, because the selectors and members
    // may change while the read is running.
    const std::optional<qint64> examId = m_examId;
    // The 0 is a filler for the whole school: none of the school branches below uses classId.
    const qint64 classId = school ? 0 : m_classSelector->currentData().toLongLong();
    const std::optional<ResultChoice> result = m_result;
    setLoading(true);
    // The work is split in two. The first function only reads and packs its outcome; the function
    // it returns touches the widgets. The last argument handles an exception that the first
    // function does not catch itself.
    m_read->start(
        [this, school, examId, classId, result]() -> BackgroundRead::Show {
            std::optional<ExamAnalysis> read;
            QString failure;
            try {
                // A result is tested before an exam id, and each has a school form and a class
                // form. With neither chosen, the current exam or exams are read.
                if (result && school)
                    read = ExamAnalysisReader::resultOfSchool(result->year, result->term);
                else if (result)
                    read = ExamAnalysisReader::resultOfClass(classId, result->year, result->term);
                else if (school)
                    read = examId ? ExamAnalysisReader::closedOfSchool(*examId) : ExamAnalysisReader::currentOfSchool();
                else if (examId)
                    read = ExamAnalysisReader::closedExam(*examId);
                else
                    read = ExamAnalysisReader::currentOfClass(classId);
            } catch (const DatabaseError& error) {
                // The failure is kept as text and shown later by the returned function, since a
                // notice is a matter for the window and not for the reading thread.
                failure = FailureText::notice(tr("The exam could not be read"), error);
            } catch (const WeightsRefusal& refusal) {
                failure = refusal.message();
            }
            // A failed read yields an empty analysis, so the screen turns to "Nothing to analyse
            // yet" and does not fall back to the earlier figures.
            auto analysis = std::make_shared<const ExamAnalysis>(read ? std::move(*read) : ExamAnalysis());
            return [this, analysis, failure] {
                if (!failure.isEmpty())
                    Notice::show(this, failure, Notice::Kind::Error);
                shown(analysis);
            };
        },
        [this](const std::exception& error) {
            // Showing the empty analysis is also what ends the loading state; with the notice
            // alone, the busy page would stay and the save buttons remain off.
            Notice::show(this, FailureText::notice(tr("The exam could not be read"), error), Notice::Kind::Error);
            shown(std::make_shared<const ExamAnalysis>());
        });
}

void AnalysisScreen::setLoading(bool loading)
{
    m_loading = loading;
    m_pages->setCurrentIndex(loading ? 0 : 1);
    for (QPushButton* button : m_saveButtons)
        button->setEnabled(!loading);
}

// Every read that is shown ends here, failed ones included. The tables are refilled while the busy
// page still covers them, the content page is brought back before any scrolling, and the signal
// goes out last, when the screen is complete.
void AnalysisScreen::shown(std::shared_ptr<const ExamAnalysis> analysis)
{
    m_analysis = std::move(analysis);
    showAnalysis();
    setLoading(false);
    if (m_toMissingMarks) {
        // Cleared before scrolling so that the request is served once and a later read does not
        // jump to the table again.
        m_toMissingMarks = false;
        scrollToMissingMarks();
    }
    emit analysisShown();
}

// Fills the heading, charts, tables and notes from m_analysis, which must be set beforehand. It
// can run any number of times, because widgets made on an earlier run are used again.
void AnalysisScreen::showAnalysis()
{
    const ExamAnalysis& analysis = *m_analysis;
    // An empty title is the sign of an empty analysis; both save actions test for the same thing.
    QString heading = analysis.title.isEmpty() ? tr("Nothing to analyse yet")
                                               : analysis.title + QStringLiteral(" - ") + analysis.examHeading;
    if (analysis.hasPrevious)
        heading += tr("\nCompared with: %1").arg(analysis.previousLabel);
    m_heading->setText(heading);
    m_heading->setAccessibleName(heading);
    // Each chart gets a new Chart object that shares m_analysis, so the analysis itself is not
    // copied.
    for (size_t i = 0; i < m_charts.size(); ++i)
        m_charts[i]->setChart(std::make_shared<AnalysisCharts::Chart>(kChartKinds[i], m_analysis));

    const std::vector<AnalysisTables::Table> tables = AnalysisTables::of(analysis);
    // The widgets are made once and refilled: the captions stay, the rows change.
    for (size_t t = 0; t < tables.size(); ++t) {
        const AnalysisTables::Table& table = tables[t];
        // The tables' own words in the window's language; the documents keep English.
        const QString shownTitle = AnalysisTables::shown(table.title);
        const QString shownEmpty = AnalysisTables::shown(table.empty);
        QStringList shownHeader;
        for (const QString& heading : table.header)
            shownHeader << AnalysisTables::shown(heading);
        // True only while this position has no widget yet, which on the first run is the case for
        // each table in turn. They are appended in order, so position t on screen stays position t
        // in the list.
        if (t >= m_tables.size()) {
            QLabel* title = caption(shownTitle, this);
            auto* widget = new QTableWidget(this);
            widget->setEditTriggers(QAbstractItemView::NoEditTriggers);
            widget->setSelectionBehavior(QAbstractItemView::SelectRows);
            widget->verticalHeader()->setVisible(false);
            widget->setAlternatingRowColors(true);
            m_tablesLayout->addWidget(title);
            m_tablesLayout->addWidget(widget);
            m_tables.emplace_back(title, widget);
        }
        QLabel* title = m_tables[t].first;
        QTableWidget* widget = m_tables[t].second;
        // Set on every run, because table() finds a widget by this very text.
        title->setText(shownTitle);
        title->setAccessibleName(shownTitle);
        widget->setAccessibleName(shownTitle);
        widget->setAccessibleDescription(table.rows.empty() ? shownEmpty : QString());
        // Painting is held back while cells are replaced, so the half-filled table is not drawn;
        // it is switched on again once the height is set.
        widget->setUpdatesEnabled(false);
        // Removes the old cells and headers but keeps the row and column counts, which are
        // therefore set anew below.
        widget->clear();
        // An empty table is one cell saying why, which a screen reader reads once.
        widget->setColumnCount(table.rows.empty() ? 1 : int(table.header.size()));
        widget->setHorizontalHeaderLabels(table.rows.empty() ? QStringList{shownTitle} : shownHeader);
        widget->setRowCount(table.rows.empty() ? 1 : int(table.rows.size()));
        if (table.rows.empty())
            widget->setItem(0, 0, new QTableWidgetItem(shownEmpty));
        for (size_t r = 0; r < table.rows.size(); ++r) {
            for (int c = 0; c < table.rows[r].size(); ++c) {
                // A blank cell (a pupil without a stream) reads "-", not nothing.
                const QString& text = table.rows[r].at(c);
                auto* item = new QTableWidgetItem(text.isEmpty() ? QStringLiteral("-") : text);
                // `numeric` is indexed by column, so it needs an entry for every column that a row
                // has. Numbers are aligned right so their digits line up.
                if (table.numeric[size_t(c)])
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                // The table takes ownership of the item and deletes it at the next clear().
                widget->setItem(int(r), c, item);
            }
        }
        widget->resizeColumnsToContents();
        widget->horizontalHeader()->setStretchLastSection(false);
        // The height that shows every row without scrolling. Ten rows of 30 pixels under a 30
        // pixel header need 334 and are shown whole; twenty need 634 and are cut to the limit of
        // 360. It is measured after the rows are filled, since it depends on their number.
        const int rowsHeight =
            widget->verticalHeader()->length() + widget->horizontalHeader()->height() + 4 +
            (widget->horizontalScrollBar()->isVisible() ? widget->horizontalScrollBar()->height() : 0);
        widget->setFixedHeight(std::min(rowsHeight, kMaxTableHeight));
        widget->setUpdatesEnabled(true);
    }
    QStringList notes;
    const QStringList footnotes = ExamAnalysis::footnotes();
    // Numbered from 1 in the order given, one note a line.
    for (int i = 0; i < footnotes.size(); ++i)
        notes << QString::number(i + 1) + QStringLiteral(". ") + footnotes.at(i);
    m_notes->setText(notes.join(QLatin1Char('\n')));
    m_notes->setAccessibleName(m_notes->text());
}

// Expects the title as shown, in the window's language. Gives null when no table has it, as before
// the first analysis is shown.
QTableWidget* AnalysisScreen::table(const QString& title) const
{
    for (const auto& entry : m_tables) {
        if (entry.first->text() == title)
            return entry.second;
    }
    return nullptr;
}

// Brings the user to the missing marks of the whole school's current exams. The request is noted
// before the selectors move, because the table can be shown only after the read they start has
// ended; shown() then finishes the job.
void AnalysisScreen::showMissingMarks()
{
    m_toMissingMarks = true;
    m_classSelector->setCurrentIndex(m_classSelector->count() - 1);  // Whole School, its current exams
    // After a change of class the exam list has been refilled and already stands at 0, so no
    // second read starts. This matters when the whole school was already selected with another
    // exam.
    if (m_examSelector->currentIndex() != 0)
        m_examSelector->setCurrentIndex(0);
    // Already shown: no read was started.
    if (!m_loading) {
        // Both selectors already stood at the right place and the analysis is on screen, so
        // shown() will not be called and the request is served here.
        m_toMissingMarks = false;
        scrollToMissingMarks();
    }
}

void AnalysisScreen::scrollToMissingMarks()
{
    if (QTableWidget* missing = table(tr("Missing marks"))) {
        // The tables may just have changed height; the content is resized first so that scrolling
        // works with their new positions.
        m_scroll->widget()->adjustSize();
        // The margin of 40 pixels above and below leaves some room around the table, where its
        // caption stands.
        m_scroll->ensureWidgetVisible(missing, 0, 40);
        // Moves the keyboard, and with it a screen reader, to the table as well as the view.
        missing->setFocus();
    }
}

void AnalysisScreen::savePdf()
{
    // Nothing has been analysed, so no file dialog is opened.
    if (m_analysis->title.isEmpty())
        return;
    const QString path = FileDialog::saveFileName(this, tr("Save PDF…"),
                                                  ExamAnalysisDocument::fileName(*m_analysis, QStringLiteral(".pdf")),
                                                  FileDialog::pdfFilter());
    if (path.isEmpty())
        return;
    // Building and writing report separately, so the notice can say which of them failed. The file
    // is not touched unless the document was built.
    DocumentResult built;
    const QByteArray bytes = ReportDocuments::generateExamAnalysisPdf(*m_analysis, &built);
    if (!built) {
        Notice::show(this, tr("The exam analysis could not be built: %1").arg(built.text()), Notice::Kind::Error);
        return;
    }
    const DocumentResult written = ReportDocuments::writeFile(path, bytes);
    if (!written)
        Notice::show(this, tr("Could not save the file: %1").arg(written.text()), Notice::Kind::Error);
    else
        Notice::show(this, tr("Exam analysis saved"), Notice::Kind::Success);
}

void AnalysisScreen::saveSpreadsheet()
{
    if (m_analysis->title.isEmpty())
        return;
    const QString path =
        FileDialog::saveFileName(this, tr("Save Spreadsheet…"),
                                 ExamAnalysisDocument::fileName(*m_analysis, QStringLiteral(".xlsx")), sheetFilter());
    if (path.isEmpty())
        return;
    // The ending is compared in lower case: "Marks.XLSX" passes, while "marks.xls" or a name
    // without an ending is turned down before anything is written.
    if (QFileInfo(path).suffix().toLower() != QLatin1String("xlsx")) {
        Notice::show(this, tr("Choose a file name ending in .xlsx"), Notice::Kind::Error);
        return;
    }
    // Here an empty text means success, whereas the PDF path tests a DocumentResult.
    const QString error = AnalysisExport::write(*m_analysis, path);
    if (!error.isEmpty())
        Notice::show(this, tr("Could not save the file: %1").arg(error), Notice::Kind::Error);
    else
        Notice::show(this, tr("Exam analysis saved"), Notice::Kind::Success);
}
