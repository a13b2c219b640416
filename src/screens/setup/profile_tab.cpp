/*
 * Builds one scrolling form for the school's details and moves data between its widgets and the
 * stored profile. The constructor creates every widget first and then calls load(), which reads
 * the profile into m_profile and the fields. Saving goes the other way: form() gathers the fields,
 * ProfileSaver writes them over m_profile, and the result becomes the base of the next save. The
 * language choice and the clearing of pupil data bypass this path and take effect at once. A stack
 * shows a busy page (index 0) or the form (index 1), and saveInView() relies on those numbers.
 */
#include "screens/setup/profile_tab.h"

#include "models/database_error.h"
#include "platform/app_settings.h"
#include "pupils/student_service.h"
#include "school/profile_saver.h"
#include "school/text_limits.h"
#include "store/failure_text.h"
#include "ui/default_button.h"
#include "ui/line_icon.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/records_changes.h"
#include "ui/theme.h"
#include "ui/widgets/busy_indicator.h"
#include "ui/window_language.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

QLabel* caption(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text);
    Theme::apply(label, Theme::Style::FieldLabel);
    label->setBuddy(buddy);
    return label;
}

// Returns a layout without a parent. The caller has to hand it to addLayout(), which also gives
// the caption and the field their parent widget.
QVBoxLayout* fieldBox(const QString& label, QWidget* field)
{
    auto* box = new QVBoxLayout;
    box->setSpacing(4);
    box->addWidget(caption(label, field));
    box->addWidget(field);
    return box;
}

}  // namespace

ProfileTab::ProfileTab(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    auto* busyPage = new QWidget;
    auto* busyLayout = new QVBoxLayout(busyPage);
    busyLayout->addWidget(new BusyIndicator, 0, Qt::AlignCenter);
    m_stack->addWidget(busyPage);
    auto* formPage = new QWidget;
    auto* formLayout = new QVBoxLayout(formPage);
    formLayout->setContentsMargins(0, 0, 0, 0);
    formLayout->setSpacing(0);
    formLayout->addWidget(buildSaveBar());
    // The stretch of 1 gives the form all the height the save bar leaves, so the bar keeps its own
    // height and does not scroll.
    formLayout->addWidget(buildForm(), 1);
    m_stack->addWidget(formPage);
    layout->addWidget(m_stack);
    // Has to come last: load() fills the fields, shows or hides the guide and switches the stack,
    // so all of them must exist by now.
    load();
}

QWidget* ProfileTab::buildSaveBar()
{
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("profileSaveBar"));
    // Asks Qt to draw this plain QWidget's background through the style, which a background set by
    // a style sheet depends on.
    bar->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(bar, Theme::Style::ToolBar);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 10, 24, 10);
    auto* hint = new QLabel(tr("Save All keeps every field of this page; Enter in a field or Ctrl+S does the same."));
    hint->setWordWrap(true);
    Theme::apply(hint, Theme::Style::Hint);
    row->addWidget(hint, 1);
    auto* saveButton = new QPushButton(LineIcon::icon(LineIcon::Shape::Save, Theme::onAccent(), 18), tr("Save All"));
    saveButton->setAccessibleName(tr("Save All"));
    saveButton->setToolTip(tr("Save every field of the profile (Enter or Ctrl+S)"));
    saveButton->setMinimumHeight(38);
    saveButton->setMinimumWidth(120);
    saveButton->setCursor(Qt::PointingHandCursor);
    Theme::apply(saveButton, Theme::Style::PrimaryButton);
    connect(saveButton, &QPushButton::clicked, this, &ProfileTab::save);
    DefaultButton::set(this, saveButton);
    row->addWidget(saveButton);
    return bar;
}

