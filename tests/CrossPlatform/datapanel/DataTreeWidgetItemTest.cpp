#include "CrossPlatform/datapanel/DataTreeWidgetItem.h"
#include "CrossPlatform/datapanel/INotification.h"

#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QSize>
#include <QStringList>
#include <QTextDocument>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// Writes its name into a shared log when told.
class LoggingListener : public INotification
{
public:
    LoggingListener(QStringList& log, const QString& name)
        : mLog(log)
        , mName(name)
    {
    }
    void Notify() override { mLog << mName; }

private:
    QStringList& mLog;
    QString mName;
};

QStringList TopTexts(const QTreeWidget& tree)
{
    QStringList texts;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        texts << tree.topLevelItem(i)->text(0);
    return texts;
}

DataTreeWidgetItem* Row(QTreeWidget& tree, const QString& text)
{
    auto* row = new DataTreeWidgetItem(&tree, 1001);
    row->setText(0, text);
    return row;
}

} // namespace

TEST(DataTreeWidgetItemTest, RowsGoWhereTheirConstructorPutsThem)
{
    QTreeWidget tree;
    DataTreeWidgetItem* a = Row(tree, QStringLiteral("a"));
    Row(tree, QStringLiteral("b"));
    auto* beforeA = new DataTreeWidgetItem(&tree, a, 1002);
    beforeA->setText(0, QStringLiteral("x"));
    auto* atTop = new DataTreeWidgetItem(&tree, nullptr, 1002);
    atTop->setText(0, QStringLiteral("top"));
    EXPECT_EQ(TopTexts(tree), (QStringList { "top", "x", "a", "b" }));
    EXPECT_EQ(atTop->type(), 1002);

    auto* first = new DataTreeWidgetItem(a, 1003);
    auto* second = new DataTreeWidgetItem(a, 1003);
    EXPECT_EQ(a->indexOfChild(first), 0);
    EXPECT_EQ(a->indexOfChild(second), 1);
}

TEST(DataTreeWidgetItemTest, TheTextMovesAsideAndBackOnlyWithAName)
{
    QTreeWidget tree;
    DataTreeWidgetItem* row = Row(tree, QStringLiteral("Voltage"));
    // Nothing kept aside yet: writing back leaves the column.
    row->SyncText(true);
    EXPECT_EQ(row->text(0), QStringLiteral("Voltage"));

    row->SyncText(false);
    EXPECT_TRUE(row->text(0).isEmpty());
    EXPECT_EQ(row->GetName(), QStringLiteral("Voltage"));
    row->SetName(QStringLiteral("Potential"));
    row->SyncText(true);
    EXPECT_EQ(row->text(0), QStringLiteral("Potential"));

    // An empty column moved aside empties the name, and writing back then keeps the column empty.
    DataTreeWidgetItem* blank = Row(tree, QString());
    blank->SyncText(false);
    blank->SyncText(true);
    EXPECT_TRUE(blank->text(0).isEmpty());
}

// A run row gets its tool tip and height before it joins the tree; in the tree the model serves them
// and hears each later change, once, for the column changed.
TEST(DataTreeWidgetItemTest, ATipAndHeightGivenOutOfTheTreeHoldInItAndLaterChangesReachTheModel)
{
    auto* row = new DataTreeWidgetItem(1014);
    row->setToolTip(0, QStringLiteral("Run 1"));
    row->setSizeHint(0, QSize(0, 20));
    row->setToolTip(1, QStringLiteral("delete"));
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.addTopLevelItem(row);
    const QModelIndex index = tree.model()->index(0, 0);
    EXPECT_EQ(tree.model()->data(index, Qt::ToolTipRole).toString(), QStringLiteral("Run 1"));
    EXPECT_EQ(tree.model()->data(index, Qt::SizeHintRole).toSize(), QSize(0, 20));
    EXPECT_EQ(row->toolTip(1), QStringLiteral("delete"));

    QSignalSpy changed(&tree, &QTreeWidget::itemChanged);
    row->setToolTip(0, QStringLiteral("Run 2"));
    row->setSizeHint(0, QSize(0, 24));
    row->setToolTip(0, QStringLiteral("Run 2"));
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 0);
    EXPECT_EQ(tree.model()->data(index, Qt::ToolTipRole).toString(), QStringLiteral("Run 2"));
    EXPECT_EQ(row->sizeHint(0), QSize(0, 24));

    // Out of the tree again, the latest value is the one shown, and a cleared one is gone.
    tree.takeTopLevelItem(0);
    row->setToolTip(0, QStringLiteral("Run 3"));
    EXPECT_EQ(row->toolTip(0), QStringLiteral("Run 3"));
    row->setData(0, Qt::SizeHintRole, QVariant());
    EXPECT_FALSE(row->data(0, Qt::SizeHintRole).isValid());
    tree.addTopLevelItem(row);
    EXPECT_EQ(
        tree.model()->data(tree.model()->index(0, 0), Qt::ToolTipRole).toString(), QStringLiteral("Run 3"));
    EXPECT_FALSE(tree.model()->data(tree.model()->index(0, 0), Qt::SizeHintRole).isValid());
}

TEST(DataTreeWidgetItemTest, ADyingRowDeletesItsObjectsAndTellsEachListenerOnce)
{
    QStringList log;
    LoggingListener first(log, QStringLiteral("first"));
    LoggingListener second(log, QStringLiteral("second"));
    LoggingListener gone(log, QStringLiteral("gone"));
    QPointer<QObject> adapter = new QObject;
    QPointer<QObject> replaced = new QObject;
    {
        QTreeWidget tree;
        DataTreeWidgetItem* row = Row(tree, QStringLiteral("a"));
        row->SetPropertyObjects({ { replaced.data(), true } });
        row->SetPropertyObjects({ { adapter.data(), true } });
        row->AddUnique(&first);
        row->AddUnique(&second);
        row->AddUnique(&first);
        row->AddUnique(&gone);
        row->RemoveListener(&gone);
        row->RemoveListener(&gone);
        EXPECT_EQ(row->GetListeners().size(), 2);
        delete row;
        EXPECT_EQ(tree.topLevelItemCount(), 0);
    }
    EXPECT_EQ(log, (QStringList { "first", "second" }));
    EXPECT_TRUE(adapter.isNull());
    // The row never owned what it was given before.
    ASSERT_FALSE(replaced.isNull());
    delete replaced.data();
}

namespace {

// A tool tip shows the name as written: a name Qt would take for rich text is converted, any other is
// kept as it is (the quick path for names without '<' and '&' must agree with Qt's own rule).
TEST(DataTreeWidgetItemTest, AToolTipShowsTheNameAsWritten)
{
    const QStringList names = { QStringLiteral("Run 1"), QString(), QStringLiteral("a & b"),
        QStringLiteral("&lt;b&gt;x"), QStringLiteral("<b>bold</b>"), QStringLiteral("  <i>x</i>"),
        QStringLiteral("1 < 2"), QStringLiteral("<!DOCTYPE html>"), QStringLiteral("x\n<b>y</b>"),
        QStringLiteral("R&D, 3 > 2") };
    for (const QString& name : names) {
        const QString expected
            = Qt::mightBeRichText(name) ? Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal) : name;
        EXPECT_EQ(DataTreeWidgetItem::PlainToolTip(name), expected) << qPrintable(name);
    }
    EXPECT_NE(DataTreeWidgetItem::PlainToolTip(QStringLiteral("<b>bold</b>")), QStringLiteral("<b>bold</b>"));
}

} // namespace
