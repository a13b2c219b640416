/*
 * Lets the user adjust a PromotionPlan held in memory, then has PromotionService carry it out or
 * undo the latest promotion. read() fetches the plan and the undo state, picks the plan page or
 * the done page, and refills from the top: class list, chosen class, pupil rows, preview. Edits
 * run the other way, from a box into m_plan, after which the parts that depend on them are
 * redrawn. m_current is the class shown, as an index into the plan, and m_filling tells the target
 * and fate handlers that the code itself is changing the widgets.
 */
#include "screens/year/promotion_tab.h"

#include "platform/count_text.h"
#include "school/promotion_refusal.h"
#include "school/promotion_service.h"
#include "store/failure_text.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMetaMethod>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The columns in table order, which the header labels in fillPupils() must follow. ColumnCount
// stays last so that it equals the number of columns.
enum Column { No, Name, Stream, KeepBack, Leaves, NewStream, ColumnCount };

QString leavesSchool() { return QCoreApplication::translate("PromotionTab", "Leaves school"); }
QString choose() { return QCoreApplication::translate("PromotionTab", "Choose…"); }

// A cell under a cell widget: named as the widget is, for screen readers walking the table.
QTableWidgetItem* namedCell(const QString& name)
{
    auto* item = new QTableWidgetItem;
    item->setData(Qt::AccessibleTextRole, name);
    return item;
}

QWidget* centred(QWidget* widget)
{
    // Made without a parent: the table takes ownership once it is set as a cell widget, and the
    // layout makes the box a child of this wrapper, so both go when the cell is cleared.
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(widget);
    return cell;
}

}  // namespace

