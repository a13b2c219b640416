#include "access/login_service.h"
#include "calendar/calendar_service.h"
#include "app/main_shell.h"
#include "gate.h"
#include "pdf_probe.h"
#include "pdf_text.h"
#include "progress_watch.h"
#include "reports/report_documents.h"
#include "test_school.h"
#include "screen_helpers.h"
#include "screens/report/card_preview.h"
#include "screens/report/report_preview.h"
#include "screens/report/report_screen.h"
#include "store/records_file.h"
#include "store/structure_store.h"
#include "store/transaction.h"
#include "temp_database.h"
#include "term_class.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/notice.h"
#include "ui/print_dialog.h"
#include "ui/progress_run.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsView>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QDesktopServices>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QUrl>
#include <QLabel>
#include <QPageSize>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Whether the widget is shown on screen (it and every parent up to the screen).
bool shown(QWidget* widget) { return widget && widget->isVisible(); }

class ReportScreenTest : public ::testing::Test {
protected:
    // Lets the screen finish its load.
    void waitLoaded(ReportScreen& screen)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen.isLoading(); }, kPatienceMs));
        QCoreApplication::processEvents();
    }

    std::unique_ptr<ReportScreen> open()
    {
        auto screen = std::make_unique<ReportScreen>();
        screen->resize(1100, 700);
        screen->show();
        return screen;
    }

    // Standard VII with 3 subjects and 3 pupils: two with marks, one with total 0.
    qint64 addStandardSeven()
    {
        const qint64 classId = m_school.addClass(QStringLiteral("Standard VII"));
        const std::vector<qint64> subjects = m_school.addSubjects(classId, {"Maths", "English", "Science"});
        m_school.giveMarks(m_school.addPupil(1, "Amina", "Juma", "Standard VII"), subjects, {37.5, 40, std::nullopt},
                           "B", "INC.");
        m_school.giveMarks(m_school.addPupil(2, "Baraka", "Moshi", "Standard VII", "B", "M"), subjects, {45, 44, 43},
                           "A", "A");
        m_school.addPupil(3, "Zero", "Total", "Standard VII");
        m_school.rank(classId);
        return classId;
    }

    QString cellText(QTableWidget* table, int row, int column)
    {
        QTableWidgetItem* item = table->item(row, column);
        return item ? item->text() : QString();
    }

    TempDatabase m_database;
    TestSchool m_school;
};

TEST_F(ReportScreenTest, ShowsOnlyTheProgressIndicatorWhileLoading)
{
    addStandardSeven();
    auto screen = open();
    EXPECT_TRUE(screen->isLoading());
    EXPECT_TRUE(shown(findControl<QWidget>(screen.get(), "Loading")));
    EXPECT_FALSE(shown(findControl<QComboBox>(screen.get(), "Class")));
    EXPECT_FALSE(shown(findControl<QLabel>(screen.get(), "No data to report")));
    waitLoaded(*screen);
    EXPECT_FALSE(shown(findControl<QWidget>(screen.get(), "Loading")));
}

TEST_F(ReportScreenTest, WithNoPupilsAnywhereOnlyTheMessageShows)
{
    m_school.addClass(QStringLiteral("Standard VII"));
    auto screen = open();
    waitLoaded(*screen);
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "No data to report")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "Register pupils and enter marks first")));
    EXPECT_FALSE(shown(findControl<QComboBox>(screen.get(), "Class")));
    EXPECT_FALSE(shown(findControl<QToolButton>(screen.get(), "Print Class Summary")));
    EXPECT_FALSE(shown(findControl<QPushButton>(screen.get(), "Report Cards")));
}

