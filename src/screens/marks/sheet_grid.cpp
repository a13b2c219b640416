#include "screens/marks/sheet_grid.h"

#include "calendar/exam_closed_meanwhile.h"
#include "platform/count_text.h"
#include "screens/marks/class_marks_filter_model.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_grid_view.h"
#include "store/failure_text.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

SheetGrid::SheetGrid(SheetGridKind kind, QWidget* parent) : QWidget(parent), m_kind(std::move(kind))
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* help = new QLabel(m_kind.help, this);
    help->setObjectName(QStringLiteral("gridHelp"));
    help->setAccessibleName(help->text());
    help->setWordWrap(true);
    Theme::apply(help, Theme::Style::Hint);
    column->addWidget(help);

    m_model = new ClassSheetModel(this);
    m_filtered = new ClassMarksFilterModel(m_model, this);
    m_view = new MarksGridView(this);
    m_view->setAccessibleName(m_kind.tableName);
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
    Theme::apply(m_changes, Theme::Style::Hint);
    bottom->addWidget(m_changes);
    m_save = new QPushButton(m_kind.saveText, this);
    m_save->setAccessibleName(m_save->text());
    if (!m_kind.saveTip.isEmpty())
        m_save->setToolTip(m_kind.saveTip);
    m_save->setIcon(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18));
    m_save->setCursor(Qt::PointingHandCursor);
    Theme::apply(m_save, Theme::Style::PrimaryButton);
    connect(m_save, &QPushButton::clicked, this, &SheetGrid::saveAll);
    bottom->addWidget(m_save);
    column->addLayout(bottom);

    connect(m_view, &MarksGridView::pasteRequested, this, [this] { pasteText(QApplication::clipboard()->text()); });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &SheetGrid::showCurrentCell);
    connect(m_model, &ClassSheetModel::edited, this, [this] {
        showCurrentCell();
        updateChangeCount();
    });
    read(std::nullopt, false);
}

void SheetGrid::loadClass(std::optional<qint64> classId) { read(classId, m_kind.keepTyped); }

void SheetGrid::discardTyped() { read(m_classId, false); }

void SheetGrid::followChange(qint64 classId)
{
    if (m_classId != classId || m_announcing)
        return;
    if (m_kind.keepTyped)
        read(classId, true);
    else if (!hasUnsavedChanges())
        read(classId, false);
}

void SheetGrid::read(std::optional<qint64> classId, bool keepTyped)
{
    // Keep the cursor where it was when the same class is read again (after a save,
    // or to follow a change).
    const QModelIndex before = m_view->currentIndex();
    const bool sameClass = classId && classId == m_classId && !m_readFailed;
    m_classId = classId;
    m_readFailed = false;
    ClassSheet sheet(0, m_kind.noClass, {}, {});
    if (classId) {
        try {
            sheet = m_kind.read(*classId);
        } catch (const std::exception& error) {
            Notice::show(this, FailureText::notice(m_kind.readFailed, error), Notice::Kind::Error);
            // Read again to follow a change: the sheet shown stays as it is, typing and
            // all; its save confirms its exam and the class as a save always does.
            if (sameClass && keepTyped)
                return;
            m_readFailed = true;
            sheet = ClassSheet(0, m_kind.noClass, {}, {});
        }
    }
    if (sameClass && keepTyped)
        sheet.keepTypedOf(m_model->sheet());
    m_model->setSheet(std::move(sheet));
    m_filtered->invalidate();
    layOutColumns();
    QModelIndex start = m_filtered->index(0, 0);
    if (sameClass && before.isValid())
        start = m_filtered->index(std::min(before.row(), m_filtered->rowCount() - 1),
                                  std::min(before.column(), m_view->subjectColumns() - 1));
    if (start.isValid() && m_view->subjectColumns() > 0)
        m_view->setCurrentIndex(start);
    m_save->setEnabled(!m_readFailed && classId.has_value());
    showCurrentCell();
    updateChangeCount();
}

void SheetGrid::layOutColumns()
{
    const ClassSheet& sheet = m_model->sheet();
    // The computed columns at the end are shown but never entered.
    int fixed = 0;
    while (fixed < sheet.columnCount() && sheet.column(sheet.columnCount() - 1 - fixed).readOnly)
        ++fixed;
    m_view->setFixedColumns(fixed);
    // Columns as wide as their headings, within limits that keep ten subjects and the
    // three figures on a 1366-pixel screen beside the names; a column of sentences
    // shares what is left.
    // (A column of sentences is never measured: laying its texts out costs more than
    // the rest of the grid.)
    QHeaderView* top = m_view->horizontalHeader();
    for (int column = 0; column < sheet.columnCount(); ++column) {
        const SheetColumn& rule = sheet.column(column);
        if (rule.stretch) {
            top->setSectionResizeMode(column, QHeaderView::Stretch);
        } else if (rule.width > 0) {
            top->setSectionResizeMode(column, QHeaderView::Fixed);
            top->resizeSection(column, rule.width);
        } else {
            top->setSectionResizeMode(column, QHeaderView::Interactive);
            m_view->resizeColumnToContents(column);
            m_view->setColumnWidth(column, std::clamp(m_view->columnWidth(column), 60, 110));
        }
    }
}

