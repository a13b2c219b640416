/*
 * Puts two sheets of one class, marks and remarks, on a stack of pages and keeps them in step.
 * marksKind and remarksKind describe each sheet as data and callbacks (how to read, save, word its
 * messages and describe a cell), and SheetGrid works from that description. Class, search and
 * filter go to both sheets, while saving and pasting go to one. A saved sheet reports its class
 * id, which is passed on through RecordsChanges; the marks announcement also comes back here and
 * makes both sheets follow it.
 */
#include "screens/marks/marks_grid.h"

#include "marks/marks_columns.h"
#include "marks/marks_service.h"
#include "platform/count_text.h"
#include "remarks/remark_service.h"
#include "remarks/remarks_columns.h"
#include "screens/marks/class_sheet_model.h"
#include "screens/marks/marks_grid_view.h"
#include "screens/marks/sheet_grid.h"
#include "ui/records_changes.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The name goes in last, so a "%" in it is not taken for a placeholder. simplified() trims it and
// reduces runs of white space to one space: number 7 with "Ann  Lee" gives "No. 7 Ann Lee".
QString who(const StudentRecord& pupil)
{
    return QStringLiteral("No. %1 %2").arg(pupil.no).arg(pupil.fullName().simplified());
}

}  // namespace

SheetGridKind MarksGrid::marksKind()
{
    SheetGridKind kind;
    // The sheet is read and saved through these two functions, so they have to agree on the
    // columns they use; noClass holds the columns made from an empty subject list.
    kind.read = &MarksColumns::read;
    kind.save = &MarksService::saveSheet;
    kind.noClass = MarksColumns::of({});
    kind.tableName = tr("Class marks");
    kind.help = tr("Type each mark, or ABS for a pupil who missed the paper. Enter moves down, Tab moves right; "
                   "Ctrl+V pastes cells copied from a spreadsheet.");
    kind.saveText = tr("Save All");
    kind.saveTip = tr("Save the marks of every changed pupil and rank the class once");
    kind.notSaved = tr("Marks not saved");
    kind.noneChanged = tr("No marks were changed");
    kind.savedFor = tr("Marks saved for %1");
    kind.readFailed = tr("The marks of this class could not be read");
    kind.noColumns = tr("This class has no subjects yet: add them in Setup, Subjects");
    kind.pasteWhere = tr("Choose the cell the pasted marks start from first");
    // A tr call can choose the plural for one number only, so the pasted count is translated by
    // itself and put in for %1. With 12 filled and 3 ignored, the inner text covers the 12 and the
    // outer one the 3.
    kind.pastedPartly = [](int filled, int ignored) {
        return tr("Pasted %1; %n cell(s) fell outside the grid and were left out", "", ignored)
            .arg(tr("%n mark(s)", "", filled));
    };
    kind.discardTitle = tr("Discard Marks");
    kind.discardQuestion = tr("Discard the marks you typed?");
    // The line describes the whole pupil, so the column is not used. A fault in the row is tested
    // first, so no total is shown while a mark of the pupil cannot be saved; a row without marks
    // comes next, and only then the figures.
    kind.status = [](const ClassSheet& sheet, int row, int) {
        const StudentRecord& pupil = sheet.pupil(row);
        if (sheet.rowHasFault(row))
            return tr("%1: another mark of this pupil cannot be saved yet").arg(who(pupil));
        const MarksSummary summary = MarksColumns::summary(sheet, row);
        if (summary.blank)
            return tr("%1: no marks yet").arg(who(pupil));
        return tr("%1: Total %2, Average %3, Grade %4")
            .arg(who(pupil), summary.totalText(), summary.averageText(), summary.gradeText());
    };
    return kind;
}