TEST_F(ReportScreenTest, ShowsTheToolbarHeadingsStripAndResults)
{
    addStandardSeven();
    auto screen = open();
    waitLoaded(*screen);
    // The four actions carry their names beside their icons; the tooltip says more.
    for (const char* label :
         {"Save Class Summary PDF", "Print Class Summary", "Save Report Cards PDF", "Print Report Cards"}) {
        QToolButton* button = findControl<QToolButton>(screen.get(), label);
        ASSERT_TRUE(shown(button)) << label;
        EXPECT_EQ(button->text(), QString::fromUtf8(label));
        EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
        EXPECT_FALSE(button->toolTip().isEmpty());
        EXPECT_TRUE(button->isEnabled());
    }
    EXPECT_TRUE(shown(findControl<QPushButton>(screen.get(), "Class Summary")));
    EXPECT_TRUE(shown(findControl<QPushButton>(screen.get(), "Report Cards")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "3 pupils")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "ST.KELWIN NURSERY AND PRIMARY SCHOOL")));
    EXPECT_TRUE(shown(
        findControl<QLabel>(screen.get(), "HILLVIEW DAR-ES-SALAAM | P.O. BOX 61937, Tel 0700 555123, 0700555987")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "Standard VII EXAMINATION RECORDS")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "TERMINAL EXAMINATION RESULTS - 2026")));
    EXPECT_TRUE(
        shown(findControl<QLabel>(screen.get(), "REMARKS  GRADE  A 1  B 0  C 0  D 0  E 0  INC. 1  ABS 0  TOTAL 2")));

    auto* table = findControl<QTableWidget>(screen.get(), "Results");
    ASSERT_TRUE(shown(table));
    ASSERT_EQ(table->columnCount(), 8 + 9);
    ASSERT_EQ(table->rowCount(), 2);  // the pupil with total 0 is left out
    EXPECT_EQ(table->horizontalHeaderItem(4)->text(), QStringLiteral("Maths"));
    EXPECT_EQ(table->horizontalHeaderItem(5)->text(), QString());
    EXPECT_EQ(table->horizontalHeaderItem(13)->text(), QStringLiteral("TOTAL"));
    const QStringList amina{"1", "Amina  Juma", "F", "A", "37.5", "B", "2", "40", "B", "2", "", "", "", "77.5", "25.8"};
    for (int column = 0; column < amina.size(); ++column)
        EXPECT_EQ(cellText(table, 0, column), amina[column]) << column;
    EXPECT_EQ(cellText(table, 0, 16), QStringLiteral("2"));
    // The GRD badge is painted in the grade's colour; screen readers read the grade.
    QTableWidgetItem* badge = table->item(0, 15);
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->data(Qt::AccessibleTextRole).toString(), QStringLiteral("INC."));
    EXPECT_EQ(badge->foreground().color(), ReportPreview::badgeColor(QStringLiteral("E")));
    const QImage shown = table->viewport()->grab(table->visualItemRect(badge)).toImage();
    bool inColour = false;
    for (int y = 0; y < shown.height() && !inColour; ++y) {
        for (int x = 0; x < shown.width() && !inColour; ++x)
            inColour = shown.pixelColor(x, y).rgb() == ReportPreview::badgeColor(QStringLiteral("E")).rgb();
    }
    EXPECT_TRUE(inColour) << "the INC. badge is painted in E's red";
    EXPECT_EQ(ReportPreview::badgeColor(QStringLiteral("INC.")), ReportPreview::badgeColor(QString()));
    EXPECT_NE(ReportPreview::badgeColor(QStringLiteral("A")), ReportPreview::badgeColor(QStringLiteral("B")));
    EXPECT_EQ(cellText(table, 1, 13), QStringLiteral("132.0"));
}

TEST_F(ReportScreenTest, AClassWhosePupilsAllHaveTotalZeroShowsHeadingsOnly)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Standard I"));
    m_school.addSubjects(classId, {"Reading"});
    m_school.addPupil(1, "New", "Pupil", "Standard I");
    m_school.addPupil(2, "Other", "Pupil", "Standard I");
    auto screen = open();
    waitLoaded(*screen);
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "2 pupils")));
    EXPECT_TRUE(
        shown(findControl<QLabel>(screen.get(), "REMARKS  GRADE  A 0  B 0  C 0  D 0  E 0  INC. 0  ABS 0  TOTAL 0")));
    auto* table = findControl<QTableWidget>(screen.get(), "Results");
    ASSERT_TRUE(shown(table));
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_EQ(table->columnCount(), 8 + 3);

    // Nothing to print: the user is told instead of getting an empty document.
    FileDialog::setNextFileName(m_database.directory() + "/never.pdf");
    findControl<QToolButton>(screen.get(), "Save Report Cards PDF")->click();
    EXPECT_EQ(Notice::current(screen.get()), QStringLiteral("No pupil in this class has marks yet"));
    EXPECT_FALSE(QFile::exists(m_database.directory() + "/never.pdf"));
    FileDialog::setNextFileName(QString());
}

