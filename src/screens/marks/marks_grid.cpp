#include "screens/marks/marks_grid.h"

#include "calendar/exam_closed_meanwhile.h"
#include "marks/marks_service.h"
#include "platform/count_text.h"
#include "screens/marks/class_marks_filter_model.h"
#include "screens/marks/class_marks_model.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/remarks_grid.h"
#include "store/failure_text.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

MarksGrid::MarksGrid(QWidget* parent) : QWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 10, 24, 12);
    outer->setSpacing(8);
    auto* switcher = new QHBoxLayout;
    switcher->setSpacing(0);
    m_marksButton = new QPushButton(tr("Marks"), this);
    m_remarksButton = new QPushButton(tr("Remarks"), this);
    m_marksButton->setToolTip(tr("Each pupil's marks"));
    m_remarksButton->setToolTip(tr("Each pupil's class teacher's and head teacher's remarks"));
    for (QPushButton* button : {m_marksButton, m_remarksButton}) {
        button->setAccessibleName(button->text());
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton { background: %2; color: %3; border: 1px solid %4;"
                                             " padding: 4px 14px; } QPushButton:checked { background: %1; color: %5;"
                                             " border-color: %1; }")
                                  .arg(Theme::accent().name(), Theme::surface().name(), Theme::labelText().name(),
                                       Theme::fieldBorder().name(), Theme::onAccent().name()));
        switcher->addWidget(button);
    }
    m_marksButton->setChecked(true);
    switcher->addStretch(1);
    outer->addLayout(switcher);
    m_pages = new QStackedWidget(this);
    outer->addWidget(m_pages, 1);
    auto* marksPage = new QWidget(m_pages);
    auto* column = new QVBoxLayout(marksPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_pages->addWidget(marksPage);
    m_remarks = new RemarksGrid(m_pages);
    m_pages->addWidget(m_remarks);
    connect(m_marksButton, &QPushButton::clicked, this, [this] { showRemarks(false); });
    connect(m_remarksButton, &QPushButton::clicked, this, [this] { showRemarks(true); });

    auto* help = new QLabel(tr("Type each mark, or ABS for a pupil who missed the paper. Enter moves down, "
                               "Tab moves right; Ctrl+V pastes cells copied from a spreadsheet."),
                            this);
    help->setObjectName(QStringLiteral("gridHelp"));
    help->setAccessibleName(help->text());
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    column->addWidget(help);

    m_model = new ClassMarksModel(this);
    m_filtered = new ClassMarksFilterModel(m_model, this);
    m_view = new MarksGridView(this);
    m_view->setAccessibleName(tr("Class marks"));
    m_view->setModel(m_filtered);
    m_view->setStyleSheet(
        QStringLiteral(
            "QTableView { background: %1; border: 1px solid %2; gridline-color: %3;"
            " selection-background-color: %4; selection-color: %5; }"
            "QHeaderView::section { background: %6; color: %7; border: none;"
            " border-right: 1px solid %2; border-bottom: 1px solid %2; padding: 4px 6px; font-weight: bold; }")
            .arg(Theme::surface().name(), Theme::border().name(), Theme::borderLight().name(),
                 Theme::accentLight().name(), Theme::text().name(), Theme::headerFill().name(),
                 Theme::labelText().name()));
    QHeaderView* top = m_view->horizontalHeader();
    top->setSectionResizeMode(QHeaderView::Interactive);
    top->setDefaultSectionSize(84);
    top->setMinimumSectionSize(56);
    top->setTextElideMode(Qt::ElideRight);
    QHeaderView* side = m_view->verticalHeader();
    side->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultSectionSize(30);
    side->setMaximumWidth(200);  // a long name is cut short; its tooltip holds it whole
    column->addWidget(m_view, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("gridMessage"));
    m_message->setTextFormat(Qt::PlainText);
    bottom->addWidget(m_message, 1);
    // The line speaks of the cell being typed in: a notice never hides it.
    Notice::keepClear(m_message);
    m_changes = new QLabel(this);
    m_changes->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    bottom->addWidget(m_changes);
    m_saveAll = new QPushButton(tr("Save All"), this);
    m_saveAll->setAccessibleName(m_saveAll->text());
    m_saveAll->setToolTip(tr("Save the marks of every changed pupil and rank the class once"));
    m_saveAll->setIcon(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18));
    m_saveAll->setCursor(Qt::PointingHandCursor);
    m_saveAll->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %3; border: none; border-radius: 8px;"
                                            " padding: 8px 18px; font-weight: bold; }"
                                            "QPushButton:hover { background: %2; }"
                                            "QPushButton:disabled { background: %4; }")
                                 .arg(Theme::accent().name(), Theme::accent().darker(110).name(),
                                      Theme::onAccent().name(), Theme::disabledFill().name()));
    connect(m_saveAll, &QPushButton::clicked, this, &MarksGrid::saveAll);
    bottom->addWidget(m_saveAll);
    column->addLayout(bottom);

    connect(m_view, &MarksGridView::pasteRequested, this, [this] { pasteText(QApplication::clipboard()->text()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &MarksGrid::showCurrentCell);
    connect(m_model, &ClassMarksModel::marksEdited, this, [this] {
        showCurrentCell();
        updateChangeCount();
    });
    connect(RecordsChanges::of(this), &RecordsChanges::marksChanged, this, [this](qint64 classId) {
        if (m_classId == classId && (m_announcing || !m_model->sheet().hasChanges()))
            readMarks(classId);
    });
    showCurrentCell();
    updateChangeCount();
}

void MarksGrid::loadClass(std::optional<qint64> classId)
{
    readMarks(classId);
    m_remarks->loadClass(classId);
}

void MarksGrid::readMarks(std::optional<qint64> classId)
{
    // Keep the cursor where it was when the same class is read again (after a save).
    const QModelIndex before = m_view->currentIndex();
    const bool sameClass = classId && classId == m_classId;
    m_classId = classId;
    m_readFailed = false;
    ClassMarksSheet sheet;
    if (classId) {
        try {
            sheet = ClassMarksSheet::read(*classId);
        } catch (const std::exception& error) {
            m_readFailed = true;
            Notice::show(this, FailureText::notice(tr("The marks of this class could not be read"), error),
                         Notice::Kind::Error);
        }
    }
    m_model->setSheet(std::move(sheet));
    m_filtered->invalidate();
    // Columns as wide as their headings, within limits that keep ten subjects and the
    // three figures on a 1366-pixel screen beside the names.
    m_view->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    for (int column = 0; column < m_filtered->columnCount(); ++column)
        m_view->setColumnWidth(column, std::clamp(m_view->columnWidth(column), 60, 110));
    QModelIndex start = m_filtered->index(0, 0);
    if (sameClass && before.isValid())
        start = m_filtered->index(std::min(before.row(), m_filtered->rowCount() - 1),
                                  std::min(before.column(), m_view->subjectColumns() - 1));
    if (start.isValid() && m_view->subjectColumns() > 0)
        m_view->setCurrentIndex(start);
    m_saveAll->setEnabled(!m_readFailed && classId.has_value());
    showCurrentCell();
    updateChangeCount();
}

void MarksGrid::showRemarks(bool shown)
{
    m_pages->setCurrentIndex(shown ? 1 : 0);
    m_marksButton->setChecked(!shown);
    m_remarksButton->setChecked(shown);
    if (shown)
        m_remarks->view()->setFocus();
    else
        m_view->setFocus();
}

bool MarksGrid::remarksShown() const { return m_pages->currentIndex() == 1; }

void MarksGrid::setSearch(const QString& search) { m_filtered->setSearch(search); }

void MarksGrid::setMarksFilter(PupilFilter::Marks marks) { m_filtered->setMarks(marks); }

bool MarksGrid::hasUnsavedChanges() const { return m_model->sheet().hasChanges() || m_remarks->hasUnsavedChanges(); }

bool MarksGrid::confirmDiscard()
{
    // A mark still being typed in its cell counts as typed.
    m_view->finishEditing();
    if (!m_model->sheet().hasChanges())
        return m_remarks->confirmDiscard();
    return MessageBox::confirm(this, tr("Discard Marks"), tr("Discard the marks you typed?"), tr("Discard")) &&
           m_remarks->confirmDiscard();
}

void MarksGrid::discardTyped()
{
    m_remarks->discardTyped();
    readMarks(m_classId);
}

bool MarksGrid::saveAll()
{
    // A mark still in its editor counts, as if its cell had been left.
    m_view->finishEditing();
    const ClassMarksSheet& sheet = m_model->sheet();
    if (!m_classId || m_readFailed)
        return false;
    if (const auto invalid = sheet.firstInvalid()) {
        const QModelIndex shown = m_filtered->mapFromSource(m_model->index(invalid->row, invalid->subject));
        if (shown.isValid()) {
            m_view->setCurrentIndex(shown);
            m_view->scrollTo(shown);
        }
        Notice::show(this, tr("Marks not saved\n") + sheet.describe(*invalid), Notice::Kind::Error);
        return false;
    }
    const std::vector<PupilMarks> changed = sheet.changedRows();
    if (changed.empty()) {
        Notice::show(this, tr("No marks were changed"), Notice::Kind::Plain);
        return true;
    }
    try {
        MarksService::saveClassMarks(*m_classId, changed, sheet.openedOn());
    } catch (const ExamClosedMeanwhile& refusal) {
        // The class's exam closed after the grid was read: every typed mark stays in
        // the grid for the teacher to see, and none goes into the next exam.
        Notice::show(this, tr("Marks not saved\n") + refusal.message(), Notice::Kind::Error);
        return false;
    } catch (const InvalidMarksError& error) {
        // The class changed under the grid (a pupil moved or removed, a subject added).
        Notice::show(this, tr("Marks not saved\n") + QString::fromUtf8(error.what()), Notice::Kind::Error);
        return false;
    } catch (const std::exception& error) {
        // Nothing was written (one transaction); every typed mark stays in the grid.
        Notice::show(this, FailureText::notice(tr("Marks not saved"), error), Notice::Kind::Error);
        return false;
    }
    Notice::show(this, tr("Marks saved for %n pupil(s)", "", int(changed.size())), Notice::Kind::Success);
    // This grid reads its class again on its own announcement, as every view of it does.
    m_announcing = true;
    emit RecordsChanges::of(this)->marksChanged(*m_classId);
    m_announcing = false;
    return true;
}

bool MarksGrid::saveInView()
{
    if (remarksShown())
        m_remarks->saveAll();
    else
        saveAll();
    return true;
}

void MarksGrid::pasteText(const QString& text)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || current.column() >= m_view->subjectColumns()) {
        Notice::show(this, tr("Choose the cell the pasted marks start from first"), Notice::Kind::Warning);
        return;
    }
    const std::vector<QStringList> block = ClassMarksSheet::splitBlock(text);
    if (block.empty())
        return;
    // The block goes down the rows as they are shown, from the current one.
    std::vector<int> rows;
    for (int row = current.row(); row < m_filtered->rowCount() && rows.size() < block.size(); ++row)
        rows.push_back(m_filtered->mapToSource(m_filtered->index(row, 0)).row());
    const ClassMarksSheet::PasteOutcome outcome = m_model->paste(rows, current.column(), block);
    if (outcome.ignored > 0) {
        Notice::show(this,
                     tr("Pasted %1; %n cell(s) fell outside the grid and were left out", "", int(outcome.ignored))
                         .arg(tr("%n mark(s)", "", int(outcome.filled))),
                     Notice::Kind::Warning);
    }
}

