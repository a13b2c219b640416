/*
 * Builds the help window from one list of translated paragraphs, which feeds two forms of the same
 * guide. The list is joined as plain text for callers and for screen readers, and turned into rich
 * text for the label on screen. The constructor lays out a fixed header, the scrolling guide and a
 * button row, and nothing in the dialog changes after that. The application's version and
 * translator must be in place before this code is first used, because the version is read from the
 * application and the paragraphs are translated only once.
 */
#include "app/help_dialog.h"

#include "platform/app_resources.h"
#include "ui/dialog_style.h"
#include "ui/theme.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <QCoreApplication>

namespace {

// The translation context is spelled out as "HelpDialog" because a free function has no tr() of
// its own; it must stay the same as the class name for these texts to share the context of the
// dialog's other texts.
const QStringList& paragraphs()
{
    // Filled on the first call and kept until the program ends, so the translator installed at
    // that moment decides the language; one installed later does not change these texts.
    static const QStringList text = {
        QCoreApplication::translate("HelpDialog", "A school's year in KALVO:"),
        QCoreApplication::translate(
            "HelpDialog", "1. FIRST START \u2014 Choose the app password on the login screen. A login lasts 30 days; "
                          "Logout ends it at once. Should the password be lost, this computer's recovery code logs "
                          "in (set it in a terminal with \"kalvo-admin set-recovery-code\"), and so does the SMTP "
                          "Password of the e-mail backups."),
        QCoreApplication::translate(
            "HelpDialog", "2. SETUP \u2014 School Profile: the school's name, address and telephone, printed on every "
                          "report, and the exam title and year. Classes, Streams and Subjects: each class in order, "
                          "its streams, and its subjects with their maximum marks; the sample class \"Standard VII\" "
                          "is there to change. Remarks: the default remarks of each grade. Backup & Email: where the "
                          "backups go. Year: the school's terms, the exams each term plans in order with their "
                          "weights, the terms' dates, and how the year's result is made; start from the Tanzanian "
                          "or the Kenyan year and change it to your own."),
        QCoreApplication::translate(
            "HelpDialog", "3. REGISTER \u2014 Add each pupil with names, sex, class and stream, or Import\u2026 a list "
                          "from a spreadsheet."),
        QCoreApplication::translate(
            "HelpDialog",
            "4. MARKS \u2014 Choose a class and enter each pupil's marks in the form, all of them at once "
            "in the Grid, or Import\u2026 them. \"ABS\" marks a missed paper. Grades, totals, averages "
            "and positions follow at once; the Grid's Remarks view holds the teachers' remarks."),
        QCoreApplication::translate(
            "HelpDialog", "5. REPORT \u2014 Preview, print or save as PDF the Class Summary and the Report Cards of a "
                          "class; Save All Classes\u2026 writes every class's documents into one folder."),
        QCoreApplication::translate(
            "HelpDialog",
            "6. CLOSE THE EXAM \u2014 When its documents are printed, Close Exam\u2026 in Marks keeps the "
            "class's results exactly as they stand and starts the next exam with no marks. Choose a "
            "closed exam under Exam in Report to print its documents again."),
        QCoreApplication::translate(
            "HelpDialog", "7. HISTORY AND ANALYSIS \u2014 History shows every exam a pupil sat, with a chart, and "
                          "prints a transcript. Analysis shows each subject's mean and grades, the top ten, who "
                          "improved and who dropped, and the marks still missing, for a class or the Whole School."),
        QCoreApplication::translate(
            "HelpDialog", "8. END OF THE YEAR \u2014 When the year's last exam is closed, Setup \u2192 Promote Pupils "
                          "moves each class up (keep a pupil back, or mark who leaves school). Undo Promotion puts "
                          "everyone back while nothing has changed since; pupils who left are under Former "
                          "Pupils\u2026 in Register."),
        QCoreApplication::translate(
            "HelpDialog", "9. BACKUP \u2014 Back Up Now, on the Dashboard or in Setup \u2192 Backup & Email, saves a "
                          "checked copy of the records in the backups folder and e-mails it when e-mail is set up; "
                          "KALVO also makes one itself each day and keeps the last 30. Save Backup As\u2026 writes "
                          "one onto a USB stick: keep one away from this computer. Restore brings a backup back."),
        QCoreApplication::translate(
            "HelpDialog", "10. CLEAR DATA \u2014 In Setup \u2192 School Profile, \"Clear All Pupil Data\" deletes "
                          "every pupil and mark and keeps the school's setup."),
    };
    return text;
}

// The help text as rich text: 13 px, line height 1.5, the three-space indents kept.
QString helpHtml()
{
    QString html;
    for (const QString& paragraph : paragraphs()) {
        // Escaping has to come first: it turns the "&" of "Backup & Email" into "&amp;", and run
        // after the replacements below it would also escape their tags and show them as text.
        QString body = paragraph.toHtmlEscaped();
        body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        // Rich text folds a run of spaces into one, so each group of three becomes non-breaking.
        // Groups are taken from the left without overlap: four spaces give three non-breaking ones
        // and one ordinary space.
        body.replace(QStringLiteral("   "), QStringLiteral("&nbsp;&nbsp;&nbsp;"));
        // The "150%" survives arg() because its percent sign is not followed by a digit; only %1
        // is filled in.
        html += QStringLiteral("<p style=\"font-size:13px; line-height:150%; margin-bottom:13px;\">%1</p>").arg(body);
    }
    return html;
}

}  // namespace

// The blank line stands between paragraphs only, so the text neither starts nor ends with one.
QString HelpDialog::helpText() { return paragraphs().join(QStringLiteral("\n\n")); }

// ApplicationSetup::configure sets the version this reads, so it has to run first.
QString HelpDialog::versionText() { return tr("Version %1").arg(QApplication::applicationVersion()); }

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Help"));
    resize(560, 620);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);

    auto* header = new QHBoxLayout;
    auto* logo = new QLabel(this);
    // The ratio is kept inside the 56 by 56 box: a logo of 200 by 100 would be drawn 56 by 28.
    logo->setPixmap(QPixmap(AppResources::logoPath()).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    header->addWidget(logo, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new QLabel(QStringLiteral("KALVO"), this);
    Theme::apply(name, Theme::Style::AppName);
    auto* version = new QLabel(versionText(), this);
    auto* line = new QLabel(tr("Examination Records System"), this);
    Theme::apply(line, Theme::Style::Hint);
    // Runs after the three texts are set, since each accessible name is a copy taken now; the
    // order here is also the order from top to bottom.
    for (QLabel* label : {name, version, line}) {
        label->setAccessibleName(label->text());
        names->addWidget(label);
    }
    header->addLayout(names, 1);
    layout->addLayout(header);

    auto* text = new QLabel(helpHtml(), this);
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    text->setAccessibleName(tr("Help text"));
    // Screen readers get the plain form, without the markup the label holds.
    text->setAccessibleDescription(helpText());
    text->setContentsMargins(4, 4, 12, 4);
    auto* scroll = new QScrollArea(this);
    // Lets the label follow the width of the view, so that its text wraps there and only the
    // height needs scrolling.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area takes ownership of the label here, replacing the dialog as its parent.
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    // The action role neither accepts nor rejects, so the dialog stays open behind the licences.
    QPushButton* licenses = buttons->addButton(tr("View licenses"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    licenses->setAccessibleName(licenses->text());
    close->setAccessibleName(close->text());
    close->setDefault(true);
    layout->addWidget(buttons);
    connect(licenses, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this, tr("Licenses")); });
    // Escape also ends in reject(), so both ways of closing give the same result.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}