// A first class without pupils keeps the toolbar, so the second class can be chosen.
TEST_F(ReportScreenTest, AnEmptyFirstClassDoesNotHideTheOthers)
{
    m_school.addClass(QStringLiteral("Baby Class"));
    addStandardSeven();
    auto screen = open();
    waitLoaded(*screen);
    auto* selector = findControl<QComboBox>(screen.get(), "Class");
    ASSERT_TRUE(shown(selector));
    EXPECT_EQ(selector->currentText(), QStringLiteral("Baby Class"));
    ASSERT_EQ(selector->count(), 2);
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "No data to report")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "0 pupils")));
    EXPECT_FALSE(shown(findControl<QTableWidget>(screen.get(), "Results")));
    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty())
        screen->grab().save(folder + "/report-screen-empty-class.png");

    selector->setCurrentIndex(1);
    EXPECT_TRUE(screen->isLoading());
    waitLoaded(*screen);
    EXPECT_EQ(screen->state().className(), QStringLiteral("Standard VII"));
    EXPECT_EQ(selector->currentText(), QStringLiteral("Standard VII"));
    EXPECT_FALSE(shown(findControl<QLabel>(screen.get(), "No data to report")));
    auto* table = findControl<QTableWidget>(screen.get(), "Results");
    ASSERT_TRUE(shown(table));
    EXPECT_EQ(table->rowCount(), 2);
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "Standard VII EXAMINATION RECORDS")));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "3 pupils")));

    if (const QString folder = qEnvironmentVariable("KALVO_KEEP_PDFS"); !folder.isEmpty())
        screen->grab().save(folder + "/report-screen.png");
}

// Stands in for the desktop's file manager: QDesktopServices hands it the folder
// that "Open Folder" asks to show.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
    QList<QUrl> opened;
};

// Each save is confirmed with the file's name and folder; "Open Folder" shows that
// folder, and "OK" nothing.
TEST_F(ReportScreenTest, SavesEachDocumentUnderItsProposedName)
{
    addStandardSeven();
    auto screen = open();
    waitLoaded(*screen);
    QTemporaryDir folder;
    FolderOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    struct Case {
        const char* button;
        const char* proposed;
        int pages;
        const char* text;
    };
    const std::vector<Case> cases{
        {"Save Class Summary PDF", "Standard_VII_Results_2026.pdf", 1, "Standard VII EXAMINATION RECORDS"},
        {"Save Report Cards PDF", "Standard_VII_Report_Cards_2026.pdf", 2, "STUDENT PROGRESS REPORT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString path = folder.filePath(QString::fromUtf8(c.proposed));
        FileDialog::setNextFileName(path);
        MessageBox::setNextAnswer(false);  // "OK"
        findControl<QToolButton>(screen.get(), c.button)->click();
        EXPECT_EQ(FileDialog::lastSuggestedName(), QString::fromUtf8(c.proposed));
        ASSERT_TRUE(QFile::exists(path));
        EXPECT_EQ(MessageBox::lastTitle(), QString::fromUtf8(c.button));
        EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Saved ") + QString::fromUtf8(c.proposed) +
                                              QStringLiteral("\nin ") + QDir::toNativeSeparators(folder.path()));
        PdfProbe pdf(path, 0);
        EXPECT_EQ(pdf.pages(), c.pages);
        EXPECT_TRUE(pdf.flatText().contains(QString::fromUtf8(c.text)));
    }

    EXPECT_TRUE(opener.opened.isEmpty());

    // "Open Folder" shows the folder the file went into, whatever the name typed.
    QTemporaryDir other;
    FileDialog::setNextFileName(other.filePath(QStringLiteral("Term 2 summary.pdf")));
    MessageBox::setNextAnswer(true);
    findControl<QToolButton>(screen.get(), "Save Class Summary PDF")->click();
    EXPECT_TRUE(MessageBox::lastText().startsWith(QStringLiteral("Saved Term 2 summary.pdf\nin ")));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front(), QUrl::fromLocalFile(other.path()));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // A cancelled dialog writes nothing and confirms nothing; an unwritable place is
    // reported with the file, its folder and the reason, and confirmed as nothing.
    const QString confirmed = MessageBox::lastText();
    FileDialog::setNextFileName(QString());
    findControl<QToolButton>(screen.get(), "Save Class Summary PDF")->click();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 2);
    const QString missing = folder.filePath("missing-folder");
    FileDialog::setNextFileName(missing + QStringLiteral("/x.pdf"));
    findControl<QToolButton>(screen.get(), "Save Class Summary PDF")->click();
    EXPECT_EQ(Notice::current(screen.get()), QStringLiteral("Could not save x.pdf in ") +
                                                 QDir::toNativeSeparators(missing) +
                                                 QStringLiteral(": the folder does not exist"));
    EXPECT_EQ(MessageBox::lastText(), confirmed);
}