QWidget* ProfileTab::buildForm()
{
    auto* scroll = new QScrollArea;
    scroll->setAccessibleName(tr("School Profile page"));  // the page scrolls as one
    // Lets the page follow the width of the view, so long notes wrap instead of needing a sideways
    // scroll.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("profilePage"));
    Theme::apply(page, Theme::Style::FormPage);
    scroll->setWidget(page);

    auto* outer = new QHBoxLayout(page);
    outer->setContentsMargins(24, 20, 24, 28);
    auto* column = new QVBoxLayout;
    column->setSpacing(16);
    // The stretches 1, 12 and 1 centre the column and let the sides grow with the window: of 1400
    // pixels inside the margins, about 1200 go to the column and 100 to each side.
    outer->addStretch(1);
    outer->addLayout(column, 12);
    outer->addStretch(1);

    m_guide = buildGuide();
    column->addWidget(m_guide);

    QVBoxLayout* school = addSection(column, tr("School Information"));
    m_schoolName = addLine(school, tr("School Name"));
    limit(school, m_schoolName, TextLimits::kSchoolName);
    m_address = new QPlainTextEdit;
    m_address->setAccessibleName(tr("Address"));
    // Tab moves on to the next field, as in the one-line fields, instead of typing a tab character
    // into the address.
    m_address->setTabChangesFocus(true);
    // Two visible lines: the text, the document margins, the padding and the border.
    const int lineHeight = m_address->fontMetrics().lineSpacing();
    // With a line spacing of 17 and a document margin of 4, this gives 34 + 8 + 16 = 58 pixels. A
    // third line scrolls inside the box.
    m_address->setFixedHeight(2 * lineHeight + 2 * int(m_address->document()->documentMargin()) + 16);
    school->addLayout(fieldBox(tr("Address"), m_address));
    // A plain-text box has no length limit of its own: what goes past it is cut off as typed or pasted.
    connect(m_address, &QPlainTextEdit::textChanged, this, [this] {
        // Runs on every change, including the setPlainText() in fill(), so a stored address is
        // held to the same limit. The length is counted in UTF-16 units, so an emoji usually takes
        // two or more.
        const QString text = m_address->toPlainText();
        if (text.size() <= TextLimits::kAddress)
            return;
        // setPlainText() would emit textChanged again and re-enter this handler, so the box's
        // signals are held until the block ends.
        const QSignalBlocker blocker(m_address);
        // Keeps the front of the text: three characters too many cost the last three, even when
        // the paste went into the middle. Replacing the text moves the cursor to the start, so the
        // next line puts it at the end, ready for more typing.
        m_address->setPlainText(text.left(TextLimits::kAddress));
        m_address->moveCursor(QTextCursor::End);
    });
    addNote(school, TextLimits::note(TextLimits::kAddress));
    m_phone = addLine(school, tr("Phone"));
    limit(school, m_phone, TextLimits::kPhone);

    QVBoxLayout* exam = addSection(column, tr("Exam Details"));
    m_examTitle = addLine(exam, tr("Exam Title"));
    limit(exam, m_examTitle, TextLimits::kExamTitle);
    m_examYear = addLine(exam, tr("Year"));
    limit(exam, m_examYear, TextLimits::kExamYear);

    QVBoxLayout* login = addSection(column, tr("App Login"));
    m_appPassword = addLine(login, tr("App Password"));
    m_appPassword->setEchoMode(QLineEdit::Password);
    addNote(login, tr("Used to login every 30 days"));

    // Set directly rather than through limit(), so no note about the length appears under the
    // password.
    m_appPassword->setMaxLength(TextLimits::kPassword);
    buildLanguage(column);
    auto* mailNote = new QLabel(tr("The backup e-mail settings are on the Backup & Email tab."));
    mailNote->setAccessibleName(mailNote->text());
    mailNote->setWordWrap(true);
    Theme::apply(mailNote, Theme::Style::Note);
    column->addWidget(mailNote);

    // The one destructive action of the program stands alone at the end of the page,
    // away from "Save All", behind its own confirmation.
    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    Theme::apply(divider, Theme::Style::Divider);
    column->addSpacing(24);
    column->addWidget(divider);

    auto* danger = new QLabel(tr("Danger Zone"));
    danger->setStyleSheet(
        QStringLiteral("font-size: 13pt; font-weight: bold; color: %1;").arg(Theme::dangerDark().name()));
    column->addWidget(danger);
    auto* warning = new QLabel(tr("This will permanently delete all pupil records and marks. School setup "
                                  "(classes, streams, subjects, profile) will be preserved."));
    warning->setWordWrap(true);
    Theme::apply(warning, Theme::Style::Note);
    column->addWidget(warning);

    auto* clearButton =
        new QPushButton(LineIcon::icon(LineIcon::Shape::BinCross, Theme::danger(), 18), tr("Clear All Pupil Data"));
    clearButton->setAccessibleName(tr("Clear All Pupil Data"));
    clearButton->setMinimumHeight(42);
    Theme::apply(clearButton, Theme::Style::DangerOutlinedButton);
    connect(clearButton, &QPushButton::clicked, this, &ProfileTab::clearAllData);
    column->addWidget(clearButton);
    // Takes up spare height on a tall window, so the sections stay together at the top instead of
    // spreading apart.
    column->addStretch();
    return scroll;
}

