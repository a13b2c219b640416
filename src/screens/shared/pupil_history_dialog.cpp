/*
 * Shows one pupil's exams as a table and a chart, and prints or saves them. The constructor reads
 * the history once into m_history, and fill() shows it; the transcript is made from that same
 * copy, so it matches what is on the screen. Table row n is entry n of m_history.exams, which the
 * report card button relies on, so the table must not be sorted or filtered by itself. A report
 * card loads its exam again through ReportState when it is asked for.
 */
#include "screens/shared/pupil_history_dialog.h"

#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "reports/transcript_document.h"
#include "reports/trend_chart.h"
#include "school/promotion_service.h"
#include "screens/shared/chart_view.h"
#include "screens/shared/printed_document.h"
#include "store/failure_text.h"
#include "ui/dialog_runner.h"
#include "ui/dialog_style.h"
#include "ui/file_dialog.h"
#include "ui/notice.h"
#include "ui/print_dialog.h"
#include "ui/theme.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {
}  // namespace

PupilHistoryDialog::PupilHistoryDialog(qint64 studentId, QWidget* parent) : QDialog(parent), m_studentId(studentId)
{
    setWindowTitle(tr("History"));
    // Fits a 1366 x 768 screen with the window's frame and the desktop's panel.
    resize(940, 640);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);
    layout->addWidget(DialogStyle::heading(tr("History"), this));
    m_details = new QLabel(this);
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_details);
    m_problem = new QLabel(this);
    m_problem->setWordWrap(true);
    Theme::apply(m_problem, Theme::Style::ErrorText);
    m_problem->hide();
    layout->addWidget(m_problem);

    // The table starts without rows, and fill() adds them. The eight headings must keep the same
    // order as the cells built there.
    m_table = new QTableWidget(0, 8, this);
    m_table->setAccessibleName(tr("Exams"));
    m_table->setHorizontalHeaderLabels(
        {tr("Exam"), tr("Year"), tr("Term"), tr("Class"), tr("Total"), tr("Average"), tr("Grade"), tr("Position")});
    m_table->verticalHeader()->hide();
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    layout->addWidget(m_table, 1);

    auto* chartCaption = new QLabel(tr("Average over time"), this);
    Theme::apply(chartCaption, Theme::Style::Strong);
    layout->addWidget(chartCaption);
    // The averages over the exams, oldest first, as the report card and the transcript draw them.
    m_chart = new ChartView(std::make_shared<TrendChart::Chart>(std::vector<TrendChart::Point>{}),
                            {QSize(640, 210), QSize(320, 160), QSizePolicy::Preferred, false}, this);
    // The chart was made without points only so that it can be laid out; fill() gives it the real
    // ones.
    layout->addWidget(m_chart, 1);

    auto* buttons = new QHBoxLayout;
    m_print = new QPushButton(tr("Print Transcript…"), this);
    m_save = new QPushButton(tr("Save as PDF…"), this);
    m_card = new QPushButton(tr("Save Report Card…"), this);
    auto* close = new QPushButton(tr("Close"), this);
    m_print->setToolTip(tr("Print every exam of this pupil on one transcript"));
    m_save->setToolTip(tr("Save the transcript as a PDF file"));
    m_card->setToolTip(tr("Save this pupil's report card of the chosen exam as a PDF file"));
    for (QPushButton* button : {m_print, m_save, m_card, close}) {
        button->setAccessibleName(button->text());
        button->setMinimumHeight(34);
        // An auto-default button takes over Enter while it has the focus. With this off for all
        // four, Enter stays with the default button wherever the focus is.
        button->setAutoDefault(false);
    }
    // Nothing is typed here: Enter closes, as Escape does.
    close->setDefault(true);
    buttons->addWidget(m_print);
    buttons->addWidget(m_save);
    buttons->addWidget(m_card);
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_print, &QPushButton::clicked, this, &PupilHistoryDialog::printTranscript);
    connect(m_save, &QPushButton::clicked, this, &PupilHistoryDialog::saveTranscript);
    connect(m_card, &QPushButton::clicked, this, &PupilHistoryDialog::saveReportCard);
    // The report card needs a chosen exam. The row is -1 when no cell is current, so both ends of
    // the range are tested.
    connect(m_table, &QTableWidget::currentCellChanged, this,
            [this](int row) { m_card->setEnabled(row >= 0 && row < int(m_history.exams.size())); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);

    // When reading fails, m_history keeps its initial state and the reason is shown. fill() still
    // runs afterwards to set the buttons, and it leaves this message in place.
    try {
        m_history = ExamProgress::history(studentId);
    } catch (const std::exception& error) {
        m_problem->setText(FailureText::notice(tr("The pupil's exams could not be read"), error));
        m_problem->setAccessibleName(m_problem->text());
        m_problem->show();
    }
    fill();
}