QString MarksGrid::messageLine() const { return m_message->text(); }

void MarksGrid::showCurrentCell()
{
    const ClassMarksSheet& sheet = m_model->sheet();
    QString text;
    bool fault = false;
    if (m_readFailed) {
        text = tr("The marks of this class could not be read");
        fault = true;
    } else if (!m_classId) {
        text = tr("Choose a class");
    } else if (sheet.rowCount() == 0) {
        text = tr("No pupils are registered in this class");
    } else if (sheet.subjectCount() == 0) {
        text = tr("This class has no subjects yet: add them in Setup, Subjects");
    } else {
        const QModelIndex current = m_filtered->mapToSource(m_view->currentIndex());
        if (current.isValid() && current.column() < sheet.subjectCount()) {
            const ClassMarksSheet::Cell cell{current.row(), current.column()};
            const QString problem = sheet.describe(cell);
            if (!problem.isEmpty()) {
                text = problem;
                fault = true;
            } else if (sheet.rowHasFault(cell.row)) {
                text = tr("No. %1 %2: another mark of this pupil cannot be saved yet")
                           .arg(sheet.pupil(cell.row).no)
                           .arg(sheet.pupil(cell.row).fullName().simplified());
            } else {
                const StudentRecord& pupil = sheet.pupil(cell.row);
                const MarksSummary& summary = sheet.summary(cell.row);
                text = summary.blank ? tr("No. %1 %2: no marks yet").arg(pupil.no).arg(pupil.fullName().simplified())
                                     : tr("No. %1 %2: Total %3, Average %4, Grade %5")
                                           .arg(pupil.no)
                                           .arg(pupil.fullName().simplified(), summary.totalText(),
                                                summary.averageText(), summary.gradeText());
            }
        }
    }
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->setStyleSheet(QStringLiteral("color: %1;%2")
                                 .arg(fault ? Theme::danger().name() : Theme::labelText().name(),
                                      fault ? QStringLiteral(" font-weight: bold;") : QString()));
}

void MarksGrid::updateChangeCount()
{
    const int changed = m_model->sheet().changedRowCount();
    const QString text = changed == 0 ? QString() : tr("%n pupil(s) changed, not saved yet", "", changed);
    m_changes->setText(text);
    m_changes->setAccessibleName(text);
}
