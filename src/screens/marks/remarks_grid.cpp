/*
 * Builds a table for one class's remarks and moves them between ClassRemarksSheet, the model that
 * shows it, and RemarkService. Reading a class goes through read(), which swaps a whole new sheet
 * into the model; m_classId and m_readFailed then decide what the message line says and whether a
 * save may run. Edits and pastes change the model's sheet only, and reach the records when
 * saveAll() passes its checks. Before the sheet is judged for saving or discarding, an open editor
 * has to be finished so that its text counts.
 */
#include "screens/marks/remarks_grid.h"

#include "calendar/exam_closed_meanwhile.h"
#include "remarks/remark_refusal.h"
#include "remarks/remark_service.h"
#include "screens/marks/class_remarks_model.h"
#include "screens/marks/marks_grid_view.h"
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
#include <QVBoxLayout>
#include <algorithm>
#include <QCoreApplication>

namespace {

}  // namespace

RemarksGrid::RemarksGrid(QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* help = new QLabel(tr("Type a remark to replace the default of the pupil's grade (grey); clear it "
                               "to follow the default again. Up to %1 characters.")
                                .arg(RemarkService::kMaxLength),
                            this);
    help->setAccessibleName(help->text());
    help->setWordWrap(true);
    help->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    column->addWidget(help);

    m_model = new ClassRemarksModel(this);
    m_view = new MarksGridView(this);
    // The last of the three columns, the grade, can be seen but not typed in.
    m_view->setFixedColumns(1);
    m_view->setAccessibleName(tr("Class remarks"));
    // Has to come before the header set-up and the selectionModel() connection below: sections 0
    // to 2 exist only once the model supplies them, and setModel() gives the view a new selection
    // model, so an earlier connection would listen to the old one.
    m_view->setModel(m_model);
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
    // The two remark columns share the width left over by the grade's fixed 64 pixels.
    top->setSectionResizeMode(0, QHeaderView::Stretch);
    top->setSectionResizeMode(1, QHeaderView::Stretch);
    top->setSectionResizeMode(2, QHeaderView::Fixed);
    top->resizeSection(2, 64);
    QHeaderView* side = m_view->verticalHeader();
    side->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    side->setSectionResizeMode(QHeaderView::Fixed);
    side->setDefaultSectionSize(30);
    side->setMaximumWidth(200);
    column->addWidget(m_view, 1);

    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(12);
    m_message = new QLabel(this);
    // Pupils' names end up in this line, so a "<" in one must be shown as it is and not read as
    // markup.
    m_message->setTextFormat(Qt::PlainText);
    bottom->addWidget(m_message, 1);
    // The line speaks of the cell being typed in: a notice never hides it.
    Notice::keepClear(m_message);
    m_changes = new QLabel(this);
    m_changes->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
    bottom->addWidget(m_changes);
    m_save = new QPushButton(tr("Save Remarks"), this);
    m_save->setAccessibleName(m_save->text());
    m_save->setIcon(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18));
    m_save->setCursor(Qt::PointingHandCursor);
    m_save->setStyleSheet(Theme::filledButtonStyle(Theme::accent()));
    connect(m_save, &QPushButton::clicked, this, &RemarksGrid::saveAll);
    bottom->addWidget(m_save);
    column->addLayout(bottom);

    connect(m_view, &MarksGridView::pasteRequested, this, [this] { pasteText(QApplication::clipboard()->text()); });
    // The line depends on both where the cursor stands and what the sheet holds, so a move and an
    // edit each refresh it.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentChanged, this, &RemarksGrid::showCurrentCell);
    connect(m_model, &ClassRemarksModel::remarksEdited, this, &RemarksGrid::showCurrentCell);
    // The defaults follow the grades: new marks of the class give new defaults.
    connect(RecordsChanges::of(this), &RecordsChanges::marksChanged, this, [this](qint64 classId) {
        // With no class chosen the empty optional equals no id, so nothing is read. For the class
        // shown, loadClass() carries over what was typed.
        if (m_classId == classId)
            loadClass(classId);
    });
    // No signal has fired yet, so the line is filled here for the first time.
    showCurrentCell();
}

