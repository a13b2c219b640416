#include "screens/report/card_preview.h"

#include "reports/report_cards_document.h"
#include "reports/report_documents.h"
#include "reports/report_state.h"
#include "ui/theme.h"

#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {
enum PreviewPage { CardPage, MessagePage };
constexpr int kListWidth = 220;
constexpr int kPageMargin = 14;  // pixels on each side of the page in the view
}  // namespace

CardPreview::CardPreview(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* side = new QWidget(this);
    side->setObjectName(QStringLiteral("cardPupils"));
    side->setAttribute(Qt::WA_StyledBackground);
    Theme::apply(side, Theme::Style::SideBar);
    side->setFixedWidth(kListWidth);
    auto* sideLayout = new QVBoxLayout(side);
    sideLayout->setContentsMargins(12, 10, 0, 0);
    sideLayout->setSpacing(6);
    auto* caption = new QLabel(tr("Pupils with marks"), side);
    caption->setAccessibleName(caption->text());
    Theme::apply(caption, Theme::Style::Caption);
    m_pupils = new QListWidget(side);
    m_pupils->setAccessibleName(tr("Pupils with marks"));
    m_pupils->setFrameShape(QFrame::NoFrame);
    m_pupils->setStyleSheet(QStringLiteral("QListWidget::item { padding: 5px 6px; }"));
    caption->setBuddy(m_pupils);
    sideLayout->addWidget(caption);
    sideLayout->addWidget(m_pupils, 1);
    layout->addWidget(side);

    // The preview's own printer only ever draws pages for the screen; as a PDF printer
    // it needs no print system and is never sent to one.
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    m_printer->setOutputFormat(QPrinter::PdfFormat);
    m_printer->setPageLayout(ReportDocuments::cardsPageLayout());

    m_pages = new QStackedWidget(this);
    m_pageView = new QPrintPreviewWidget(m_printer.get(), m_pages);
    m_pageView->setAccessibleName(tr("Report card preview"));
    m_pageView->setViewMode(QPrintPreviewWidget::SinglePageView);
    // The view of the pages inside takes the focus; a screen reader names it the same.
    // Its width decides the page's size (fitPage).
    m_view = m_pageView->findChild<QGraphicsView*>();
    if (m_view) {
        m_view->setAccessibleName(m_pageView->accessibleName());
        m_view->viewport()->setAccessibleName(m_pageView->accessibleName());
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_viewport = m_view->viewport();
        m_viewport->installEventFilter(this);
    }
    m_pages->addWidget(m_pageView);
    m_message = new QLabel(m_pages);
    m_message->setAlignment(Qt::AlignCenter);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: %1; padding: 24px;").arg(Theme::grey().name()));
    m_pages->addWidget(m_message);
    layout->addWidget(m_pages, 1);

    connect(m_pageView, &QPrintPreviewWidget::paintRequested, this, &CardPreview::drawCard);
    connect(m_pupils, &QListWidget::currentRowChanged, this, &CardPreview::redraw);
}

CardPreview::~CardPreview()
{
    // The page view shows pictures its printer keeps: it goes before the printer, and
    // says nothing more to this object on its way.
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_viewport = nullptr;
    delete m_pages;
}

void CardPreview::showState(const ReportState& state)
{
    m_state = &state;
    const std::optional<qint64> before = chosenPupil();
    {
        const QSignalBlocker blocker(m_pupils);
        m_pupils->clear();
        int keep = 0;
        for (const StudentRecord& pupil : state.reportedPupils()) {
            if (!pupil.id)
                continue;
            auto* item = new QListWidgetItem(
                QString::number(pupil.no) + QStringLiteral(". ") + pupil.fullName().simplified(), m_pupils);
            item->setData(Qt::UserRole, *pupil.id);
            if (before == pupil.id)
                keep = m_pupils->count() - 1;
        }
        if (m_pupils->count() > 0)
            m_pupils->setCurrentRow(keep);
    }
    redraw();
}

std::optional<qint64> CardPreview::chosenPupil() const
{
    const QListWidgetItem* item = m_pupils->currentItem();
    return item ? std::optional<qint64>(item->data(Qt::UserRole).toLongLong()) : std::nullopt;
}

void CardPreview::choosePupil(qint64 studentId)
{
    for (int row = 0; row < m_pupils->count(); ++row) {
        if (m_pupils->item(row)->data(Qt::UserRole).toLongLong() == studentId) {
            m_pupils->setCurrentRow(row);
            return;
        }
    }
}

int CardPreview::pageCount() const { return m_pages->currentIndex() == CardPage ? m_pageView->pageCount() : 0; }

QString CardPreview::message() const { return m_pages->currentIndex() == MessagePage ? m_message->text() : QString(); }

void CardPreview::drawCard(QPrinter* printer)
{
    const std::optional<qint64> pupil = chosenPupil();
    if (!m_state || !pupil)
        return;
    m_drawn = ReportCardsDocument::draw(*m_state, *printer, pupil);
}

void CardPreview::redraw()
{
    if (!chosenPupil()) {
        showMessage(tr("No pupil of this class has marks yet, so there is no report card to show."));
        return;
    }
    m_drawn = DocumentResult::done();
    m_pageView->updatePreview();
    if (!m_drawn) {
        showMessage(tr("The report card could not be drawn: %1.").arg(m_drawn.text()));
        return;
    }
    m_pages->setCurrentIndex(CardPage);
    fitPage();
}

bool CardPreview::eventFilter(QObject* watched, QEvent* event)
{
    // Compared by address only: the viewport also reports while the view is torn down.
    if (event->type() == QEvent::Resize && watched == m_viewport)
        fitPage();
    return QWidget::eventFilter(watched, event);
}

void CardPreview::fitPage()
{
    // The toolkit's own fit to width keeps a grey border of a twenty-fifth of the
    // page's height on either side; the page takes all but a narrow margin of the
    // view's width instead, centred, the border beyond it out of sight.
    if (!m_view)
        return;
    const int width = m_view->viewport()->width();
    const double pageInches = m_printer->pageLayout().fullRect(QPageLayout::Inch).width();
    if (width <= 2 * kPageMargin || pageInches <= 0)
        return;
    const double zoom = (width - 2 * kPageMargin) / (pageInches * m_pageView->logicalDpiX());
    if (std::abs(zoom - m_pageView->zoomFactor()) > 0.002)
        m_pageView->setZoomFactor(zoom);
    QScrollBar* across = m_view->horizontalScrollBar();
    across->setValue((across->minimum() + across->maximum()) / 2);
}

void CardPreview::showMessage(const QString& text)
{
    m_message->setText(text);
    m_message->setAccessibleName(text);
    m_pages->setCurrentIndex(MessagePage);
}
