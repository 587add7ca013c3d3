/*
 * Checks how a tree of check boxes passes states between parents and children and which item data
 * it returns. CheckTree builds one widget with two top-level branches; the tests click its boxes
 * and compare the result through All(), a string with one character per box, and Data(), the texts
 * of the checked entries. A click changes the boxes below it and then the ancestors, so the whole
 * string is compared and not just the clicked box. Other tests cover the frame around the tree:
 * its description label, scroll bars and growing height.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZCheckBoxTreeWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTreeWidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

// Writes one character per item in the order given: X for checked, ~ for partly checked, - for
// unchecked. Each item must have a check box, as the pointer is used untested.
QString BoxStates(ZCheckBoxTreeWidget& widget, std::initializer_list<QTreeWidgetItem*> items)
{
    QString states;
    for (QTreeWidgetItem* item : items) {
        const Qt::CheckState state = widget.CheckBoxOf(item)->checkState();
        states += state == Qt::Checked      ? QLatin1Char('X')
            : state == Qt::PartiallyChecked ? QLatin1Char('~')
                                            : QLatin1Char('-');
    }
    return states;
}

// Interfaces > (Hub > (Force, Motion), Light), and a second branch Sensors > (Sound, Heat) with data.
struct CheckTree
{
    // The items are made from the top down because AddItem needs the parent, and all boxes start
    // unchecked.
    CheckTree()
    {
        interfaces = widget.AddTopLevelItem(QStringLiteral("Interfaces"), false);
        hub = widget.AddItem(interfaces, QStringLiteral("Hub"), false);
        force = widget.AddItem(hub, QStringLiteral("Force"), false);
        motion = widget.AddItem(hub, QStringLiteral("Motion"), false);
        light = widget.AddItem(interfaces, QStringLiteral("Light"), false);
        sensors = widget.AddTopLevelItem(QStringLiteral("Sensors"), false);
        sound = widget.AddItem(sensors, QStringLiteral("Sound"), false);
        heat = widget.AddItem(sensors, QStringLiteral("Heat"), false);
        // Only the leaves get data. An item with data is returned whole and ends the walk there,
        // so data on Hub or Interfaces would hide the entries below them.
        for (QTreeWidgetItem* item : { force, motion, light, sound, heat })
            item->setData(0, Qt::UserRole, widget.CheckBoxOf(item)->text());
    }
    // The first five characters are the Interfaces branch, with Hub, Force and Motion at the
    // second to fourth place; the last three are the Sensors branch.
    QString All()
    {
        return BoxStates(widget, { interfaces, hub, force, motion, light, sensors, sound, heat });
    }
    // Returns the checked entries in the order the widget gives them, which the tests rely on as
    // well.
    QStringList Data()
    {
        QList<QVariant> data;
        widget.GetCheckedData(data);
        QStringList texts;
        for (const QVariant& value : data)
            texts << value.toString();
        return texts;
    }

    // Declared before the item pointers, which the constructor fills from it. An empty text means
    // no description label.
    ZCheckBoxTreeWidget widget { nullptr, QString() };
    QTreeWidgetItem* interfaces;
    QTreeWidgetItem* hub;
    QTreeWidgetItem* force;
    QTreeWidgetItem* motion;
    QTreeWidgetItem* light;
    QTreeWidgetItem* sensors;
    QTreeWidgetItem* sound;
    QTreeWidgetItem* heat;
};

TEST(ZCheckBoxTreeWidgetTest, TheFrameHoldsTheTreeAndALabelOnlyForAText)
{
    ZCheckBoxTreeWidget bare(nullptr, QString());
    EXPECT_EQ(bare.GetDescriptionLabel(), nullptr);
    EXPECT_TRUE(bare.findChildren<QLabel*>().isEmpty());
    ZTreeWidget* tree = bare.GetTree();
    EXPECT_TRUE(tree->mFitHeightToContents);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_EQ(tree->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(tree->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
    EXPECT_EQ(tree->sizePolicy().verticalPolicy(), QSizePolicy::Minimum);
    EXPECT_EQ(qobject_cast<ZRTLScroller*>(tree->horizontalScrollBar()), nullptr);

    ZCheckBoxTreeWidget described(nullptr, QStringLiteral("Choose the probes to calibrate."));
    ASSERT_NE(described.GetDescriptionLabel(), nullptr);
    EXPECT_TRUE(described.GetDescriptionLabel()->wordWrap());
    EXPECT_EQ(described.GetDescriptionLabel()->text(), QStringLiteral("Choose the probes to calibrate."));
    // The frame has to be shown first: a label in a hidden window is never visible, and the check
    // below would pass without the call it tests.
    described.show();
    described.SetDescriptionVisible(false);
    EXPECT_FALSE(described.GetDescriptionLabel()->isVisible());
    // There is no label here, so the call has nothing to show and must cope with that.
    bare.SetDescriptionVisible(true);

    // The layout direction counts when the widget is built: the mirrored scroll bar is still there
    // after the direction is set back. Resetting it at once keeps the later tests left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ZCheckBoxTreeWidget mirrored(nullptr, QString());
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_NE(qobject_cast<ZRTLScroller*>(mirrored.GetTree()->horizontalScrollBar()), nullptr);
}

TEST(ZCheckBoxTreeWidgetTest, ParentsShowWhetherAllSomeOrNoneBelowAreChecked)
{
    CheckTree checks;
    QSignalSpy changed(&checks.widget, &ZCheckBoxTreeWidget::CheckStateChanged);
    EXPECT_EQ(checks.All(), "--------");
    // Force alone makes Hub partial because Motion is unchecked, and a partial Hub makes
    // Interfaces partial in turn.
    checks.widget.CheckBoxOf(checks.force)->click();
    EXPECT_EQ(checks.All(), "~~X-----") << "every ancestor up to the top is partly checked";
    checks.widget.CheckBoxOf(checks.motion)->click();
    EXPECT_EQ(checks.All(), "~XXX----");
    checks.widget.CheckBoxOf(checks.light)->click();
    EXPECT_EQ(checks.All(), "XXXXX---");
    // Hub is fully checked here, so the click unchecks it with Force and Motion. Light stays
    // checked, which leaves Interfaces partial.
    checks.widget.CheckBoxOf(checks.hub)->click();
    EXPECT_EQ(checks.All(), "~---X---") << "unchecking a parent unchecks what is below it";
    // Four clicks give four signals, although a single click changed up to four boxes.
    EXPECT_EQ(changed.count(), 4);

    // A partly checked parent that is clicked checks itself and everything below it.
    checks.widget.CheckBoxOf(checks.force)->click();
    ASSERT_EQ(checks.All(), "~~X-X---");
    checks.widget.CheckBoxOf(checks.interfaces)->click();
    EXPECT_EQ(checks.All(), "XXXXX---");
    checks.widget.CheckBoxOf(checks.hub)->click();
    EXPECT_EQ(checks.All(), "~---X---");
    // In Qt, setting a partial state turns on three-state clicking, where an unchecked box would
    // go to partial next. Hub was partial before, yet this click must take it straight to checked.
    checks.widget.CheckBoxOf(checks.hub)->click();
    EXPECT_EQ(checks.All(), "XXXXX---") << "a box that has shown a partial state toggles as before";

    EXPECT_EQ(checks.Data(), QStringList({ "Force", "Motion", "Light" }));
    checks.widget.CheckAll();
    EXPECT_EQ(checks.All(), "XXXXXXXX");
}

TEST(ZCheckBoxTreeWidgetTest, AnExclusiveTreeKeepsOneBranchAndReturnsOnlyItsData)
{
    CheckTree checks;
    checks.widget.SetExclusive(true);
    // Light and Motion lie in the same top-level branch, so both stay checked: exclusive means one
    // branch, not one entry.
    checks.widget.CheckBoxOf(checks.light)->click();
    checks.widget.CheckBoxOf(checks.motion)->click();
    ASSERT_EQ(checks.All(), "~~-XX---");
    checks.widget.CheckBoxOf(checks.heat)->click();
    EXPECT_EQ(checks.All(), "-----~-X") << "the other top-level branch is unchecked with all below it";
    EXPECT_EQ(checks.Data(), QStringList({ "Heat" }));

    // Boxes set from outside can leave two branches checked; only the first one counts.
    checks.widget.CheckAll();
    EXPECT_EQ(checks.Data(), QStringList({ "Force", "Motion", "Light" }));
    // The boxes are untouched between the two reads. Exclusive mode limits what is returned to the
    // first checked branch, and turning it off brings Sound and Heat back.
    checks.widget.SetExclusive(false);
    EXPECT_EQ(checks.Data(), QStringList({ "Force", "Motion", "Light", "Sound", "Heat" }));
}

TEST(ZCheckBoxTreeWidgetTest, AnItemWithDataIsReturnedWholeAndClearDropsEverything)
{
    CheckTree checks;
    checks.hub->setData(0, Qt::UserRole, QStringLiteral("Hub"));
    // Hub is only partly checked now, with Force unchecked, and its own data is returned all the
    // same.
    checks.widget.CheckBoxOf(checks.motion)->click();
    EXPECT_EQ(checks.Data(), QStringList({ "Hub" })) << "its children are not visited";

    const QIcon icon(QPixmap(8, 8));
    // The item is created already checked. Sound and Heat are not, so Sensors must turn partial
    // without any click.
    QTreeWidgetItem* withIcon
        = checks.widget.AddItem(checks.sensors, QStringLiteral("Light gate"), true, icon);
    QCheckBox* box = checks.widget.CheckBoxOf(withIcon);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->icon().isNull());
    EXPECT_EQ(box->toolTip(), QStringLiteral("Light gate"));
    EXPECT_EQ(checks.widget.CheckBoxOf(checks.sensors)->checkState(), Qt::PartiallyChecked);

    // The item pointers in the struct must not be used after this; what follows asks the widget
    // alone.
    checks.widget.Clear();
    EXPECT_EQ(checks.widget.GetTree()->topLevelItemCount(), 0);
    EXPECT_TRUE(checks.Data().isEmpty());
}

TEST(ZCheckBoxTreeWidgetTest, ManyEntriesMakeTheFrameTallerInsteadOfScrolling)
{
    ZCheckBoxTreeWidget widget(nullptr, QStringLiteral("Sensors"));
    widget.show();
    QTreeWidgetItem* top = widget.AddTopLevelItem(QStringLiteral("All"), false);
    // The height with a single row serves as the base for the comparison below.
    const int few = widget.sizeHint().height();
    for (int i = 0; i < 30; ++i)
        widget.AddItem(top, QStringLiteral("Sensor %1").arg(i), false);
    // Rows below a collapsed item take no space, so the branch is opened before measuring.
    widget.GetTree()->expandItem(top);
    // Thirty rows are added and growth of more than 25 is asked for, which leaves some slack for
    // spacing and margins.
    EXPECT_GT(widget.sizeHint().height(), few + 25 * widget.GetTree()->RowsHeight(top->child(0)));
    EXPECT_FALSE(widget.GetTree()->verticalScrollBar()->isVisible());
}

} // namespace
