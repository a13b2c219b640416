#pragma once

#include "screens/marks/marks_grid_view.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QStringList>
#include <QTest>
#include <gtest/gtest.h>
#include <utility>

// Drives a sheet's table (MarksGridView: the marks grid, the Remarks view, any sheet
// a SheetGrid shows) as a teacher does, for the widget tests: a fixture derives from
// it and says which table is in view. Rows and columns are those shown (after the
// search and the marks choice).
class GridDriver {
public:
    virtual ~GridDriver() = default;
    // The table in view; the helpers below act on it.
    virtual MarksGridView* view() = 0;

    QAbstractItemModel* shown() { return view()->model(); }
    QString cell(int row, int column) { return shown()->index(row, column).data().toString(); }
    QStringList rowTexts(int row)
    {
        QStringList texts;
        for (int column = 0; column < shown()->columnCount(); ++column)
            texts << cell(row, column);
        return texts;
    }
    QString rowName(int row) { return shown()->headerData(row, Qt::Vertical, Qt::DisplayRole).toString(); }
    std::pair<int, int> current() { return {view()->currentIndex().row(), view()->currentIndex().column()}; }
    // As a click on the cell does: the cell becomes current and the table takes the keys.
    void goTo(int row, int column)
    {
        view()->setCurrentIndex(shown()->index(row, column));
        view()->setFocus();
    }
    // Keys as the keyboard gives them: to whatever holds the focus, the cell's editor
    // once typing has opened it.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* target = view()->window()->focusWidget();
        QTest::keyClick(target ? target : view(), key, modifiers);
    }
    // Key by key: the first key opens the cell's editor, which takes the rest.
    void type(const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = view()->window()->focusWidget();
            QTest::keyClicks(target ? target : view(), QString(c));
        }
    }
    // A text put in the cell as its editor commits it.
    void typeCell(int row, int column, const QString& text)
    {
        ASSERT_TRUE(shown()->setData(shown()->index(row, column), text, Qt::EditRole));
    }
    // A block copied from a spreadsheet, pasted with Ctrl+V on the current cell.
    void pasteBlock(const QString& block)
    {
        QApplication::clipboard()->setText(block);
        press(Qt::Key_V, Qt::ControlModifier);
    }
};

// The driver of one table the test names, for tests that move between tables.
class TableDriver : public GridDriver {
public:
    explicit TableDriver(MarksGridView* view) : m_view(view) {}
    MarksGridView* view() override { return m_view; }

private:
    MarksGridView* m_view;
};
