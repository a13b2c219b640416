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

namespace {

const QStringList& paragraphs()
{
    static const QStringList text = {
        QStringLiteral("How to use KALVO:"),
        QStringLiteral("1. SETUP \u2014 Configure school profile, classes, streams, and subjects. Set App Password and "
                       "SMTP email for backups. Each class can have its own Exam Title (Midterm, Terminal, Annual) "
                       "and Exam Year."),
        QStringLiteral("2. REGISTER \u2014 Add students with their names, class, and stream."),
        QStringLiteral("3. MARKS \u2014 Select a class and student to enter marks for each subject. Grades, totals, "
                       "and positions (per-subject and overall) are calculated automatically."),
        QStringLiteral("4. REPORT \u2014 Two report types:\n"
                       "   \u2022 Class Summary \u2014 Full exam report with student rankings, grade summary, and "
                       "class statistics.\n"
                       "   \u2022 Report Cards \u2014 Individual A4 report slips for each student with subject marks, "
                       "grades, ranks, overall position, and signature section.\n"
                       "   Print or save as PDF."),
        QStringLiteral("5. DASHBOARD \u2014 View quick stats, grade distribution, and trigger manual backups."),
        QStringLiteral("6. BACKUP \u2014 Set up SMTP email in Settings to enable automatic daily backups. Use the "
                       "Backup tab to send manual backups or restore from a previous backup file."),
        QStringLiteral("7. LOGIN \u2014 Login lasts 30 days. After that, re-enter your App Password. The SMTP "
                       "Password also works as a recovery option."),
        QStringLiteral("8. CLEAR DATA \u2014 In Settings \u2192 School Profile, use \"Clear All Student Data\" to "
                       "delete all students and marks while keeping your school setup intact."),
    };
    return text;
}

// The help text as rich text: 13 px, line height 1.5, the three-space indents kept.
QString helpHtml()
{
    QString html;
    for (const QString& paragraph : paragraphs()) {
        QString body = paragraph.toHtmlEscaped();
        body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
        body.replace(QStringLiteral("   "), QStringLiteral("&nbsp;&nbsp;&nbsp;"));
        html += QStringLiteral("<p style=\"font-size:13px; line-height:150%; margin-bottom:13px;\">%1</p>").arg(body);
    }
    return html;
}

}  // namespace

QString HelpDialog::helpText() { return paragraphs().join(QStringLiteral("\n\n")); }

QString HelpDialog::versionText() { return QStringLiteral("Version ") + QApplication::applicationVersion(); }

HelpDialog::HelpDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Help"));
    resize(560, 620);
    auto* layout = new QVBoxLayout(this);
    DialogStyle::frame(layout);

    auto* header = new QHBoxLayout;
    auto* logo = new QLabel(this);
    logo->setPixmap(QPixmap(AppResources::logoPath()).scaled(56, 56, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    header->addWidget(logo, 0, Qt::AlignTop);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    auto* name = new QLabel(QStringLiteral("KALVO"), this);
    name->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold; color: %1;").arg(Theme::accent().name()));
    auto* version = new QLabel(versionText(), this);
    auto* line = new QLabel(QStringLiteral("Examination Records System"), this);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::grey().name()));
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
    text->setAccessibleName(QStringLiteral("Help text"));
    text->setAccessibleDescription(helpText());
    text->setContentsMargins(4, 4, 12, 4);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(text);
    layout->addWidget(scroll, 1);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* licenses = buttons->addButton(QStringLiteral("View licenses"), QDialogButtonBox::ActionRole);
    QPushButton* close = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
    licenses->setAccessibleName(licenses->text());
    close->setAccessibleName(close->text());
    close->setDefault(true);
    layout->addWidget(buttons);
    connect(licenses, &QPushButton::clicked, this, [this] { QMessageBox::aboutQt(this, QStringLiteral("Licenses")); });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}