void RemarksGrid::loadClass(std::optional<qint64> classId) { read(classId, true); }

void RemarksGrid::discardTyped() { read(m_classId, false); }

// Loads a class into the model. keepTyped matters only when the class already shown is read again;
// for another class the typed remarks are dropped without asking, so callers ask confirmDiscard()
// first if they matter.
void RemarksGrid::read(std::optional<qint64> classId, bool keepTyped)
{
    // Worked out before m_classId and m_readFailed are overwritten. After a failed read the model
    // holds an empty sheet, so there is nothing typed to carry over and the class counts as new.
    const bool sameClass = classId && classId == m_classId && !m_readFailed;
    const QModelIndex before = m_view->currentIndex();
    m_classId = classId;
    m_readFailed = false;
    ClassRemarksSheet sheet;
    if (classId) {
        try {
            sheet = ClassRemarksSheet::read(*classId);
        } catch (const std::exception& error) {
            Notice::show(this, FailureText::notice(tr("The remarks of this class could not be read"), error),
                         Notice::Kind::Error);
            // Read again to follow a change: the sheet shown stays as it is, typing and
            // all; its save confirms its exam and the class as a save always does.
            if (sameClass && keepTyped)
                return;
            // The sheet is still the empty one from above, so the grid is emptied below and saving
            // is blocked.
            m_readFailed = true;
        }
    }
    // The typed remarks are taken from the model's present sheet, so this must happen before
    // setSheet() replaces it.
    if (sameClass && keepTyped)
        sheet.keepTypedOf(m_model->sheet());
    m_model->setSheet(std::move(sheet));
    // Read again to follow a change, the cursor stays where it was.
    QModelIndex start = m_model->index(0, 0);
    // The class may have become shorter: from row 9 with 8 pupils left, the cursor goes to row 7.
    // With no pupils the row comes to -1, and the validity check below leaves the cursor alone.
    if (sameClass && keepTyped && before.isValid())
        start = m_model->index(std::min(before.row(), m_model->rowCount() - 1), before.column());
    if (start.isValid())
        m_view->setCurrentIndex(start);
    m_save->setEnabled(!m_readFailed && classId.has_value());
    showCurrentCell();
}

bool RemarksGrid::hasUnsavedChanges() const { return m_model->sheet().hasChanges(); }

// Only asks; the typed remarks stay in the sheet until the caller loads or discards.
bool RemarksGrid::confirmDiscard()
{
    m_view->finishEditing();
    if (!hasUnsavedChanges())
        return true;
    return MessageBox::confirm(this, tr("Discard Remarks"), tr("Discard the remarks you typed?"), tr("Discard"));
}

// Returns true when the remarks were stored or none had changed, and false when nothing was stored
// for any other reason.
bool RemarksGrid::saveAll()
{
    m_view->finishEditing();
    const ClassRemarksSheet& sheet = m_model->sheet();
    if (!m_classId || m_readFailed)
        return false;
    // One invalid cell holds back the whole save, including the valid remarks of other pupils.
    if (const auto invalid = sheet.firstInvalid()) {
        const QModelIndex cell = m_model->index(invalid->row, invalid->subject);
        m_view->setCurrentIndex(cell);
        m_view->scrollTo(cell);
        Notice::show(this, tr("Remarks not saved\n") + sheet.describe(*invalid), Notice::Kind::Error);
        return false;
    }
    const std::vector<StudentRemark> changed = sheet.changedRows();
    if (changed.empty()) {
        Notice::show(this, tr("No remarks were changed"), Notice::Kind::Plain);
        return true;
    }
    try {
        // The sheet's openedOn() goes along so that the service can tell whether the exam has
        // closed since the sheet was read.
        RemarkService::saveTyped(changed, sheet.openedOn());
    } catch (const ExamClosedMeanwhile& refusal) {
        // The remarks stay as typed; they belong to the exam that closed.
        Notice::show(this, tr("Remarks not saved\n") + refusal.message(), Notice::Kind::Error);
        return false;
    } catch (const RemarkRefusal& refusal) {
        Notice::show(this, tr("Remarks not saved\n") + refusal.message(), Notice::Kind::Error);
        return false;
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("Remarks not saved"), error), Notice::Kind::Error);
        return false;
    }
    Notice::show(this, tr("Remarks saved for %n pupil(s)", "", int(changed.size())), Notice::Kind::Success);
    discardTyped();  // what was typed is stored now: read it back as stored
    // Sent even if reading back failed, because the remarks are stored by then. The id is still
    // set, as discardTyped() reads the same class.
    emit RecordsChanges::of(this)->remarksChanged(*m_classId);
    return true;
}