void SheetGrid::setSearch(const QString& search) { m_filtered->setSearch(search); }

void SheetGrid::setMarksFilter(PupilFilter::Marks marks) { m_filtered->setMarks(marks); }

bool SheetGrid::hasUnsavedChanges() const { return m_model->sheet().hasChanges(); }

bool SheetGrid::confirmDiscard()
{
    // A text still being typed in its cell counts as typed.
    m_view->finishEditing();
    if (!hasUnsavedChanges())
        return true;
    return MessageBox::confirm(this, m_kind.discardTitle, m_kind.discardQuestion, tr("Discard"));
}

bool SheetGrid::saveAll()
{
    // A text still in its editor counts, as if its cell had been left.
    m_view->finishEditing();
    const ClassSheet& sheet = m_model->sheet();
    if (!m_classId || m_readFailed)
        return false;
    if (const auto invalid = sheet.firstInvalid()) {
        const QModelIndex shown = m_filtered->mapFromSource(m_model->index(invalid->row, invalid->column));
        if (shown.isValid()) {
            m_view->setCurrentIndex(shown);
            m_view->scrollTo(shown);
        }
        Notice::show(this, m_kind.notSaved + QLatin1Char('\n') + sheet.describe(*invalid), Notice::Kind::Error);
        return false;
    }
    const int changed = sheet.changedRowCount();
    if (changed == 0) {
        Notice::show(this, m_kind.noneChanged, Notice::Kind::Plain);
        return true;
    }
    try {
        m_kind.save(sheet);
    } catch (const ExamClosedMeanwhile& refusal) {
        // The class's exam closed after the grid was read: everything typed stays in
        // the grid for the teacher to see, and none of it goes into the next exam.
        Notice::show(this, m_kind.notSaved + QLatin1Char('\n') + refusal.message(), Notice::Kind::Error);
        return false;
    } catch (const SheetRefusal& refusal) {
        // The class changed under the grid (a pupil moved or removed, a subject added),
        // or a rule of the records refused a text.
        Notice::show(this, m_kind.notSaved + QLatin1Char('\n') + refusal.message(), Notice::Kind::Error);
        return false;
    } catch (const std::exception& error) {
        // Nothing was written (one transaction); everything typed stays in the grid.
        Notice::show(this, FailureText::notice(m_kind.notSaved, error), Notice::Kind::Error);
        return false;
    }
    Notice::show(this, m_kind.savedFor.arg(CountText::pupils(changed)), Notice::Kind::Success);
    const qint64 classId = *m_classId;
    discardTyped();  // what was typed is stored now: read it back as stored
    m_announcing = true;
    emit saved(classId);
    m_announcing = false;
    return true;
}

void SheetGrid::pasteText(const QString& text)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || !m_model->sheet().isEditable(current.column())) {
        Notice::show(this, m_kind.pasteWhere, Notice::Kind::Warning);
        return;
    }
    const std::vector<QStringList> block = ClassSheet::splitBlock(text);
    if (block.empty())
        return;
    // The block goes down the rows as they are shown, from the current one.
    std::vector<int> rows;
    for (int row = current.row(); row < m_filtered->rowCount() && rows.size() < block.size(); ++row)
        rows.push_back(m_filtered->mapToSource(m_filtered->index(row, 0)).row());
    const ClassSheet::PasteOutcome outcome = m_model->paste(rows, current.column(), block);
    if (outcome.ignored > 0)
        Notice::show(this, m_kind.pastedPartly(outcome.filled, outcome.ignored), Notice::Kind::Warning);
}

QString SheetGrid::messageLine() const { return m_message->text(); }

void SheetGrid::showCurrentCell()
{
    const ClassSheet& sheet = m_model->sheet();
    QString text;
    bool fault = false;
    if (m_readFailed) {
        text = m_kind.readFailed;
        fault = true;
    } else if (!m_classId) {
        text = tr("Choose a class");
    } else if (sheet.rowCount() == 0) {
        text = tr("No pupils are registered in this class");
    } else if (sheet.editableCount() == 0 && !m_kind.noColumns.isEmpty()) {
        text = m_kind.noColumns;
    } else {
        const QModelIndex current = m_filtered->mapToSource(m_view->currentIndex());
        if (current.isValid() && sheet.isEditable(current.column())) {
            const ClassSheet::Cell cell{current.row(), current.column()};
            text = sheet.describe(cell);
            fault = !text.isEmpty();
            if (!fault && m_kind.status)
                text = m_kind.status(sheet, cell.row, cell.column);
        }
    }
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->setStyleSheet(QStringLiteral("color: %1;%2")
                                 .arg(fault ? Theme::danger().name() : Theme::labelText().name(),
                                      fault ? QStringLiteral(" font-weight: bold;") : QString()));
}

void SheetGrid::updateChangeCount()
{
    const int changed = m_model->sheet().changedRowCount();
    const QString text = changed == 0 ? QString() : tr("%1 changed, not saved yet").arg(CountText::pupils(changed));
    m_changes->setText(text);
    m_changes->setAccessibleName(text);
}