PromotionTab::PromotionTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Widgets made here without a parent get one when their layout belongs to a widget, so none
    // needs deleting by hand.
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("promotionHeader"));
    Theme::apply(bar, Theme::Style::HeaderBar);
    bar->setMinimumHeight(58);
    auto* header = new QHBoxLayout(bar);
    header->setContentsMargins(24, 10, 24, 10);
    header->setSpacing(10);
    auto* title = new QLabel(tr("Promotion at the year's end"));
    Theme::apply(title, Theme::Style::ItemTitle);
    header->addWidget(title);
    header->addStretch();
    m_undo = new QPushButton(tr("Undo Promotion"));
    m_undo->setAccessibleName(m_undo->text());
    m_undo->setMinimumHeight(36);
    m_promote = new QPushButton(tr("Promote"));
    m_promote->setAccessibleName(m_promote->text());
    m_promote->setMinimumHeight(36);
    Theme::apply(m_promote, Theme::Style::PrimaryButton);
    header->addWidget(m_undo);
    header->addWidget(m_promote);
    layout->addWidget(bar);

    m_status = new QLabel;
    m_status->setWordWrap(true);
    m_status->setContentsMargins(24, 8, 24, 8);
    layout->addWidget(m_status);

    m_pages = new QStackedWidget;
    m_planPage = new QWidget;
    auto* planLayout = new QVBoxLayout(m_planPage);
    planLayout->setContentsMargins(0, 0, 0, 0);
    planLayout->setSpacing(0);
    layout->addWidget(m_pages, 1);
    m_pages->addWidget(m_planPage);

    auto* body = new QHBoxLayout;
    body->setContentsMargins(24, 8, 24, 8);
    body->setSpacing(16);
    auto* left = new QVBoxLayout;
    auto* classesLabel = new QLabel(tr("Classes"));
    Theme::apply(classesLabel, Theme::Style::Strong);
    m_classes = new QListWidget;
    m_classes->setAccessibleName(classesLabel->text());
    m_classes->setFixedWidth(300);
    classesLabel->setBuddy(m_classes);
    left->addWidget(classesLabel);
    left->addWidget(m_classes, 1);
    body->addLayout(left);

    auto* right = new QVBoxLayout;
    auto* targetRow = new QHBoxLayout;
    m_classHeading = new QLabel;
    Theme::apply(m_classHeading, Theme::Style::SectionTitle);
    auto* targetLabel = new QLabel(tr("Moves to"));
    m_target = new QComboBox;
    m_target->setAccessibleName(targetLabel->text());
    m_target->setMinimumWidth(220);
    targetLabel->setBuddy(m_target);
    targetRow->addWidget(m_classHeading);
    targetRow->addStretch();
    targetRow->addWidget(targetLabel);
    targetRow->addWidget(m_target);
    right->addLayout(targetRow);
    m_pupils = new QTableWidget(0, ColumnCount);
    m_pupils->setAccessibleName(tr("Pupils"));
    m_pupils->verticalHeader()->hide();
    // Changes are made through the boxes placed in the cells, so the items under them are not
    // editable.
    m_pupils->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pupils->setSelectionMode(QAbstractItemView::NoSelection);
    m_pupils->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all columns, which would otherwise set this one back to its
    // contents' width. The name takes the room the others leave.
    m_pupils->horizontalHeader()->setSectionResizeMode(Name, QHeaderView::Stretch);
    m_pupils->horizontalHeader()->setMinimumSectionSize(60);
    right->addWidget(m_pupils, 1);
    body->addLayout(right, 1);
    planLayout->addLayout(body, 1);

    auto* footer = new QVBoxLayout;
    footer->setContentsMargins(24, 4, 24, 14);
    m_preview = new QLabel;
    m_preview->setWordWrap(true);
    Theme::apply(m_preview, Theme::Style::Strong);
    m_incomplete = new QLabel;
    m_incomplete->setWordWrap(true);
    Theme::apply(m_incomplete, Theme::Style::ErrorText);
    footer->addWidget(m_preview);
    footer->addWidget(m_incomplete);
    planLayout->addLayout(footer);

    // What the latest promotion did, while it can be undone.
    m_donePage = new QWidget;
    auto* doneLayout = new QVBoxLayout(m_donePage);
    doneLayout->setContentsMargins(24, 16, 24, 16);
    doneLayout->setSpacing(10);
    m_done = new QLabel;
    m_done->setWordWrap(true);
    Theme::apply(m_done, Theme::Style::SectionTitle);
    m_doneNote = new QLabel(
        tr("Undo Promotion puts every pupil back in the class and stream it came from, with the remarks typed for it, "
           "and brings back the pupils who left school, until a pupil, a mark or a remark is changed. After that, "
           "this tab offers the plan for the next promotion."));
    m_doneNote->setWordWrap(true);
    m_doneNote->setAccessibleName(m_doneNote->text());
    doneLayout->addWidget(m_done);
    doneLayout->addWidget(m_doneNote);
    doneLayout->addStretch();
    m_pages->addWidget(m_donePage);

    // List rows are added in plan order, so the row number can serve directly as the class index.
    connect(m_classes, &QListWidget::currentRowChanged, this, &PromotionTab::showClass);
    connect(m_target, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Refilling the box signals too, and an emptied box signals index -1; neither is a choice
        // of the user.
        if (m_filling || m_current < 0 || index < 0)
            return;
        const QVariant id = m_target->itemData(index);
        // "Leaves school" carries no data, so its invalid value becomes nullopt, which stands for
        // no target class.
        m_plan.setTarget(size_t(m_current), id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt);
        // The class's line names its target, so it is rewritten in place; the current row does not
        // change and showClass() is not run.
        m_classes->item(m_current)->setText(classLine(size_t(m_current)));
        // The target decides the last column's heading and the streams on offer, so the rows are
        // built anew.
        fillPupils();
        updatePreview();
    });
    connect(m_promote, &QPushButton::clicked, this, &PromotionTab::promote);
    connect(m_undo, &QPushButton::clicked, this, &PromotionTab::undo);
    // Closing is a step on the way to promoting: once exams are closed the plan is
    // read again (the pupils' results changed) with the choices already made.
    connect(RecordsChanges::of(this), &RecordsChanges::examsChanged, this, [this] { read(true); });
    // Comes last because it fills the widgets made above.
    load();
}

// Starts from a fresh plan and drops the choices made in the old one.
void PromotionTab::load() { read(false); }

bool PromotionTab::showsDone() const { return m_pages->currentWidget() == m_donePage; }

