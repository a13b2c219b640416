#pragma once

#include <QObject>

class QWidget;

// What the saves made in one window have changed in the records, for the views of
// the same window that show them. A save that commits announces what it changed by
// emitting the signal below that names it, after its transaction committed; a
// refused or failed save announces nothing. A view that shows those records connects
// to the signal and reads them again, keeping what the user typed and has not saved
// yet where it can. What no two views of the window show at once (the school's
// structure and profile, the default remarks, a restore) has no signal. Saves made by
// another program are not announced.
//
// One object per window: the main shell makes it, as a child of itself, before any
// section. A widget reaches it with of(), which looks among the widget and its
// ancestors (a dialog's parent included), so a widget made with its parent given
// finds its window's. A widget made without such a parent (a test, a dialog of its
// own) is given an object on its top-level widget, shared by everything under that
// widget. Signals are delivered at once, on the window's thread, in the order the
// views connected.
class RecordsChanges : public QObject {
    Q_OBJECT
public:
    explicit RecordsChanges(QWidget* window);

    // The object of `widget`'s window, made on its top-level widget when there is none.
    static RecordsChanges* of(QWidget* widget);

signals:
    // The marks of the class's current exam changed, and with them its pupils'
    // totals, grades and positions: the marks form, the marks grid or a marks import
    // (with the remarks its file held) saved them.
    void marksChanged(qint64 classId);
    // The remarks typed for the pupils of the class's current exam changed (the
    // Remarks view saved them).
    void remarksChanged(qint64 classId);
    // A class's exam, or several classes' exams, closed or reopened (the Close Exam
    // and Reopen Exam dialogs): the marks and remarks in view belong to another exam.
    void examsChanged();
    // Pupils were registered, edited, deleted, imported, promoted (or the promotion
    // undone), or all of them cleared.
    void pupilsChanged();
};