void RemarksGrid::pasteText(const QString& text)
{
    const QModelIndex current = m_view->currentIndex();
    if (!current.isValid() || current.column() >= ClassRemarksSheet::kColumns) {
        Notice::show(this, tr("Choose the cell the pasted remarks start from first"), Notice::Kind::Warning);
        return;
    }
    const std::vector<QStringList> block = ClassMarksSheet::splitBlock(text);
    std::vector<int> rows;
    // Pairs each pasted line with a row downwards from the current one. In a class of 10, three
    // lines pasted at row 5 take rows 5, 6 and 7; at row 8 they take 8 and 9, and the third line
    // gets no row.
    for (int row = current.row(); row < m_model->rowCount() && rows.size() < block.size(); ++row)
        rows.push_back(row);
    const ClassMarksSheet::PasteOutcome outcome = m_model->paste(rows, current.column(), block);
    if (outcome.ignored > 0) {
        Notice::show(this,
                     tr("Pasted %1 of the cells; %2 fell outside the grid and were left out")
                         .arg(outcome.filled)
                         .arg(outcome.ignored),
                     Notice::Kind::Warning);
    }
}

QString RemarksGrid::messageLine() const { return m_message->text(); }

void RemarksGrid::showCurrentCell()
{
    const ClassRemarksSheet& sheet = m_model->sheet();
    QString text;
    bool fault = false;
    // Checked first because m_classId stays set after a failed read, and the empty sheet would
    // otherwise be reported as a class without pupils.
    if (m_readFailed) {
        text = tr("The remarks of this class could not be read");
        fault = true;
    } else if (!m_classId) {
        text = tr("Choose a class");
    } else if (sheet.rowCount() == 0) {
        text = tr("No pupils are registered in this class");
    } else {
        const QModelIndex current = m_view->currentIndex();
        if (current.isValid() && current.column() < ClassRemarksSheet::kColumns) {
            const ClassMarksSheet::Cell cell{current.row(), current.column()};
            // An empty description means the cell has no fault, and the line then tells whose
            // remark it is and where it comes from.
            text = sheet.describe(cell);
            fault = !text.isEmpty();
            if (!fault) {
                const StudentRecord& pupil = sheet.pupil(cell.row);
                // The name goes in together with the last two texts in one arg() call, so a "%3"
                // inside a name is not taken for a placeholder. An untouched remark of a pupil
                // graded B ends in "the default of grade B".
                text = tr("No. %1 %2, %3: %4")
                           .arg(pupil.no)
                           .arg(pupil.fullName().simplified(), ClassRemarksSheet::columnName(cell.subject),
                                sheet.isDefault(cell.row, cell.subject)
                                    ? (pupil.hasMarks() ? tr("the default of grade %1").arg(pupil.overall_grade)
                                                        : tr("no marks yet, so no default"))
                                    : QStringLiteral("typed"));
            }
        }
    }
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_message->setStyleSheet(QStringLiteral("color: %1;%2")
                                 .arg(fault ? Theme::danger().name() : Theme::labelText().name(),
                                      fault ? QStringLiteral(" font-weight: bold;") : QString()));
    const int changed = sheet.changedRowCount();
    const QString changes = changed == 0 ? QString() : tr("%n pupil(s) changed, not saved yet", "", changed);
    m_changes->setText(changes);
    m_changes->setAccessibleName(changes);
}