void PromotionTab::read(bool keepChoices)
{
    PromotionService::UndoCheck undo;
    QString done;
    try {
        // Built in a local and moved to m_plan as the last step, so a read that throws leaves the
        // previous plan and its choices in place.
        PromotionPlan plan = PromotionService::buildPlan();
        m_openExams = PromotionService::classesWithOpenExams();
        undo = PromotionService::undoCheck();
        // The text is fetched only when the done page will show it.
        if (undo.allowed)
            done = PromotionService::lastPromotionText();
        // Needs the old plan, so it has to come before m_plan is replaced.
        if (keepChoices)
            plan.keepChoicesOf(m_plan);
        m_plan = std::move(plan);
    } catch (const std::exception& error) {
        // The method goes on after the notice, so that the buttons, status line and lists are
        // still redrawn from what is held.
        Notice::show(this, FailureText::notice(tr("The promotion plan could not be read"), error), Notice::Kind::Error);
        undo.reason = tr("The records could not be read.");
    }
    m_undo->setEnabled(undo.allowed);
    m_undo->setToolTip(
        undo.allowed
            ? tr("Put every pupil back as before the promotion of %1").arg(PromotionService::shownTime(undo.madeAt))
            : undo.reason);

    // Pupils just promoted are not offered a second promotion: the tab says what was
    // done until it is undone or the new year's work has changed something.
    m_done->setText(done);
    m_done->setAccessibleName(done);
    // The done page and a disabled "Promote" go together; promote() relies on the page to turn
    // away a second promotion.
    m_pages->setCurrentWidget(undo.allowed ? m_donePage : m_planPage);
    m_promote->setEnabled(!undo.allowed);
    m_promote->setToolTip(undo.allowed ? tr("The pupils have been promoted. To promote them otherwise, "
                                            "undo that promotion first.")
                                       : QString());

    QStringList status;
    if (!m_openExams.isEmpty())
        status << PromotionService::openExamsReason(m_openExams);
    // Shown here only when a promotion time is given; without one the reason appears just in the
    // button's tool tip.
    if (!undo.allowed && !undo.madeAt.isEmpty())
        status << undo.reason;
    m_status->setText(status.join(QLatin1Char(' ')));
    m_status->setAccessibleName(m_status->text());
    m_status->setVisible(!status.isEmpty());
    // Open exams give the line a lightened warning colour; when only the undo reason is shown it
    // gets the light accent colour.
    m_status->setStyleSheet(
        QStringLiteral("background: %1; color: %2;")
            .arg((m_openExams.isEmpty() ? Theme::accentLight() : QColor(Theme::warning()).lighter(170)).name(),
                 Theme::text().name()));
    fillClassList();
}

// Gives "class → target (pupils)". The number is the whole class, including pupils kept back or
// leaving, so a changed fate does not alter the line and setFate() leaves the list alone.
QString PromotionTab::classLine(size_t classIndex) const
{
    const PromotionPlan::ClassPlan& plan = m_plan.classes()[classIndex];
    // A null target, whether none is set or the plan does not know the id, is shown as leaving
    // school.
    const PromotionPlan::SchoolClassInfo* target = plan.target ? m_plan.schoolClass(*plan.target) : nullptr;
    return QStringLiteral("%1  →  %2   (%3)")
        .arg(plan.name, target ? target->name : leavesSchool(), CountText::pupils(int(plan.pupils.size())));
}

void PromotionTab::fillClassList()
{
    const int keep = m_current;
    // Clearing the list changes its current row, and the signal would run showClass() in the
    // middle of the refill.
    m_classes->blockSignals(true);
    m_classes->clear();
    for (size_t i = 0; i < m_plan.classes().size(); ++i)
        m_classes->addItem(classLine(i));
    m_classes->blockSignals(false);
    m_current = -1;
    // No row is current after the clear, so this is a change that signals and runs showClass(). A
    // row still in range is kept: with five classes, row 3 stays 3, while row 7, or the -1 left by
    // promote() and undo(), becomes 0.
    if (!m_plan.classes().empty())
        m_classes->setCurrentRow(keep >= 0 && keep < int(m_plan.classes().size()) ? keep : 0);
    else
        showClass(-1);
    // The preview covers the whole plan, so it is due even when no class is shown.
    updatePreview();
}

void PromotionTab::showClass(int classIndex)
{
    m_current = classIndex;
    // Set before the box is touched: the first item added becomes current, and without the flag
    // the handler would store that class as the new target in the plan.
    m_filling = true;
    m_target->clear();
    if (classIndex < 0 || classIndex >= int(m_plan.classes().size())) {
        // With no class to show, the heading, target box and rows of the one before are cleared.
        // The flag must be lowered on this way out too.
        m_classHeading->clear();
        m_target->setEnabled(false);
        m_pupils->setRowCount(0);
        m_filling = false;
        return;
    }
    const PromotionPlan::ClassPlan& plan = m_plan.classes()[size_t(classIndex)];
    m_classHeading->setText(plan.name);
    m_target->setEnabled(true);
    for (const PromotionPlan::SchoolClassInfo& info : m_plan.schoolClasses()) {
        // A class is not offered as its own target; pupils who stay in it are marked as kept back
        // instead.
        if (info.id != plan.classId)
            m_target->addItem(info.name, info.id);
    }
    // Added last and without data: the handler reads the missing data as no target, and the next
    // line finds the entry by its position.
    m_target->addItem(leavesSchool());
    // With three other classes at 0 to 2, "Leaves school" is at 3, which is the count of 4 less
    // one.
    const int at = plan.target ? m_target->findData(*plan.target) : m_target->count() - 1;
    m_target->setCurrentIndex(at);
    // Lowered before the call because fillPupils() raises and lowers the same flag itself.
    m_filling = false;
    fillPupils();
}

