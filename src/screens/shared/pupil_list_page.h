#pragma once

#include "screens/shared/pupil_card_delegate.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractItemModel;
class QHBoxLayout;
class QListView;
class QModelIndex;
class QPushButton;
class QStackedWidget;

// The page the registration and marks sections share: a busy indicator while the
// pupils load, the section's empty page when there are none, or a white tool bar over
// the painted pupil list; and one form at a time opened over all of it.
//
// While a form is open the page stays on it: showBusy() and showList() only take
// effect once the form is closed. The form is closed by closeForm(saved), which the
// screen connects to the form's own "finished" signal; the page then removes the
// form, deletes it later and emits formClosed(saved), so the screen can reload after
// a save or simply show the list again.
class PupilListPage : public QWidget {
    Q_OBJECT
public:
    // `listBottomPadding`: room under the last card, in pixels (space for a floating button).
    PupilListPage(QAbstractItemModel* model, PupilCardDelegate::Trailing trailing, bool statusCircle,
                  int listBottomPadding, QWidget* parent = nullptr);

    // The page shown when the section has no pupils; set once, before the first showList().
    void setEmptyPage(QWidget* page);
    // The row of the tool bar above the list, to which the screen adds its controls.
    QHBoxLayout* toolBarRow() const { return m_toolBarRow; }
    QWidget* toolBar() const { return m_toolBar; }
    QWidget* listPage() const { return m_listPage; }
    QListView* list() const { return m_list; }
    PupilCardDelegate* delegate() const { return m_delegate; }

    // A line under the tool bar that heads both the list and the alternative view (the
    // marks section's exam heading); set once.
    void setBanner(QWidget* banner);

    // A second view of the section's pupils (the marks grid), put in the list's place
    // under the tool bar while showAlternative(true); set once.
    void setAlternative(QWidget* view);
    void showAlternative(bool shown);
    bool alternativeShown() const { return m_alternativeShown; }

    void showBusy();
    // The empty page when `empty`, else the tool bar and list.
    void showList(bool empty);

    // "History" of the list's pupils (PupilHistoryDialog): an entry of the list's
    // context menu (right button or the Menu key) for the pupil under it, and the
    // returned tool bar button, for the list's current pupil (greyed without one, or
    // while the alternative view is shown, its tooltip saying what to do first); the
    // screen places the button. `studentIdAt`
    // gives the record id of a list row's pupil. Nothing opens while a form is open.
    using StudentIdAt = std::function<std::optional<qint64>(const QModelIndex& index)>;
    QPushButton* addHistory(StudentIdAt studentIdAt);
    QPushButton* historyButton() const { return m_history; }
    // Opens the history of the pupil at the index; nothing for an invalid index.
    void openHistory(const QModelIndex& index);

    bool hasForm() const { return !m_form.isNull(); }
    QWidget* form() const { return m_form; }
    // Shows the form over the list; ignored while another form is open.
    void openForm(QWidget* form);
    void closeForm(bool saved);

signals:
    void formClosed(bool saved);

private:
    QStackedWidget* m_stack;
    QWidget* m_busyPage;
    QWidget* m_emptyPage = nullptr;
    QWidget* m_listPage;
    QWidget* m_toolBar;
    QHBoxLayout* m_toolBarRow;
    QListView* m_list;
    PupilCardDelegate* m_delegate;
    QPointer<QWidget> m_form;
    QWidget* m_alternative = nullptr;
    bool m_alternativeShown = false;
    QPushButton* m_history = nullptr;
    StudentIdAt m_studentIdAt;

    void updateHistoryButton();
};