// What the card preview's drawing puts on a page, read back: the preview draws on the
// printer its page view hands out, here a PDF file.
QString previewedText(CardPreview& cards)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("previewed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(ReportDocuments::cardsPageLayout());
    emit cards.pageView()->paintRequested(&printer);
    return QFile::exists(path) ? PdfProbe(path, 0).flatText() : QString();
}

// "Report Cards" shows a pupil's card: the class's pupils with marks to choose from, and
// the chosen pupil's card drawn by the same drawing as the PDF, text for text.
TEST_F(ReportScreenTest, TheCardPreviewShowsTheChosenPupilsCardAsItsPdfHasIt)
{
    addStandardSeven();
    auto screen = open();
    waitLoaded(*screen);
    press(screen.get(), QStringLiteral("Report Cards"));
    CardPreview* cards = screen->cardPreview();
    ASSERT_NE(cards, nullptr);
    EXPECT_TRUE(shown(cards->pageView()));
    EXPECT_FALSE(shown(findControl<QTableWidget>(screen.get(), "Results")));
    EXPECT_TRUE(findControl<QPushButton>(screen.get(), "Report Cards")->isChecked());
    QListWidget* pupils = cards->pupilList();
    ASSERT_EQ(pupils->count(), 2) << "the pupil without marks has no card";
    EXPECT_EQ(pupils->item(0)->text(), QStringLiteral("1. Amina Juma"));
    EXPECT_EQ(pupils->item(1)->text(), QStringLiteral("2. Baraka Moshi"));

    struct Case {
        int row;
        const char* line;   // the pupil line of the card
        const char* other;  // the other pupil's name, on no page of this card
    };
    for (const Case& c : {Case{1, "Student: Baraka Moshi Sex: M Roll No: 2", "Amina"},
                          Case{0, "Student: Amina Juma Sex: F Roll No: 1", "Baraka"}}) {
        SCOPED_TRACE(c.line);
        QTest::mouseClick(pupils->viewport(), Qt::LeftButton, {}, pupils->visualItemRect(pupils->item(c.row)).center());
        ASSERT_EQ(pupils->currentRow(), c.row);
        ASSERT_TRUE(cards->chosenPupil().has_value());
        EXPECT_EQ(cards->message(), QString());
        EXPECT_EQ(cards->pageCount(), 1);
        const QString drawn = previewedText(*cards);
        const QString saved = PdfProbe(ReportDocuments::generatePupilCardPdf(screen->state(), *cards->chosenPupil(),
                                                                             ReportDocuments::cardsPageLayout()))
                                  .flatText();
        EXPECT_EQ(drawn, saved);
        EXPECT_TRUE(drawn.contains(QString::fromUtf8(c.line))) << drawn.toStdString();
        EXPECT_TRUE(drawn.contains(QStringLiteral("Overall Position:"))) << drawn.toStdString();
        EXPECT_FALSE(drawn.contains(QString::fromUtf8(c.other))) << drawn.toStdString();
    }

    // The card view stays through a reload, with its pupil; the summary comes back on
    // its own button.
    screen->load();
    waitLoaded(*screen);
    EXPECT_TRUE(shown(cards->pageView()));
    EXPECT_EQ(pupils->currentRow(), 0);
    press(screen.get(), QStringLiteral("Class Summary"));
    EXPECT_FALSE(shown(cards));
    EXPECT_TRUE(shown(findControl<QTableWidget>(screen.get(), "Results")));
}

// A class whose pupils have no marks yet has no card to show, and says so.
TEST_F(ReportScreenTest, TheCardPreviewOfAClassWithoutMarksSaysThereIsNoCard)
{
    const qint64 classId = m_school.addClass(QStringLiteral("Standard I"));
    m_school.addSubjects(classId, {"Reading"});
    m_school.addPupil(1, "New", "Pupil", "Standard I");
    auto screen = open();
    waitLoaded(*screen);
    press(screen.get(), QStringLiteral("Report Cards"));
    ASSERT_NE(screen->cardPreview(), nullptr);
    EXPECT_EQ(screen->cardPreview()->pupilList()->count(), 0);
    EXPECT_EQ(screen->cardPreview()->pageCount(), 0);
    const QString message = screen->cardPreview()->message();
    EXPECT_EQ(message, QStringLiteral("No pupil of this class has marks yet, so there is no report card to show."));
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), message)));
}