void PromotionTab::fillPupils()
{
    m_filling = true;
    // Relies on m_current being a class of the plan, which showClass() and the target handler
    // check before they call.
    const size_t c = size_t(m_current);
    const PromotionPlan::ClassPlan& plan = m_plan.classes()[c];
    const PromotionPlan::SchoolClassInfo* target = plan.target ? m_plan.schoolClass(*plan.target) : nullptr;
    // Set on each refill because the last label names the target class, and before the rows
    // because fillStreamCell() reads that label as the accessible name of its box.
    m_pupils->setHorizontalHeaderLabels({tr("No"), tr("Name"), tr("Stream"), tr("Keep back"), leavesSchool(),
                                         target ? tr("Stream in %1").arg(target->name) : tr("Stream after")});
    // Rows of the class shown before go first, with their cell widgets.
    m_pupils->setRowCount(0);
    m_pupils->setRowCount(int(plan.pupils.size()));
    for (int row = 0; row < int(plan.pupils.size()); ++row) {
        const PromotionPlan::Pupil& pupil = plan.pupils[size_t(row)];
        m_pupils->setItem(row, No, new QTableWidgetItem(QString::number(pupil.no)));
        m_pupils->setItem(row, Name, new QTableWidgetItem(pupil.name));
        auto* stream = new QTableWidgetItem(pupil.stream);
        // An empty cell would give a screen reader nothing to say.
        if (pupil.stream.isEmpty())
            stream->setData(Qt::AccessibleTextRole, tr("no stream"));
        m_pupils->setItem(row, Stream, stream);
        auto* keep = new QCheckBox(tr("Keep back"));
        keep->setAccessibleName(keep->text());
        // Checked before the signal is connected, so showing the stored fate does not count as a
        // change of it.
        keep->setChecked(pupil.fate == PromotionPlan::Fate::KeptBack);
        auto* leaves = new QCheckBox(leavesSchool());
        leaves->setAccessibleName(leaves->text());
        leaves->setChecked(pupil.fate == PromotionPlan::Fate::Leaves);
        // The row can be captured because the table is not sorted and rows are not moved: it stays
        // the pupil's index in the plan until the next refill. The class is taken from m_current
        // at the time of the click.
        connect(keep, &QCheckBox::toggled, this, [this, row](bool on) {
            // Clearing a box, this one or the other, returns the pupil to moving with the class.
            setFate(row, on ? PromotionPlan::Fate::KeptBack : PromotionPlan::Fate::Moves);
        });
        connect(leaves, &QCheckBox::toggled, this,
                [this, row](bool on) { setFate(row, on ? PromotionPlan::Fate::Leaves : PromotionPlan::Fate::Moves); });
        // The items lie under the cell widgets and carry their names for screen readers.
        m_pupils->setItem(row, KeepBack, namedCell(keep->text()));
        m_pupils->setItem(row, Leaves, namedCell(leaves->text()));
        m_pupils->setCellWidget(row, KeepBack, centred(keep));
        m_pupils->setCellWidget(row, Leaves, centred(leaves));
        fillStreamCell(row);
    }
    m_filling = false;
}