// Fills the same description for remarks. keepTyped is set here and not for marks: remarks already
// typed survive a new read of the class, while the cells around them take the new defaults.
SheetGridKind MarksGrid::remarksKind()
{
    SheetGridKind kind;
    kind.read = &RemarksColumns::read;
    kind.save = &RemarkService::saveSheet;
    kind.noClass = RemarksColumns::of({});
    kind.keepTyped = true;
    kind.tableName = tr("Class remarks");
    // The limit is taken from RemarkService, so the text keeps up if that constant changes.
    kind.help = tr("Type a remark to replace the default of the pupil's grade (grey); clear it to follow the default "
                   "again. Up to %1 characters.")
                    .arg(RemarkService::kMaxLength);
    kind.saveText = tr("Save Remarks");
    kind.notSaved = tr("Remarks not saved");
    kind.noneChanged = tr("No remarks were changed");
    kind.savedFor = tr("Remarks saved for %1");
    kind.readFailed = tr("The remarks of this class could not be read");
    kind.pasteWhere = tr("Choose the cell the pasted remarks start from first");
    kind.pastedPartly = [](int filled, int ignored) {
        return tr("Pasted %1 of the cells; %2 fell outside the grid and were left out").arg(filled).arg(ignored);
    };
    kind.discardTitle = tr("Discard Remarks");
    kind.discardQuestion = tr("Discard the remarks you typed?");
    // Here the line depends on the cell. A typed remark wins whatever the grade; otherwise a pupil
    // with marks and grade B shows "the default of grade B", and one without marks has no grade to
    // take a default from.
    kind.status = [](const ClassSheet& sheet, int row, int column) {
        const StudentRecord& pupil = sheet.pupil(row);
        const QString holds = !sheet.isDefault(row, column) ? tr("typed")
                              : pupil.hasMarks()            ? tr("the default of grade %1").arg(pupil.overall_grade)
                                                            : tr("no marks yet, so no default");
        return tr("%1, %2: %3").arg(who(pupil), sheet.column(column).name, holds);
    };
    return kind;
}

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
    // Both buttons share one style; the checked state alone shows which sheet is open, so it has
    // to match the page on the stack.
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
    // The order of adding fixes the page numbers, marks 0 and remarks 1, which showRemarks and
    // remarksShown rely on. The first page added is the one shown, which fits the Marks button
    // checked above.
    m_marks = new SheetGrid(marksKind(), m_pages);
    m_pages->addWidget(m_marks);
    m_remarks = new SheetGrid(remarksKind(), m_pages);
    m_pages->addWidget(m_remarks);
    // The buttons are not in an exclusive group, so a click on the checked one would uncheck it;
    // showRemarks sets both states again. It listens to clicked, which setChecked does not emit,
    // so this cannot loop.
    connect(m_marksButton, &QPushButton::clicked, this, [this] { showRemarks(false); });
    connect(m_remarksButton, &QPushButton::clicked, this, [this] { showRemarks(true); });

    // What a grid saved, the other views of the window follow; the defaults of the
    // remarks follow the grades, so new marks of the class give new defaults.
    connect(m_marks, &SheetGrid::saved, this,
            [this](qint64 classId) { emit RecordsChanges::of(this)->marksChanged(classId); });
    connect(m_remarks, &SheetGrid::saved, this,
            [this](qint64 classId) { emit RecordsChanges::of(this)->remarksChanged(classId); });
    // This also receives the announcement made just above after a save of the marks, so that save
    // and one made elsewhere in the window take the same path.
    connect(RecordsChanges::of(this), &RecordsChanges::marksChanged, this, [this](qint64 classId) {
        m_marks->followChange(classId);
        m_remarks->followChange(classId);
    });
}

void MarksGrid::loadClass(std::optional<qint64> classId)
{
    m_marks->loadClass(classId);
    m_remarks->loadClass(classId);
}

void MarksGrid::showRemarks(bool shown)
{
    // The page is switched before the focus is set, so the keyboard goes to a table that is on
    // screen.
    m_pages->setCurrentIndex(shown ? 1 : 0);
    m_marksButton->setChecked(!shown);
    m_remarksButton->setChecked(shown);
    (shown ? m_remarks : m_marks)->view()->setFocus();
}

bool MarksGrid::remarksShown() const { return m_pages->currentIndex() == 1; }

// Both sheets get the search, the hidden one too, so switching between them shows the same choice
// of pupils. The marks filter below works the same way.
void MarksGrid::setSearch(const QString& search)
{
    m_marks->setSearch(search);
    m_remarks->setSearch(search);
}

void MarksGrid::setMarksFilter(PupilFilter::Marks marks)
{
    m_marks->setMarksFilter(marks);
    m_remarks->setMarksFilter(marks);
}

bool MarksGrid::hasUnsavedChanges() const { return m_marks->hasUnsavedChanges() || m_remarks->hasUnsavedChanges(); }

// Both have to agree. A refusal for the marks ends it at once, and the question about the remarks
// is then not asked.
bool MarksGrid::confirmDiscard() { return m_marks->confirmDiscard() && m_remarks->confirmDiscard(); }

void MarksGrid::discardTyped()
{
    m_remarks->discardTyped();
    m_marks->discardTyped();
}

// Saves the marks only, whichever sheet is shown; typed remarks are left as they are.
bool MarksGrid::saveAll() { return m_marks->saveAll(); }

// Saves just the sheet on screen, so entries typed in the other remain unsaved. The result of the
// save is not passed on: true comes back after a failed one as well.
bool MarksGrid::saveInView()
{
    (remarksShown() ? m_remarks : m_marks)->saveAll();
    return true;
}

void MarksGrid::pasteText(const QString& text) { m_marks->pasteText(text); }

// This, model, messageLine and pasteText go to the marks sheet even while the remarks are shown;
// the other sheet is reached through remarks().
MarksGridView* MarksGrid::view() const { return m_marks->view(); }

ClassSheetModel* MarksGrid::model() const { return m_marks->model(); }

QString MarksGrid::messageLine() const { return m_marks->messageLine(); }