// The widgets of the tool bar that a user reads or presses, each once (not the parts
// of a combo box or of another control).
QList<QWidget*> toolbarControls(QWidget* bar)
{
    QList<QWidget*> controls;
    for (QWidget* widget : bar->findChildren<QWidget*>()) {
        const bool control =
            qobject_cast<QLabel*>(widget) || qobject_cast<QComboBox*>(widget) || qobject_cast<QAbstractButton*>(widget);
        if (control && widget->isVisibleTo(bar))
            controls << widget;
    }
    return controls;
}

// The Report section in the window at the widths a school's screen gives it: every
// control of the tool bar has the room its text needs, inside the bar, and none runs
// over another; the card preview fits the window with its text at a readable size.
TEST_F(ReportScreenTest, InTheWindowNoToolbarControlRunsOverAnotherAndTheCardReads)
{
    // A heading as long as the school's sequence makes one, in the Exam box.
    SchoolClass seven = *StructureStore::classWithId(addStandardSeven());
    seven.exam_title = QStringLiteral("END OF TERM EXAMINATION");
    seven.exam_year = QStringLiteral("2026");
    seven.exam_term = 3;
    StructureStore::updateClass(seven);
    LoginService::saveLoginTimestamp();  // the footer as after a login
    for (const int width : {1366, 1200}) {
        SCOPED_TRACE(width);
        MainShell shell([] {});
        shell.resize(width, 768);
        shell.show();
        shell.select(MainShell::kReport);
        auto* screen = qobject_cast<ReportScreen*>(shell.currentScreen());
        ASSERT_NE(screen, nullptr);
        waitLoaded(*screen);
        EXPECT_EQ(shell.width(), width) << "the section's least width is more than the window gives";
        auto* bar = screen->findChild<QWidget*>(QStringLiteral("reportToolbar"));
        ASSERT_NE(bar, nullptr);
        const QList<QWidget*> controls = toolbarControls(bar);
        ASSERT_GE(controls.size(), 12);  // two labels and their boxes, the count, eight buttons
        EXPECT_EQ(shownControl<QComboBox>(bar, QStringLiteral("Exam"))->currentText(),
                  QStringLiteral("Current exam: END OF TERM EXAMINATION - Term 3 - 2026"));
        std::vector<QRect> rects;
        for (QWidget* control : controls) {
            const QString name =
                control->accessibleName().isEmpty() ? control->objectName() : control->accessibleName();
            const QRect rect(control->mapTo(bar, QPoint(0, 0)), control->size());
            EXPECT_TRUE(bar->rect().contains(rect)) << name.toStdString();
            // Each shows its whole text (a box: its longest entry).
            EXPECT_GE(control->width(), control->sizeHint().width()) << name.toStdString() << " is cut";
            for (size_t i = 0; i < rects.size(); ++i) {
                EXPECT_FALSE(rects[i].intersects(rect)) << name.toStdString() << " runs over "
                                                        << (controls[int(i)]->accessibleName().isEmpty()
                                                                ? controls[int(i)]->metaObject()->className()
                                                                : controls[int(i)]->accessibleName().toStdString());
            }
            rects.push_back(rect);
        }

        press(screen, QStringLiteral("Report Cards"));
        CardPreview* cards = screen->cardPreview();
        ASSERT_NE(cards, nullptr);
        QApplication::processEvents();
        QPrintPreviewWidget* preview = cards->pageView();
        EXPECT_TRUE(shell.rect().contains(QRect(preview->mapTo(&shell, QPoint(0, 0)), preview->size())));
        // The page as drawn: across the middle of the view, the white of the paper
        // starts and ends inside the view, and is wide enough that a 9-point text of
        // the card stands at least 12 pixels high.
        auto* view = preview->findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        const QImage drawn = view->viewport()->grab().toImage();
        const int y = drawn.height() / 2;
        int first = -1;
        int last = -1;
        for (int x = 0; x < drawn.width(); ++x) {
            if (drawn.pixelColor(x, y) == QColor(Qt::white)) {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_GT(first, 0);
        EXPECT_LT(last, drawn.width() - 1);
        const double pixelsPerPoint =
            (last - first + 1) / ReportDocuments::cardsPageLayout().fullRect(QPageLayout::Point).width();
        EXPECT_GE(9 * pixelsPerPoint, 12.0) << "the page is " << last - first + 1 << " pixels wide";
        if (const QString folder = qEnvironmentVariable("KALVO_KEEP_SCREENSHOTS"); !folder.isEmpty()) {
            QApplication::processEvents();
            shell.grab().save(folder + QStringLiteral("/report-card-preview-%1.png").arg(width));
            press(screen, QStringLiteral("Class Summary"));
            QApplication::processEvents();
            shell.grab().save(folder + QStringLiteral("/report-summary-%1.png").arg(width));
        }
    }
}

// Printing offers the document's page layout and draws the document again on the
// layout the user chose.
TEST_F(ReportScreenTest, PrintsOnTheOfferedOrChosenPageLayout)
{
    addStandardSeven();
    auto screen = open();
    waitLoaded(*screen);
    QTemporaryDir folder;
    const QPageLayout a5(QPageSize(QPageSize::A5), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                         QPageLayout::Point);
    struct Case {
        const char* button;
        QPageLayout offered;
        std::optional<QPageLayout> chosen;
        double width;
        double height;
        int pages;
        const char* text;
    };
    const std::vector<Case> cases{
        {"Print Class Summary", ReportDocuments::summaryPageLayout(), std::nullopt, 842, 595, 1, "TOTAL AVG GRD POS"},
        {"Print Class Summary", ReportDocuments::summaryPageLayout(), a5, 420, 595, 1, "Amina"},
        {"Print Report Cards", ReportDocuments::cardsPageLayout(), std::nullopt, 595, 842, 2,
         "Overall Position: 1 out of 2"},
        {"Print Report Cards", ReportDocuments::cardsPageLayout(), a5, 420, 595, 2, "Class Teacher"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        const QString path = folder.filePath(QStringLiteral("printed%1.pdf").arg(index++));
        PrintDialog::setNextAnswer(true, path, c.chosen);
        QAbstractButton* button = findControl<QAbstractButton>(screen.get(), c.button);
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_TRUE(PrintDialog::lastOfferedLayout().isEquivalentTo(c.offered));
        ASSERT_TRUE(QFile::exists(path));
        PdfProbe pdf(path, 0);
        EXPECT_EQ(pdf.pages(), c.pages);
        EXPECT_NEAR(pdf.pageWidth(), c.width, 1);
        EXPECT_NEAR(pdf.pageHeight(), c.height, 1);
        EXPECT_TRUE(pdf.flatText().contains(QString::fromUtf8(c.text))) << pdf.flatText().toStdString();
        for (const PdfProbe::Word& word : pdf.words())
            EXPECT_LE(word.xMax, pdf.pageWidth() + 0.5) << word.text.toStdString();
    }
    PrintDialog::setNextAnswer(false);
    findControl<QToolButton>(screen.get(), "Print Class Summary")->click();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);

    // Printed to a file where none can be written, the notice says why.
    const QString printedFile = folder.filePath(QStringLiteral("printed0.pdf"));
    const struct {
        const char* button;
        QString path;
        QString notice;
    } refusals[] = {
        {"Print Class Summary", folder.filePath(QStringLiteral("gone/summary.pdf")),
         QStringLiteral("The class summary could not be printed: the folder does not exist")},
        {"Print Report Cards", printedFile + QStringLiteral("/cards.pdf"),
         QStringLiteral("The report cards could not be printed: the folder does not exist")},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.button);
        PrintDialog::setNextAnswer(true, refusal.path);
        findControl<QToolButton>(screen.get(), refusal.button)->click();
        EXPECT_EQ(Notice::current(screen.get()), refusal.notice);
    }
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), 4);
}

