#include "model_watch.h"
#include "qstring_printer.h"

#include <QAbstractListModel>
#include <QSortFilterProxyModel>
#include <gtest/gtest.h>

// The screens' tests trust ModelWatch to speak up when a model's signals and answers
// disagree; here it meets a model that gets its insertions wrong.
namespace {

// A list of numbered rows whose add() can announce more rows than it adds, as an
// off-by-one in beginInsertRows would.
class MiscountingList : public QAbstractListModel {
    Q_OBJECT
public:
    void add(int rows, int announced)
    {
        beginInsertRows({}, m_rows, m_rows + announced - 1);
        m_rows += rows;
        endInsertRows();
    }
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return role == Qt::DisplayRole && index.isValid() ? QVariant(index.row()) : QVariant();
    }

private:
    int m_rows = 0;
};

TEST(ModelWatch, saysNothingOfAConsistentModelAndReportsAMiscountedInsertion)
{
    MiscountingList list;
    QSortFilterProxyModel proxy;
    proxy.setSourceModel(&list);
    ModelWatch watch;
    watch.watch(&proxy);
    watch.watch(&list);  // already watched through the proxy
    EXPECT_EQ(watch.watched(),
              (QStringList{QStringLiteral("QSortFilterProxyModel"), QStringLiteral("MiscountingList")}));

    list.add(3, 3);
    EXPECT_EQ(proxy.rowCount(), 3);
    EXPECT_EQ(watch.failures(), QStringList());

    list.add(1, 2);
    EXPECT_FALSE(watch.failures().isEmpty());
}

}  // namespace

#include "model_watch_test.moc"