void PupilHistoryDialog::fill()
{
    if (m_history.found) {
        // Line breaks and repeated spaces in the name are reduced to single spaces to suit a
        // window title.
        setWindowTitle(tr("History of %1").arg(m_history.name.simplified()));
        // The label shows this text as HTML, so text from the records is escaped: a name with "<"
        // or "&" appears as written. The plain text below says the same for screen readers,
        // without tags or escapes.
        QString details = tr("<b>%1</b> &nbsp; No. %2 &nbsp; Sex: %3 &nbsp; %4: %5 &nbsp; Stream: %6")
                              .arg(m_history.name.toHtmlEscaped())
                              .arg(m_history.no)
                              .arg(m_history.sex.toHtmlEscaped(), m_history.former ? tr("Last class") : tr("Class"),
                                   m_history.className.toHtmlEscaped(), m_history.stream.toHtmlEscaped());
        QString plain = tr("%1, No. %2, Sex: %3, %4: %5, Stream: %6")
                            .arg(m_history.name)
                            .arg(m_history.no)
                            .arg(m_history.sex, m_history.former ? tr("Last class") : tr("Class"), m_history.className,
                                 m_history.stream);
        if (m_history.former) {
            details += tr(" &nbsp; Left school: %1").arg(PromotionService::shownDate(m_history.leftAt));
            plain += tr(", Left school: %1").arg(PromotionService::shownDate(m_history.leftAt));
        }
        m_details->setText(details);
        m_details->setAccessibleName(plain);
    } else if (m_problem->isHidden()) {
        // Reached only if no read error was shown, since a failed read does not prove that the
        // pupil is gone. isHidden() is asked because the dialog is not on the screen yet, when
        // isVisible() would be false even for a label already told to show.
        m_details->setText(tr("This pupil is no longer in the records."));
        m_details->setAccessibleName(m_details->text());
    }

    const std::vector<ExamProgress::Sitting>& exams = m_history.exams;
    m_table->setRowCount(int(exams.size()));
    for (int row = 0; row < int(exams.size()); ++row) {
        const ExamProgress::Sitting& sitting = exams[size_t(row)];
        // An examId of 0 marks the current exam.
        const QString title = sitting.examId == 0 ? tr("%1 (current)").arg(sitting.title) : sitting.title;
        // A term of 0 is shown as "-". Total and average always have one decimal, so 412 reads
        // "412.0".
        const QStringList cells{title,
                                sitting.year,
                                sitting.term ? QString::number(sitting.term) : QStringLiteral("-"),
                                sitting.className,
                                QString::number(sitting.total, 'f', 1),
                                QString::number(sitting.average, 'f', 1),
                                sitting.grade,
                                sitting.positionText()};
        for (int column = 0; column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            // The exam's title and the class, columns 0 and 3, stay left-aligned; the short values
            // are centred.
            if (column != 0 && column != 3)
                item->setTextAlignment(Qt::AlignCenter);
            m_table->setItem(row, column, item);
        }
    }
    // The table has the newest exam first, but the chart runs from left to right in time. The copy
    // is reversed, and m_history keeps the order that the table's rows depend on.
    std::vector<ExamProgress::Sitting> oldestFirst(exams.rbegin(), exams.rend());
    m_chart->setChart(std::make_shared<TrendChart::Chart>(TrendChart::pointsOf(oldestFirst)));
    const bool any = !exams.empty();
    m_print->setEnabled(any);
    m_save->setEnabled(any);
    if (any)
        m_table->setCurrentCell(0, 0);  // the newest exam's card, unless another is chosen
    // Set directly as well, because with no exams no cell becomes current and the table sends no
    // signal.
    m_card->setEnabled(any);
    // A read error shown earlier is kept. Having no marks yet is no error, so the label changes
    // from the error style to the hint style.
    if (!any && m_problem->isHidden()) {
        m_problem->setText(tr("No exam of this pupil has marks yet."));
        Theme::apply(m_problem, Theme::Style::Hint);
        m_problem->setAccessibleName(m_problem->text());
        m_problem->show();
    }
}