// Rebuilds the last cell of one row: plain text when nothing is left to decide, or a box of the
// target's streams when the pupil moves and the plan needs a choice.
void PromotionTab::fillStreamCell(int row)
{
    const size_t c = size_t(m_current);
    const size_t p = size_t(row);
    const PromotionPlan::Pupil& pupil = m_plan.classes()[c].pupils[p];
    // An item does not replace a cell widget, so a box from the former state would stay on top of
    // the new text.
    m_pupils->removeCellWidget(row, NewStream);
    const PromotionPlan::Outcome outcome = m_plan.outcome(c, p);
    // The text depends on the outcome: the stream the pupil stays in, "leaves school", or the
    // stream in the new class. It may be empty, and is then read out as "no stream".
    if (outcome != PromotionPlan::Outcome::Moves || !m_plan.needsStreamChoice(c, p)) {
        QString text;
        if (outcome == PromotionPlan::Outcome::KeptBack)
            text = tr("stays in %1").arg(pupil.stream);
        else if (outcome == PromotionPlan::Outcome::Leaves)
            text = tr("leaves school");
        else
            text = pupil.targetStream.value_or(QString());
        auto* item = new QTableWidgetItem(text);
        if (text.isEmpty())
            item->setData(Qt::AccessibleTextRole, tr("no stream"));
        m_pupils->setItem(row, NewStream, item);
        return;
    }
    const QString header = m_pupils->horizontalHeaderItem(NewStream)->text();
    m_pupils->setItem(row, NewStream, namedCell(header));
    auto* choice = new QComboBox;
    choice->setAccessibleName(header);
    choice->setToolTip(tr("Stream %1 does not exist there: choose one").arg(pupil.stream));
    // The prompt has no data, which is how the handler below tells it from a stream.
    choice->addItem(choose());
    for (const QString& stream : m_plan.targetStreams(c))
        choice->addItem(stream, stream);
    // A stream the plan already holds is selected again. This comes before the connection, so it
    // is not stored a second time.
    choice->setCurrentIndex(pupil.targetStream ? choice->findData(*pupil.targetStream) : 0);
    // The danger colour marks a pupil whose stream is still to be chosen; the handler removes it
    // once one is picked.
    if (!pupil.targetStream)
        choice->setStyleSheet(
            QStringLiteral("QComboBox { color: %1; font-weight: bold; }").arg(Theme::danger().name()));
    connect(choice, &QComboBox::currentIndexChanged, this, [this, row, choice](int index) {
        const QVariant stream = choice->itemData(index);
        if (!stream.isValid())
            return;  // "Choose…" is only the prompt
        m_plan.chooseStream(size_t(m_current), size_t(row), stream.toString());
        // Only the marking is removed and the cell is not rebuilt, so the box the user is working
        // in stays in place.
        choice->setStyleSheet(QString());
        updatePreview();
    });
    m_pupils->setCellWidget(row, NewStream, centred(choice));
}

void PromotionTab::setFate(int row, PromotionPlan::Fate fate)
{
    // Stops the calls that this method causes itself. If "Leaves school" is ticked while "Keep
    // back" is on, the plan gets Leaves and "Keep back" is cleared below; its signal would
    // otherwise come back here and set the pupil to Moves.
    if (m_filling || m_current < 0)
        return;
    m_plan.setFate(size_t(m_current), size_t(row), fate);
    // The two boxes of a row exclude each other: show the fate as the plan holds it.
    m_filling = true;
    const PromotionPlan::Fate now = m_plan.classes()[size_t(m_current)].pupils[size_t(row)].fate;
    for (const Column column : {KeepBack, Leaves}) {
        // The cell holds the wrapper made by centred(), so the check box is looked up inside it.
        if (auto* box = m_pupils->cellWidget(row, column)->findChild<QCheckBox*>())
            box->setChecked(now == (column == KeepBack ? PromotionPlan::Fate::KeptBack : PromotionPlan::Fate::Leaves));
    }
    m_filling = false;
    // The last column shows the result of the fate, so it may turn from text to a box or back.
    fillStreamCell(row);
    updatePreview();
}

void PromotionTab::updatePreview()
{
    // The counts are of every class in the plan, not just the one shown.
    const PromotionPlan::Counts counts = m_plan.counts();
    QStringList into;
    // An entry of P5 and 30 reads "30 into P5".
    for (const auto& entry : counts.intoClass)
        into << tr("%1 into %2").arg(entry.second).arg(entry.first);
    QString text = tr("Preview: %1 move up, %2 kept back, %3 leave school.")
                       .arg(CountText::pupils(counts.moving))
                       .arg(counts.keptBack)
                       .arg(counts.leaving);
    if (!into.isEmpty())
        text += QLatin1Char(' ') + into.join(QStringLiteral(", ")) + QLatin1Char('.');
    m_preview->setText(text);
    m_preview->setAccessibleName(text);
    // An empty reason means the plan is complete and hides the line; promote() tests the same text
    // before it goes on.
    const QString incomplete = m_plan.incompleteReason();
    m_incomplete->setText(incomplete);
    m_incomplete->setAccessibleName(incomplete);
    m_incomplete->setVisible(!incomplete.isEmpty());
}