// Runs "Save All Classes…" into the folder while the progress dialog is watched;
// `onProgress` gets the dialog at each look, and the work stops at the count
// `holdAt` until `gate` opens (the test opens it from a look), so a look is sure to
// come while the run is still going. Returns the progress texts seen.
QStringList saveAllClasses(ReportScreen& screen, const QString& folder,
                           const std::function<void(QProgressDialog&)>& onProgress = {}, int holdAt = 0,
                           Gate* gate = nullptr)
{
    ProgressWatch watch(&screen, onProgress);
    bool heldInTime = true;
    ProgressRun::setStepHook([&](int done, const std::atomic<bool>&) {
        if (gate && done == holdAt)
            heldInTime = gate->wait();
    });
    FileDialog::setNextFileName(folder);
    findControl<QPushButton>(&screen, QStringLiteral("Save All Classes…"))->click();
    ProgressRun::setStepHook({});
    EXPECT_TRUE(heldInTime) << "the dialog was not seen at the count " << holdAt;
    return watch.labels;
}

QStringList pdfFilesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

TEST_F(ReportScreenTest, SavesEveryClassOfTheSchoolIntoAFolder)
{
    // 50 classes of 20 pupils with marks: enough work for the progress to be watched.
    {
        Transaction transaction(RecordsFile::connection());
        for (int c = 1; c <= 50; ++c) {
            const QString name = QStringLiteral("Standard %1").arg(c);
            const qint64 classId = m_school.addClass(name);
            const std::vector<qint64> subjects = m_school.addSubjects(classId, {"Maths", "English", "Science"});
            for (int p = 1; p <= 20; ++p)
                m_school.giveMarks(m_school.addPupil(c * 100 + p, QStringLiteral("Pupil%1").arg(p), "Juma", name),
                                   subjects, {double(p), double(p + c % 20), 30}, "C", "C");
            m_school.rank(classId);
        }
        transaction.commit();
    }
    auto screen = open();
    waitLoaded(*screen);
    FolderOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");

    QTemporaryDir all;
    MessageBox::setNextAnswer(true);  // "Open Folder"
    Gate countShown;
    const QStringList seen = saveAllClasses(
        *screen, all.path(),
        [&](QProgressDialog& dialog) {
            if (dialog.labelText() == QStringLiteral("Class 1 of 50"))
                countShown.open();
        },
        1, &countShown);
    QStringList files = pdfFilesIn(all.path());
    EXPECT_EQ(files.size(), 100);
    EXPECT_TRUE(files.contains(QStringLiteral("Standard_50_Report_Cards_2026.pdf")));
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("100 files written to ") + QDir::toNativeSeparators(all.path()));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.front(), QUrl::fromLocalFile(all.path()));
    for (const QString& file : files)
        EXPECT_GT(PdfProbe(QDir(all.path()).filePath(file), 0).pages(), 0) << file.toStdString();
    // The dialog counted classes as they were done.
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_TRUE(seen.filter(QRegularExpression(QStringLiteral("^Class [1-9][0-9]? of 50$"))).size() >= 1)
        << seen.join(QStringLiteral(" | ")).toStdString();

    // Cancel once ten classes are done (the work waits at ten for the press): the
    // files written are complete documents, and the message says how many there are.
    QTemporaryDir cancelled;
    MessageBox::setNextAnswer(false);  // "OK"
    bool pressed = false;
    Gate cancelPressed;
    saveAllClasses(
        *screen, cancelled.path(),
        [&](QProgressDialog& dialog) {
            if (dialog.value() >= 10 && !pressed) {
                pressed = true;
                QPushButton* cancel = findControl<QPushButton>(&dialog, QStringLiteral("Cancel"));
                ASSERT_TRUE(cancel);
                cancel->click();
                cancelPressed.open();
            }
        },
        10, &cancelPressed);
    EXPECT_TRUE(pressed);
    files = pdfFilesIn(cancelled.path());
    EXPECT_GE(files.size(), 20);
    EXPECT_LT(files.size(), 100);
    EXPECT_EQ(MessageBox::lastText(), QStringLiteral("Cancelled: %1 files written to ").arg(files.size()) +
                                          QDir::toNativeSeparators(cancelled.path()));
    for (const QString& file : files)
        EXPECT_GT(PdfProbe(QDir(cancelled.path()).filePath(file), 0).pages(), 0) << file.toStdString();
    EXPECT_EQ(opener.opened.size(), 1);  // "OK" opens nothing
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // A folder dialog closed without a choice does nothing.
    const QString before = MessageBox::lastText();
    FileDialog::setNextFileName(QString());
    findControl<QPushButton>(screen.get(), QStringLiteral("Save All Classes…"))->click();
    EXPECT_EQ(MessageBox::lastText(), before);
}

}  // namespace