void PupilHistoryDialog::printTranscript()
{
    if (m_history.exams.empty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The page layout is set before the print dialog opens, so the user's choices there come after
    // it and are not overwritten.
    printer.setPageLayout(ReportDocuments::cardsPageLayout());
    if (!PrintDialog::exec(this, printer))
        return;
    // The transcript is drawn first, and the printer is then asked why if it refused. Only a
    // failure is reported; a successful print shows no notice.
    const DocumentResult drawn = PrintedDocument::result(printer, TranscriptDocument::draw(m_history, printer));
    if (!drawn)
        Notice::show(this, PrintedDocument::failure(tr("The transcript"), drawn), Notice::Kind::Error);
}

void PupilHistoryDialog::saveTranscript()
{
    if (m_history.exams.empty())
        return;
    const QString path = FileDialog::saveFileName(this, tr("Save Transcript PDF"),
                                                  TranscriptDocument::fileName(m_history), FileDialog::pdfFilter());
    if (path.isEmpty())
        return;
    // The PDF is built in memory and written only if that succeeds, so a failed build does not
    // touch a file already at the chosen path.
    DocumentResult built;
    const QByteArray bytes =
        ReportDocuments::generateTranscriptPdf(m_history, ReportDocuments::cardsPageLayout(), &built);
    if (!built) {
        Notice::show(this, tr("The transcript could not be built: %1").arg(built.text()), Notice::Kind::Error);
        return;
    }
    const DocumentResult written = ReportDocuments::writeFile(path, bytes);
    if (!written)
        Notice::show(this, tr("Could not save the file: %1").arg(written.text()), Notice::Kind::Error);
    else
        Notice::show(this, tr("Transcript saved"), Notice::Kind::Success);
}

void PupilHistoryDialog::saveReportCard()
{
    const int row = m_table->currentRow();
    // Tested again here although the button is disabled without a chosen row, because the row is
    // used as an index into the exams.
    if (row < 0 || row >= int(m_history.exams.size()))
        return;
    // The reference stays valid through the dialogs below, as m_history is not changed after the
    // constructor.
    const ExamProgress::Sitting& sitting = m_history.exams[size_t(row)];
    ReportState state;
    try {
        // False means that the exam has gone since the history was read, while an exception means
        // that reading failed; the user is told which.
        if (!state.loadSitting(sitting)) {
            Notice::show(this, tr("That exam is no longer in the records"), Notice::Kind::Error);
            return;
        }
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The exam could not be read"), error), Notice::Kind::Error);
        return;
    }
    // Unlike the transcript, the card is built before a file name is asked for, so nobody chooses
    // a place for a card that cannot be made.
    DocumentResult built;
    const QByteArray bytes =
        ReportDocuments::generatePupilCardPdf(state, m_studentId, ReportDocuments::cardsPageLayout(), &built);
    if (!built) {
        // When there is nothing to print, the reason is worded for this pupil and exam; other
        // reasons keep their own text.
        Notice::show(this,
                     tr("The report card could not be built: %1")
                         .arg(built.reason() == DocumentResult::Reason::NothingToPrint
                                  ? tr("the pupil has no results in that exam")
                                  : built.text()),
                     Notice::Kind::Error);
        return;
    }
    const QString path = FileDialog::saveFileName(
        this, tr("Save Report Card PDF"), ReportDocuments::pupilCardFileName(m_history.no, m_history.name, sitting),
        FileDialog::pdfFilter());
    if (path.isEmpty())
        return;
    const DocumentResult written = ReportDocuments::writeFile(path, bytes);
    if (!written)
        Notice::show(this, tr("Could not save the file: %1").arg(written.text()), Notice::Kind::Error);
    else
        Notice::show(this, tr("Report card saved"), Notice::Kind::Success);
}

void PupilHistoryDialog::showFor(QWidget* parent, qint64 studentId)
{
    // The dialog lives only for this call, so each opening reads the pupil's exams afresh.
    PupilHistoryDialog dialog(studentId, parent);
    DialogRunner::exec(dialog);
}
