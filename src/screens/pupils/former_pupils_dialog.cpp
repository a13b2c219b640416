/*
 * Shows the former pupils in a searchable table and opens the history of one of them. The
 * constructor reads them once into m_all; from then on each change of the search runs setSearch()
 * and fill(), which works only on that copy. fill() writes m_shown and the table in the same
 * order, so a table row is also an index into m_shown. openHistory() depends on this, and sorting
 * the table alone would open the wrong pupil.
 */
#include "screens/pupils/former_pupils_dialog.h"

#include "platform/count_text.h"
#include "pupils/pupil_filter.h"
#include "school/promotion_service.h"
#include "screens/shared/pupil_history_dialog.h"
#include "store/failure_text.h"
#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

FormerPupilsDialog::FormerPupilsDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Former Pupils"));
    resize(860, 560);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);
    layout->addWidget(DialogStyle::heading(windowTitle(), this));

    auto* searchRow = new QHBoxLayout;
    auto* searchLabel = new QLabel(tr("Search"), this);
    m_search = new QLineEdit(this);
    m_search->setAccessibleName(searchLabel->text());
    m_search->setPlaceholderText(tr("Name or number"));
    m_search->setClearButtonEnabled(true);
    searchLabel->setBuddy(m_search);
    m_count = new QLabel(this);
    Theme::apply(m_count, Theme::Style::Hint);
    searchRow->addWidget(searchLabel);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_count);
    layout->addLayout(searchRow);

    m_table = new QTableWidget(0, 5, this);
    m_table->setAccessibleName(tr("Former pupils"));
    // The order of these titles must match the column numbers used in fill().
    m_table->setHorizontalHeaderLabels({tr("No"), tr("Name"), tr("Last Class"), tr("Stream"), tr("Left School")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Has to follow the call for all columns, which would otherwise set the name column back to
    // fitting its contents.
    m_table->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    m_history = new QPushButton(tr("History"), this);
    m_history->setAccessibleName(m_history->text());
    m_history->setToolTip(tr("Every exam of the chosen pupil"));
    m_history->setMinimumHeight(34);
    // Enter in the search or the list opens the chosen pupil's History.
    m_history->setDefault(true);
    m_history->setEnabled(false);
    auto* close = new QPushButton(tr("Close"), this);
    close->setAccessibleName(close->text());
    close->setMinimumHeight(34);
    buttons->addWidget(m_history);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &FormerPupilsDialog::setSearch);
    connect(m_history, &QPushButton::clicked, this, &FormerPupilsDialog::openHistory);
    // History needs a selected row, so the button follows the selection.
    connect(m_table, &QTableWidget::itemSelectionChanged, this,
            [this] { m_history->setEnabled(!m_table->selectedItems().isEmpty()); });
    connect(m_table, &QTableWidget::cellDoubleClicked, this, [this] { openHistory(); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // If this throws, m_all stays empty and the reason goes into m_count; fill() then leaves
        // that text standing, because it writes its own empty message only into an empty label.
        m_all = PromotionService::formerStudents();
    } catch (const std::exception& error) {
        m_count->setText(FailureText::notice(tr("The former pupils could not be read"), error));
        Theme::apply(m_count, Theme::Style::ErrorText);
    }
    fill();
}

// A new text is only put into the field; the resulting textChanged calls this method again with
// equal texts, and that second call fills the table. The table is therefore filled once, whether
// the user types or code calls this.
void FormerPupilsDialog::setSearch(const QString& text)
{
    if (m_search->text() != text)
        m_search->setText(text);  // comes back here through textChanged
    else
        fill();
}

std::vector<FormerStudent> FormerPupilsDialog::shown() const { return m_shown; }

// Rebuilds the shown pupils from m_all on every call, so a shorter search brings back rows that a
// longer one had left out.
void FormerPupilsDialog::fill()
{
    PupilFilter filter;
    filter.setSearch(m_search->text().trimmed());
    filter.setFindsNumbers(true);
    m_shown.clear();
    for (const FormerStudent& pupil : m_all) {
        if (filter.accepts(pupil.student))
            m_shown.push_back(pupil);
    }
    m_table->setRowCount(int(m_shown.size()));
    for (int row = 0; row < int(m_shown.size()); ++row) {
        const FormerStudent& pupil = m_shown[size_t(row)];
        // The table owns its items and deletes the one it replaces, so refilling a row needs no
        // clean-up.
        m_table->setItem(row, 0, new QTableWidgetItem(QString::number(pupil.student.no)));
        m_table->setItem(row, 1, new QTableWidgetItem(pupil.student.fullName()));
        m_table->setItem(row, 2, new QTableWidgetItem(pupil.student.class_name));
        auto* stream = new QTableWidgetItem(pupil.student.stream);
        // An empty cell gives a screen reader nothing to say, so it gets a spoken text while
        // staying blank on screen.
        if (pupil.student.stream.isEmpty())
            stream->setData(Qt::AccessibleTextRole, tr("no stream"));
        m_table->setItem(row, 3, stream);
        m_table->setItem(row, 4, new QTableWidgetItem(PromotionService::shownDate(pupil.left_at)));
    }
    if (m_all.empty() && m_count->text().isEmpty())
        m_count->setText(tr("No pupil has left school at a promotion"));
    else if (!m_all.empty())
        m_count->setText(tr("%1 of %n former pupil(s)", "", int(m_all.size())).arg(m_shown.size()));
    m_count->setAccessibleName(m_count->text());
    // Refilling can remove the selected row, so the button is set again here as well.
    m_history->setEnabled(!m_table->selectedItems().isEmpty());
}

void FormerPupilsDialog::openHistory()
{
    const int row = m_table->currentRow();
    // The current row is -1 when the table has no current cell, for example when it is empty.
    if (row < 0 || row >= int(m_shown.size()))
        return;
    PupilHistoryDialog::showFor(this, m_shown[size_t(row)].id());
}