void PromotionTab::offerToCloseExams(const QStringList& classNames)
{
    const QString reason = PromotionService::openExamsReason(classNames);
    // The closing itself is left to whoever is connected to the signal. With no receiver the offer
    // would lead nowhere, so the user is only told the reason.
    if (!isSignalConnected(QMetaMethod::fromSignal(&PromotionTab::closeExamsRequested))) {
        MessageBox::inform(this, tr("Exams Still Open"), reason);
        return;
    }
    if (!MessageBox::confirm(this, tr("Exams Still Open"),
                             reason + tr("\n\nClose them now? Their results are kept as closed exams."),
                             tr("Close Exams…")))
        return;
    // The promotion does not continue by itself. Once the exams are closed, examsChanged rereads
    // the plan with its choices kept, and the user presses "Promote" again.
    emit closeExamsRequested(classNames);
}

void PromotionTab::promote()
{
    if (showsDone())
        return;  // the pupils shown were promoted just now: undo that first
    try {
        // Asked anew because m_openExams dates from the last read and exams may have been opened
        // or closed since.
        const QStringList open = PromotionService::classesWithOpenExams();
        if (!open.isEmpty()) {
            offerToCloseExams(open);
            return;
        }
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("Nothing was promoted"), error), Notice::Kind::Error);
        return;
    }
    // Tested before the question, so the user is not asked to confirm a plan with choices missing.
    const QString incomplete = m_plan.incompleteReason();
    if (!incomplete.isEmpty()) {
        Notice::show(this, incomplete, Notice::Kind::Error);
        return;
    }
    // The question gives the plan's numbers; the notice afterwards gives those that the service
    // reports.
    const PromotionPlan::Counts counts = m_plan.counts();
    const QString question =
        tr("Move %1 up, keep %2 back and let %3 leave school?\n\nPupils keep their numbers and their "
           "history. The promotion can be undone until a pupil, a mark or a remark is changed.")
            .arg(CountText::pupils(counts.moving), CountText::pupils(counts.keptBack),
                 CountText::pupils(counts.leaving));
    if (!MessageBox::confirm(this, tr("Promote Pupils"), question, tr("Promote")))
        return;
    try {
        const PromotionService::Result result = PromotionService::promote(m_plan);
        Notice::show(this,
                     tr("Promoted: %1 moved up, %2 kept back, %3 left school")
                         .arg(result.moved)
                         .arg(result.keptBack)
                         .arg(result.left),
                     Notice::Kind::Success);
    } catch (const PromotionRefusal& refusal) {
        // A refusal explains itself and is shown as it is, while other errors get "Nothing was
        // promoted" in front. Both return without a reload, so the choices stay for another try.
        Notice::show(this, refusal.message(), Notice::Kind::Error);
        return;
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("Nothing was promoted"), error), Notice::Kind::Error);
        return;
    }
    // The next list starts at its first class, not at the row chosen for the old plan.
    m_current = -1;
    // Reloaded before the signal, so this tab already shows the new state when the receivers
    // react.
    load();
    emit RecordsChanges::of(this)->pupilsChanged();
}

void PromotionTab::undo()
{
    PromotionService::UndoCheck check;
    try {
        // Checked again at the click, since a pupil, mark or remark may have changed after the tab
        // was last read.
        check = PromotionService::undoCheck();
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The promotion was not undone"), error), Notice::Kind::Error);
        return;
    }
    if (!check.allowed) {
        Notice::show(this, check.reason, Notice::Kind::Error);
        // Brings the page, button and status line into step with the refusal just shown.
        load();
        return;
    }
    const QString question =
        tr("Put every pupil of the promotion of %1 back in the class and stream it came from, and bring "
           "back the pupils who left school?")
            .arg(PromotionService::shownTime(check.madeAt));
    if (!MessageBox::confirm(this, tr("Undo Promotion"), question, tr("Undo Promotion")))
        return;
    // Separates the two endings: the tab is reloaded after a failure as well, but pupilsChanged is
    // sent only when pupils were put back.
    bool undone = false;
    try {
        const int putBack = PromotionService::undo();
        Notice::show(this, tr("Promotion undone: %1 put back").arg(CountText::pupils(putBack)), Notice::Kind::Success);
        undone = true;
    } catch (const PromotionRefusal& refusal) {
        Notice::show(this, refusal.message(), Notice::Kind::Error);
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The promotion was not undone"), error), Notice::Kind::Error);
    }
    // Whatever the result, the tab is read afresh from the first class and earlier choices are
    // dropped.
    m_current = -1;
    load();
    if (undone)
        emit RecordsChanges::of(this)->pupilsChanged();
}