void ProfileTab::buildLanguage(QVBoxLayout* column)
{
    // The language belongs to this computer, not to the records: it is kept in the
    // settings file at once, apart from Save All, and a restored backup keeps it.
    QVBoxLayout* window = addSection(column, tr("Window"));
    m_language = new QComboBox;
    m_language->setAccessibleName(tr("Language of the window"));
    // Each entry shows the language's name and carries its code as item data. The code is what
    // gets saved and compared, so the order of the list and the wording of the names can change
    // freely.
    for (const WindowLanguage::Option& option : WindowLanguage::options())
        m_language->addItem(option.name, option.code);
    // findData() gives -1 for a saved code that is not in the list. max() turns that into 0, so
    // the first language is shown rather than a blank box.
    m_language->setCurrentIndex(std::max(0, m_language->findData(AppSettings::windowLanguage())));
    window->addLayout(fieldBox(tr("Language of the window"), m_language));
    m_languageNote = new QLabel;
    m_languageNote->setWordWrap(true);
    Theme::apply(m_languageNote, Theme::Style::Note);
    window->addWidget(m_languageNote);
    showLanguageNote();
    // activated is emitted for a choice by the user, not for setCurrentIndex(). The selection
    // above and the step back after a failed save therefore do not write the setting again.
    connect(m_language, &QComboBox::activated, this, &ProfileTab::chooseLanguage);
}

void ProfileTab::chooseLanguage()
{
    const QString code = m_language->currentData().toString();
    try {
        AppSettings::setWindowLanguage(code);
    } catch (const std::exception& error) {
        Notice::show(this, tr("The language was not saved: %1").arg(QString::fromLocal8Bit(error.what())),
                     Notice::Kind::Error);
        // Puts the box back to the language still in the settings, so it does not show a choice
        // that was not kept. The note below was not touched and still fits.
        m_language->setCurrentIndex(std::max(0, m_language->findData(AppSettings::windowLanguage())));
        return;
    }
    showLanguageNote();
}

void ProfileTab::showLanguageNote()
{
    // The window already built keeps its texts: a page with unsaved work is never
    // rebuilt under the user's hands. The next start builds it in the new language.
    const QString chosen = m_language->currentText();
    // Compares the choice with the language this window runs in, not with the one saved before.
    // Picking another language and then the first one again brings back the "is shown in" wording.
    const QString note = m_language->currentData().toString() == WindowLanguage::current()
                             ? tr("The window is shown in %1.").arg(chosen)
                             : tr("The window will be shown in %1 the next time KALVO starts.").arg(chosen);
    m_languageNote->setText(note);
    m_languageNote->setAccessibleName(note);
}

QWidget* ProfileTab::buildGuide()
{
    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("gettingStarted"));
    Theme::apply(card, Theme::Style::TintedCard);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 14, 20, 16);
    layout->setSpacing(6);
    auto* title = new QLabel(tr("Getting started"));
    title->setAccessibleName(title->text());
    Theme::apply(title, Theme::Style::SectionTitle);
    layout->addWidget(title);
    const QStringList steps = {
        tr("1. School Profile (this tab): your school's name, address and telephone, printed on every "
           "report and shown on the Dashboard, and the exam title and year. A new installation holds "
           "a sample school (St. Kelwin's): type your own over it and press Save All."),
        tr("2. Classes, Streams and Subjects: the sample class \"Standard VII\", with streams A and B "
           "and seven subjects, is a starting point. Rename it and change its streams and subjects, "
           "add your other classes, or delete it."),
        tr("3. Backup & Email: a copy of the records is saved on this computer every day; add the "
           "e-mail settings to have it sent too, and use Save Backup As\u2026 for a USB stick."),
        tr("4. Then register your pupils in Register, one by one or with Import\u2026, and enter "
           "their marks in Marks."),
    };
    for (const QString& step : steps) {
        auto* line = new QLabel(step);
        line->setAccessibleName(step);
        line->setWordWrap(true);
        line->setStyleSheet(QStringLiteral("font-size: 10pt; color: %1; border: none;").arg(Theme::text().name()));
        layout->addWidget(line);
    }
    // Stays hidden until load() has found out whether any pupil is on record, so the card does not
    // flash up for a school already at work.
    card->hide();
    return card;
}

// Adds a titled card to the page and returns the layout inside it, which addLine(), limit() and
// addNote() then fill from top to bottom.
QVBoxLayout* ProfileTab::addSection(QVBoxLayout* page, const QString& heading)
{
    auto* card = new QFrame;
    card->setProperty("section", true);
    Theme::apply(card, Theme::Style::Card);
    auto* layout = new QVBoxLayout(card);
    layout->setContentsMargins(20, 16, 20, 18);
    layout->setSpacing(10);
    auto* title = new QLabel(heading);
    Theme::apply(title, Theme::Style::SectionTitle);
    layout->addWidget(title);
    page->addWidget(card);
    return layout;
}

