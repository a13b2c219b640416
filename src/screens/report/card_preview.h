#pragma once

#include "pages/document_result.h"

#include <QWidget>
#include <memory>
#include <optional>

class QGraphicsView;
class QLabel;
class QListWidget;
class QPrintPreviewWidget;
class QPrinter;
class QStackedWidget;
class ReportState;

// The report screen's preview of one pupil's report card: the class's reported pupils
// in a list ("3. Baraka Moshi", in card order), and beside it the chosen pupil's card
// drawn on screen by ReportCardsDocument, the very drawing that prints the cards and
// writes their PDF, on the cards' page layout (A4 portrait), the page as wide as the
// view but for a narrow margin: its 9-point text stands about 14 pixels high in a
// window 1366 pixels wide, 12 in one 1200 wide. A card that runs onto a second page shows both pages, one under the
// other.
//
// It shows the state it is given, which must outlive it (the report screen's); it
// reads nothing itself. Shown a state again, it keeps the chosen pupil while that
// pupil is still reported, else it chooses the first. With no reported pupil it says
// that there is no card to show. A card that cannot be drawn (the document faces
// missing) says so in place of the page.
class CardPreview : public QWidget {
    Q_OBJECT
public:
    explicit CardPreview(QWidget* parent = nullptr);
    ~CardPreview() override;

    void showState(const ReportState& state);

    // The record id of the pupil whose card is shown; none without a reported pupil.
    std::optional<qint64> chosenPupil() const;
    // Shows that pupil's card; ignored when the pupil is not in the list.
    void choosePupil(qint64 studentId);

    QListWidget* pupilList() const { return m_pupils; }
    // The page view; its paintRequested signal draws the chosen pupil's card on
    // whichever printer it is given.
    QPrintPreviewWidget* pageView() const { return m_pageView; }
    int pageCount() const;
    // '' while a card is shown; otherwise what the preview says instead.
    QString message() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void drawCard(QPrinter* printer);
    void fitPage();
    void redraw();
    void showMessage(const QString& text);

    const ReportState* m_state = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QListWidget* m_pupils;
    QStackedWidget* m_pages;  // the card, or a message
    QPrintPreviewWidget* m_pageView;
    QGraphicsView* m_view = nullptr;  // the page view's own view of its pages
    QWidget* m_viewport = nullptr;    // its viewport, whose resizing fits the page
    QLabel* m_message;
    DocumentResult m_drawn;  // what the last drawing of the card gave
};
