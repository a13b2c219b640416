/*
 * Builds the whole check view in the constructor from an ImportCheck whose rows have already been
 * judged. The number of good rows decides both the summary text and whether the import button can
 * be used, while problems of the file itself replace the summary and hide the lines about
 * destination and kept cells. Nothing is imported here: the two buttons only end the dialog as
 * accepted or rejected, and the caller acts on that result.
 */
#include "screens/shared/import_check_dialog.h"

#include "platform/count_text.h"
#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ImportCheckDialog::ImportCheckDialog(const QString& title, const ImportCheck& check, const QString& importText,
                                     QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    resize(900, 560);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);
    layout->addWidget(DialogStyle::heading(title, this));

    const int good = check.goodCount();
    const int total = int(check.rows.size());
    QString summary;
    // Problems of the file come first, whatever the row counts say. Otherwise the count passed to
    // tr() fills %n and picks the plural form, and arg() then fills %1: 7 good rows out of 10 give
    // "7 of 10".
    if (!check.fileProblems.empty())
        summary = tr("The file cannot be imported as it is. Mend it in the spreadsheet and import it again.");
    else if (good == total)
        summary = tr("All %n row(s) are good.", "", int(total));
    else
        summary =
            tr("%1 of %n row(s) are good; rows with problems are shown in red and are not imported.", "", int(total))
                .arg(good);
    m_summary = new QLabel(summary, this);
    m_summary->setAccessibleName(summary);
    m_summary->setWordWrap(true);
    Theme::apply(m_summary, Theme::Style::Strong);
    layout->addWidget(m_summary);

    // Which exam the rows go into, so that a file meant for another exam is seen here.
    m_destination = new QLabel(check.destination, this);
    m_destination->setAccessibleName(check.destination);
    m_destination->setWordWrap(true);
    // Hidden when the file has problems, since the summary then says that it cannot be imported as
    // it is.
    m_destination->setVisible(!check.destination.isEmpty() && check.fileProblems.empty());
    layout->addWidget(m_destination);

    // An empty mark cell is no mistake but still changes nothing: say how many there are.
    m_kept = new QLabel(check.keptCellsText(), this);
    m_kept->setAccessibleName(m_kept->text());
    m_kept->setWordWrap(true);
    m_kept->setVisible(!m_kept->text().isEmpty() && check.fileProblems.empty());
    layout->addWidget(m_kept);

    for (const ImportCheck::Problem& problem : check.fileProblems) {
        auto* line = new QLabel(problem.text(), this);
        line->setAccessibleName(problem.text());
        line->setWordWrap(true);
        Theme::apply(line, Theme::Style::ErrorText);
        layout->addWidget(line);
    }

    // Row number, the file's own columns, then the problems.
    m_table = new QTableWidget(int(check.rows.size()), int(check.headers.size()) + 2, this);
    m_table->setAccessibleName(tr("Rows of the file"));
    QStringList labels{tr("Row")};
    for (const QString& header : check.headers)
        labels.append(header.isEmpty() ? tr("(no name)") : header);
    // The Problems column comes last, so a file with 3 columns makes a table of 5: the row number
    // in column 0, the file's cells in 1 to 3 and the problems in 4.
    labels.append(tr("Problems"));
    m_table->setHorizontalHeaderLabels(labels);
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setWordWrap(true);
    const QColor problemFill = QColor(Theme::danger()).lighter(185);
    const int problemsColumn = m_table->columnCount() - 1;
    for (int r = 0; r < int(check.rows.size()); ++r) {
        const ImportCheck::Row& row = check.rows[size_t(r)];
        m_table->setItem(r, 0, new QTableWidgetItem(QString::number(row.number)));
        // A row shorter than the header gives an empty string from value(), so every cell of the
        // table still gets an item.
        for (int c = 0; c < int(check.headers.size()); ++c)
            m_table->setItem(r, c + 1, new QTableWidgetItem(row.cells.value(c)));
        QStringList problems;
        for (const ImportCheck::Problem& problem : row.problems)
            problems.append(problem.text());
        m_table->setItem(r, problemsColumn, new QTableWidgetItem(problems.join(QLatin1Char('\n'))));
        // The colouring calls item() without a null check, so it must stay after the loops that
        // fill every column of this row.
        if (!row.good()) {
            for (int c = 0; c < m_table->columnCount(); ++c)
                m_table->item(r, c)->setBackground(problemFill);
            for (const ImportCheck::Problem& problem : row.problems) {
                // A problem's column counts from 1, which matches the table because column 0 holds
                // the row number: column 2 is the file's second column. A number outside the
                // file's columns colours no single cell, but the row keeps its red fill.
                if (problem.column > 0 && problem.column <= int(check.headers.size()))
                    m_table->item(r, problem.column)->setForeground(Theme::danger());
            }
        }
    }
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Heights are fitted once the cells are filled, because a row with several problems has one
    // line of text for each.
    m_table->resizeRowsToContents();
    layout->addWidget(m_table, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setAccessibleName(cancel->text());
    cancel->setMinimumHeight(34);
    // Push buttons in a dialog are auto-default unless told otherwise, and Cancel would then
    // answer Enter whenever it had the focus.
    cancel->setAutoDefault(false);
    m_import = new QPushButton(importText, this);
    m_import->setAccessibleName(m_import->text());
    m_import->setMinimumHeight(34);
    m_import->setEnabled(good > 0);
    m_import->setDefault(good > 0);
    Theme::apply(m_import, Theme::Style::PrimaryButton);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_import, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(m_import);
    layout->addLayout(buttons);
}