QLineEdit* ProfileTab::addLine(QVBoxLayout* section, const QString& label, const QString& hint)
{
    auto* field = new QLineEdit;
    field->setAccessibleName(label);
    field->setPlaceholderText(hint);
    section->addLayout(fieldBox(label, field));
    return field;
}

// The note goes to the end of the section, so call this straight after the addLine() that made the
// field. One more field in between would end up with the note under it.
void ProfileTab::limit(QVBoxLayout* section, QLineEdit* field, int maxLength)
{
    field->setMaxLength(maxLength);
    addNote(section, TextLimits::note(maxLength));
}

void ProfileTab::addNote(QVBoxLayout* section, const QString& text)
{
    auto* note = new QLabel(text);
    Theme::apply(note, Theme::Style::Note);
    section->addWidget(note);
}

void ProfileTab::load()
{
    // While the stack is on the busy page, saveInView() refuses, so a half-filled form cannot be
    // stored through it.
    m_stack->setCurrentIndex(0);
    try {
        m_profile = ProfileSaver::stored();
    } catch (const std::exception& error) {
        // An unreadable profile shows the empty form; saving then writes a fresh one.
        Notice::show(this, FailureText::notice(tr("The school profile could not be read"), error), Notice::Kind::Error);
        // Without this, a reload that failed would leave the earlier profile as the base of the
        // next save.
        m_profile.reset();
    }
    if (m_profile)
        fill(ProfileForm::fromProfile(*m_profile));
    // Kept apart from the profile read: when one of the two fails, the other still runs, and the
    // form page is shown in the end.
    try {
        // The guide is for a school that has not yet registered anyone.
        m_guide->setVisible(!StudentService::anyPupilOnRecord());
    } catch (const std::exception&) {
        m_guide->hide();  // the failed read above has said why already, or the next one will
    }
    m_stack->setCurrentIndex(1);
}

// Takes the texts exactly as they stand in the fields, with no trimming here. The language is left
// out because chooseLanguage() has stored it already.
ProfileForm ProfileTab::form() const
{
    ProfileForm form;
    form.schoolName = m_schoolName->text();
    form.address = m_address->toPlainText();
    form.phone = m_phone->text();
    form.examTitle = m_examTitle->text();
    form.examYear = m_examYear->text();
    form.appPassword = m_appPassword->text();
    return form;
}

void ProfileTab::fill(const ProfileForm& form)
{
    m_schoolName->setText(form.schoolName);
    m_address->setPlainText(form.address);
    m_phone->setText(form.phone);
    m_examTitle->setText(form.examTitle);
    m_examYear->setText(form.examYear);
    // The stored password is not put back into the field, so an empty field after loading does not
    // mean that none is set.
    m_appPassword->clear();
}

void ProfileTab::save()
{
    try {
        // When the save throws, the assignment does not happen and m_profile still holds the last
        // good profile, so another try starts from the same base.
        m_profile = ProfileSaver::save(m_profile, form(), ProfileSaver::Fields::School);
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The school profile was not saved"), error), Notice::Kind::Error);
        return;  // the form stays as typed
    }
    Notice::show(this, tr("School profile saved"), Notice::Kind::Success);
}

// True means that the form was in view and took the request. It does not tell whether the store
// accepted it; save() reports that in its own notice.
bool ProfileTab::saveInView()
{
    if (m_stack->currentIndex() != 1)
        return false;
    save();
    return true;
}

// The order matters: nothing is deleted before the confirmation, and a failed deletion returns
// before the success notice and the signal. Listeners to pupilsChanged therefore read the records
// after the pupils are gone. The profile and the form on this page are not touched.
void ProfileTab::clearAllData()
{
    const QString text = tr("Delete ALL pupils and marks? This cannot be undone.\n\n"
                            "Your school profile, classes, streams, and subjects will be kept.");
    if (!MessageBox::confirm(this, tr("Clear All Data?"), text, tr("Clear Everything")))
        return;
    try {
        StudentService::deleteAllPupils();
    } catch (const std::exception& error) {
        Notice::show(this, FailureText::notice(tr("The pupil data was not cleared"), error), Notice::Kind::Error);
        return;
    }
    Notice::show(this, tr("All pupil data cleared"), Notice::Kind::Success);
    emit RecordsChanges::of(this)->pupilsChanged();
}