#include "report_screen_test.moc"

namespace {

// The Exam box offers the term's and the year's results beside the exams; choosing one
// shows its figures in the preview and saves its documents under its own names.
TEST_F(ReportScreenTest, TheExamBoxOffersTheTermsAndTheYearsResultsBesideTheExams)
{
    addTermClass(m_school);
    auto screen = open();
    waitLoaded(*screen);
    auto* exams = shownControl<QComboBox>(screen.get(), QStringLiteral("Exam"));
    ASSERT_NE(exams, nullptr);
    QStringList offered;
    for (int i = 0; i < exams->count(); ++i)
        offered << exams->itemText(i);
    EXPECT_EQ(offered, (QStringList{"Year result: 2026", "Term result: Term 1 - 2026",
                                    "Current exam: END OF TERM EXAMINATION - Term 1 - 2026",
                                    "MID-TERM EXAMINATION - Term 1 - 2026"}));
    EXPECT_EQ(exams->currentIndex(), 2);

    exams->setCurrentIndex(1);
    waitLoaded(*screen);
    exams = shownControl<QComboBox>(screen.get(), QStringLiteral("Exam"));
    EXPECT_EQ(exams->currentText(), "Term result: Term 1 - 2026");
    ASSERT_TRUE(screen->state().combined.has_value());
    EXPECT_TRUE(shown(findControl<QLabel>(screen.get(), "TERM 1 RESULT - 2026")));
    auto* table = findControl<QTableWidget>(screen.get(), "Results");
    ASSERT_TRUE(shown(table));
    ASSERT_EQ(table->rowCount(), 4);  // Juma sat nothing
    // Equal weights: Asha's 35 and 42.5, total 77.5, third.
    const QStringList asha{"1", "Asha  Mollel", "F", "A", "35", "B", "3", "42.5", "A", "1", "77.5", "38.8"};
    for (int column = 0; column < asha.size(); ++column)
        EXPECT_EQ(cellText(table, 0, column), asha[column]) << column;

    QTemporaryDir folder;
    const QString path = folder.filePath("cards.pdf");
    FileDialog::setNextFileName(path);
    MessageBox::setNextAnswer(false);
    findControl<QToolButton>(screen.get(), "Save Report Cards PDF")->click();
    EXPECT_EQ(FileDialog::lastSuggestedName(), "Standard_IV_Term_1_Report_Cards_2026.pdf");
    PdfProbe pdf(path, 0);
    EXPECT_EQ(pdf.pages(), 4);
    expectInOrder(pdf.flatText(), {"TERM 1 RESULT - 2026", "Student: Asha Mollel", "End of term", "Mid-term 50%",
                                   "Mathematics 30.0 40.0 35.0 B 3"});

    // Save All Classes writes every class's result of the term.
    QTemporaryDir all;
    MessageBox::setNextAnswer(false);  // "OK"
    saveAllClasses(*screen, all.path());
    EXPECT_EQ(pdfFilesIn(all.path()),
              (QStringList{"Standard_IV_Term_1_Report_Cards_2026.pdf", "Standard_IV_Term_1_Results_2026.pdf"}));

    // The current exam again: its own figures.
    exams->setCurrentIndex(exams->findText("Current exam: END OF TERM EXAMINATION - Term 1 - 2026"));
    waitLoaded(*screen);
    EXPECT_FALSE(screen->state().combined.has_value());
    EXPECT_EQ(screen->state().examHeader(), "END OF TERM EXAMINATION - Term 1 - 2026");
}

// Under a calendar whose year's result is one exam (the Tanzanian year's Annual
// examination), the Exam box offers the year's result once the class has sat it, and
// its preview is that exam's figures.
TEST_F(ReportScreenTest, TheExamBoxOffersAYearMadeFromOneExamOnceItIsSat)
{
    CalendarService::save(SchoolCalendar::tanzanianYear());
    const TermClass termClass = addTermClass(m_school, QStringLiteral("MIDTERM EXAMINATION"));
    closeTermOne(termClass);
    auto offeredBy = [](QComboBox* exams) {
        QStringList offered;
        for (int i = 0; exams && i < exams->count(); ++i)
            offered << exams->itemText(i);
        return offered;
    };
    {
        auto screen = open();
        waitLoaded(*screen);
        const QStringList offered = offeredBy(shownControl<QComboBox>(screen.get(), QStringLiteral("Exam")));
        EXPECT_TRUE(offered.contains("Term result: Term 1 - 2026")) << offered.join('|').toStdString();
        EXPECT_FALSE(offered.contains("Year result: 2026")) << "the Annual examination is not sat yet";
    }
    closeToAnnual(termClass);
    auto screen = open();
    waitLoaded(*screen);
    auto* exams = shownControl<QComboBox>(screen.get(), QStringLiteral("Exam"));
    ASSERT_NE(exams, nullptr);
    const int year = offeredBy(exams).indexOf("Year result: 2026");
    ASSERT_GE(year, 0) << offeredBy(exams).join('|').toStdString();
    exams->setCurrentIndex(year);
    waitLoaded(*screen);
    ASSERT_TRUE(screen->state().combined.has_value());
    EXPECT_EQ(screen->state().combined->basis, "The year's result is the ANNUAL EXAMINATION's (Term 2).");
    EXPECT_EQ(screen->state().reportedPupils().size(), 4u);
}

}  // namespace
