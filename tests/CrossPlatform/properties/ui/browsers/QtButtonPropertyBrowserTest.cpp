/*
 * Checks what a QtButtonPropertyBrowser builds and keeps up to date as properties are added,
 * opened, pressed, changed and removed. Properties come from real managers, and their editors come
 * from a factory that the test can ask as well, so a widget is found by its text, its object name
 * or through that factory. Widget counts and the grid's contents are read straight after a change,
 * while positions are read only once the browser is shown and its layout has settled. The arrow
 * pictures are read from a directory shared by the whole program, which is switched before a
 * browser is made and set back afterwards. The last test does without the fixture, because its
 * browser has to be made under another layout direction.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "tests/support/ui/ProgramPictures.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A button browser over a group and a number manager, the numbers edited in spin boxes.
class ButtonBrowserTest : public ::testing::Test
{
protected:
    ButtonBrowserTest()
    {
        // The signal spies keep arguments as QVariants and the tests read QtBrowserItem pointers
        // back out of them, which needs the pointer type registered.
        qRegisterMetaType<QtBrowserItem*>();
        // Only the number manager gets a factory, so a property of the group manager shows a name
        // but no editor.
        mBrowser.setFactoryForManager(&mNumbers, &mFactory);
    }
    // A destructor's body runs before the members go, so the directory is set back while
    // mSavedResources can still be read.
    ~ButtonBrowserTest() override { SetResourceDir(mSavedResources); }
    // The value is set before the property is handed to a browser, so the editor is made with it.
    // The property appears only after a test adds it to the browser or to a group.
    QtProperty* Number(const QString& name, int value)
    {
        QtProperty* item = mNumbers.addProperty(name);
        mNumbers.SetValue(item, value);
        return item;
    }
    // Null when the browser doesn't show the property, since value(0) of an empty list gives a
    // null pointer. The place has to be asked for again after a property was taken out and put
    // back.
    QtBrowserItem* Place(QtProperty* item) const { return mBrowser.items(item).value(0); }
    // Gives every exact match at any depth, hidden labels included, so a test can check that a
    // name appears once or not at all.
    QList<QLabel*> LabelsSaying(const QString& text) const
    {
        QList<QLabel*> found;
        for (QLabel* label : mBrowser.findChildren<QLabel*>()) {
            if (label->text() == text)
                found << label;
        }
        return found;
    }
    // Searches nested groups too and gives null if no group button has the text. The object name
    // keeps other tool buttons out.
    QToolButton* Button(const QString& text) const
    {
        for (QToolButton* button : mBrowser.findChildren<QToolButton*>(QStringLiteral("groupingButton"))) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }
    QFrame* SelectionFrame() const
    {
        return mBrowser.findChild<QFrame*>(QStringLiteral("buttonSelectionFrame"));
    }
    // The first editor the factory made for the property, or null if it has none. With a second
    // browser on the same factory, a test has to index Editors() itself.
    ZSpinBox* Editor(QtProperty* item) const { return mFactory.Editors(item).value(0); }
    void Settle()
    {
        // Layout requests are delivered first, to every receiver, so that the events handled next
        // already meet the new geometry.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // QIcon has no comparison of its own, so icons are compared by the pixels they give at 11 by
    // 11, the icon size expected of a group button.
    static QImage Face(const QIcon& icon) { return icon.pixmap(11, 11).toImage(); }

    // Before the browser, which takes its arrows when it is made.
    static QDir SwitchToProgramPictures()
    {
        const QDir saved = GetBaseDir();
        UseProgramPictures();
        return saved;
    }
    // Members are initialised in the order they are declared, and this initialiser does the
    // switch, so it has to stay above mBrowser.
    const QDir mSavedResources = SwitchToProgramPictures();
    // Destruction runs the other way round: the browser goes first, then the factory, then the
    // managers whose properties both of them use.
    ZGroupPropertyManager mGroups;
    ZIntPropertyManager mNumbers;
    ZEditorFactoryTemplate<ZIntPropertyManager, ZSpinBox, int> mFactory;
    QtButtonPropertyBrowser mBrowser;
};

// Takes one group through its forms: a label while it has no sub-item, a button with a container
// once it has one, no name at all right after the last sub-item left, and a label again after the
// event loop has run.
TEST_F(ButtonBrowserTest, TheFirstSubItemMakesAGroupButtonAndTheLastOneGoingBringsALabelBackOneTurnLater)
{
    QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
    mBrowser.addProperty(axes);
    ASSERT_EQ(LabelsSaying(QStringLiteral("Axes")).size(), 1);
    EXPECT_EQ(LabelsSaying(QStringLiteral("Axes")).first()->objectName(), QStringLiteral("propertyLabel"));
    EXPECT_EQ(Button(QStringLiteral("Axes")), nullptr);

    QtProperty* low = Number(QStringLiteral("Low"), 1);
    axes->addSubProperty(low);
    QToolButton* button = Button(QStringLiteral("Axes"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(LabelsSaying(QStringLiteral("Axes")).isEmpty());
    EXPECT_TRUE(button->isCheckable());
    EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(button->iconSize(), QSize(11, 11));
    const QImage right = Face(ZImageIcon::Load(QStringLiteral("RightArrow.ico")));
    // A missing picture would give a null image on both sides, and the comparison below would pass
    // without having compared an arrow.
    ASSERT_FALSE(right.isNull()) << "the arrow pictures are laid beside the programs";
    EXPECT_EQ(Face(button->icon()), right);
    auto* container = mBrowser.findChild<QFrame*>(QStringLiteral("buttonContainerFrame"));
    ASSERT_NE(container, nullptr);
    // The browser isn't shown in this test, so isVisible() would be false for every child.
    // isHidden() tells whether the container itself is hidden.
    EXPECT_TRUE(container->isHidden());
    EXPECT_FALSE(mBrowser.isExpanded(Place(axes)));

    // Opened by the program: no signal, the down arrow, the panel shown.
    QSignalSpy expanded(&mBrowser, &QtButtonPropertyBrowser::expanded);
    // Both spies are in place before the group opens, so a signal sent by setExpanded() would be
    // counted.
    QSignalSpy collapsed(&mBrowser, &QtButtonPropertyBrowser::collapsed);
    mBrowser.setExpanded(Place(axes), true);
    EXPECT_TRUE(mBrowser.isExpanded(Place(axes)));
    EXPECT_TRUE(button->isChecked());
    EXPECT_FALSE(container->isHidden());
    EXPECT_EQ(Face(button->icon()), Face(ZImageIcon::Load(QStringLiteral("DownArrow.ico"))));
    EXPECT_EQ(expanded.count(), 0);
    // Folded by the user: the signal with the group's place.
    button->click();
    EXPECT_FALSE(mBrowser.isExpanded(Place(axes)));
    ASSERT_EQ(collapsed.count(), 1);
    // The first at(0) picks the emission, the second its first argument.
    EXPECT_EQ(collapsed.at(0).at(0).value<QtBrowserItem*>(), Place(axes));
    EXPECT_TRUE(container->isHidden());
    EXPECT_EQ(Face(button->icon()), right);

    // The last sub-item goes: the row has no name until the event loop turns once.
    axes->removeSubProperty(low);
    EXPECT_EQ(Button(QStringLiteral("Axes")), nullptr);
    EXPECT_TRUE(LabelsSaying(QStringLiteral("Axes")).isEmpty());
    QCoreApplication::processEvents();
    const QList<QLabel*> relabelled = LabelsSaying(QStringLiteral("Axes"));
    ASSERT_EQ(relabelled.size(), 1);
    // The label that comes back has no object name, whereas the one the group started with was
    // called propertyLabel.
    EXPECT_TRUE(relabelled.first()->objectName().isEmpty());

    // A new sub-item makes a collapsed group again, whatever the old group's state was.
    axes->addSubProperty(Number(QStringLiteral("High"), 2));
    // The button is looked up afresh, because the pointer in button belongs to the group that was
    // dissolved.
    ASSERT_NE(Button(QStringLiteral("Axes")), nullptr);
    EXPECT_FALSE(mBrowser.isExpanded(Place(axes)));
    mBrowser.setExpanded(Place(axes), true);
    EXPECT_TRUE(mBrowser.isExpanded(Place(axes)));
}

TEST_F(ButtonBrowserTest, RowsKeepTheirOrderAroundAnOpenGroupAndTheSpacerStaysBelow)
{
    QtProperty* first = Number(QStringLiteral("First"), 1);
    QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
    QtProperty* last = Number(QStringLiteral("Last"), 3);
    axes->addSubProperty(Number(QStringLiteral("Inner"), 2));
    mBrowser.addProperty(first);
    mBrowser.addProperty(last);
    // Axes comes in last but goes right behind First, so the row already laid out for Last has to
    // move down.
    mBrowser.insertProperty(axes, first);
    // An open group takes two rows of the grid, its button and its container. The rows are now
    // First 0, Axes 1, its container 2 and Last 3.
    mBrowser.setExpanded(Place(axes), true);
    mBrowser.resize(300, 400);
    mBrowser.show();
    Settle();

    // These widgets all lie in the browser's own grid, so their tops are in the same coordinates
    // and can be compared directly.
    const int firstY = Editor(first)->geometry().top();
    const int buttonY = Button(QStringLiteral("Axes"))->geometry().top();
    const int containerY
        = mBrowser.findChild<QFrame*>(QStringLiteral("buttonContainerFrame"))->geometry().top();
    const int lastY = Editor(last)->geometry().top();
    EXPECT_LT(firstY, buttonY);
    EXPECT_LT(buttonY, containerY);
    EXPECT_LT(containerY, lastY);
    // The expanding spacer below the rows keeps them at the top of a tall browser.
    EXPECT_LT(Editor(last)->geometry().bottom(), 200);

    // Taking the middle group out closes both its rows.
    mBrowser.removeProperty(axes);
    Settle();
    EXPECT_LT(Editor(first)->geometry().top(), Editor(last)->geometry().top());
    EXPECT_EQ(Button(QStringLiteral("Axes")), nullptr);
    auto* grid = qobject_cast<QGridLayout*>(mBrowser.layout());
    ASSERT_NE(grid, nullptr);
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    // An empty grid row can't be told from the order of the tops alone, so the row number is read
    // from the layout. Last stood in row 3 while Axes was open, and row 1 shows that both rows of
    // the group were closed up.
    grid->getItemPosition(grid->indexOf(Editor(last)), &row, &column, &rowSpan, &columnSpan);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
}

// The main grid as text: per row, the kinds of what it holds ("w" a widget, "s" the spacer); rows from 0
// to the last that holds anything.
QString GridRows(QGridLayout* grid)
{
    // A map sorted by row, so lastKey() is the lowest row in use whatever order the layout lists
    // its items in.
    QMap<int, QString> rows;
    for (int index = 0; index < grid->count(); ++index) {
        int row = 0;
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
        // An item that spans several rows is counted only in its first one. The entry for a row is
        // made by the first item found there.
        rows[row] += grid->itemAt(index)->spacerItem() ? QLatin1Char('s') : QLatin1Char('w');
    }
    QStringList text;
    // Counts through every row number instead of the map's keys, so that a gap shows: items in
    // rows 0 and 2 alone give "ww||s". The isEmpty() test comes first because lastKey() needs a
    // map that holds something.
    for (int row = 0; !rows.isEmpty() && row <= rows.lastKey(); ++row) {
        QString kinds = rows.value(row);
        // Sorted, so that the text doesn't depend on the order in which a row's items were added
        // to the layout.
        std::sort(kinds.begin(), kinds.end());
        text << kinds;
    }
    return text.join(QLatin1Char('|'));
}

// Rows added and taken at the end, an open group among them, leave no empty row and the spacer right
// below the last one.
TEST_F(ButtonBrowserTest, RowsComingAndGoingAtTheEndKeepTheSpacerRightBelow)
{
    auto* grid = qobject_cast<QGridLayout*>(mBrowser.layout());
    ASSERT_NE(grid, nullptr);
    QtProperty* first = Number(QStringLiteral("First"), 1);
    QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
    axes->addSubProperty(Number(QStringLiteral("Inner"), 2));
    QtProperty* last = Number(QStringLiteral("Last"), 3);
    mBrowser.addProperty(first);
    // Row 0 holds the label and the editor of First, row 1 the spacer.
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|s"));
    mBrowser.addProperty(axes);
    // Closed, the group has one row for its button. Opening adds the container's row, so the
    // spacer moves from row 2 to row 3.
    mBrowser.setExpanded(Place(axes), true);
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|w|w|s"));
    mBrowser.addProperty(last);
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|w|w|ww|s"));
    mBrowser.removeProperty(last);
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|w|w|s"));
    // The group is still open here, so one removal has to give back two rows and bring the spacer
    // from row 3 up to row 1.
    mBrowser.removeProperty(axes);
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|s"));
    // This row comes in through insertProperty() instead of addProperty(), and the spacer has to
    // move down from row 1 to row 2 all the same.
    mBrowser.insertProperty(last, nullptr);
    EXPECT_EQ(GridRows(grid), QStringLiteral("ww|ww|s"));
    mBrowser.clear();
    EXPECT_EQ(GridRows(grid), QStringLiteral("s"));
}

// Clearing at once, as a browser about to go does, leaves what clearing row by row leaves: every row's
// widget gone (editors through their factory), no current row, a grid holding only its spacer, no label
// coming back later, and a browser that takes rows as a new one.
TEST_F(ButtonBrowserTest, ClearingAtOnceLeavesWhatClearingRowByRowLeaves)
{
    // Both rounds use the same browser and managers, so the second one starts from a browser that
    // has been filled and cleared before.
    for (const bool atOnce : { false, true }) {
        SCOPED_TRACE(atOnce ? "at once" : "row by row");
        // The rows cover the different cases: a plain number, an open group with a second open
        // group inside, a group that stays closed, and Bare, a group without sub-items that shows
        // only a label.
        QtProperty* first = Number(QStringLiteral("First"), 1);
        QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
        QtProperty* inner = Number(QStringLiteral("Inner"), 2);
        QtProperty* deep = mGroups.addProperty(QStringLiteral("Deep"));
        QtProperty* deeper = Number(QStringLiteral("Deeper"), 3);
        deep->addSubProperty(deeper);
        axes->addSubProperty(inner);
        axes->addSubProperty(deep);
        QtProperty* closed = mGroups.addProperty(QStringLiteral("Closed"));
        QtProperty* hidden = Number(QStringLiteral("Hidden"), 4);
        closed->addSubProperty(hidden);
        for (QtProperty* item : { first, axes, closed, mGroups.addProperty(QStringLiteral("Bare")) })
            mBrowser.addProperty(item);
        mBrowser.setExpanded(Place(axes), true);
        mBrowser.setExpanded(mBrowser.items(deep).value(0), true);
        mBrowser.resize(300, 400);
        mBrowser.show();
        Settle();
        // Deeper, two groups down, becomes the current row, so clearing also has to drop a
        // selection held inside a nested group.
        QTest::mousePress(LabelsSaying(QStringLiteral("Deeper")).value(0), Qt::LeftButton);
        ASSERT_TRUE(SelectionFrame()->isVisible());

        // A QPointer turns null when its widget is deleted. The search goes through all levels and
        // so takes in the parts inside the editors. The selection frame is left out because it
        // belongs to the browser and outlives the rows.
        QList<QPointer<QWidget>> rowWidgets;
        for (QWidget* widget : mBrowser.findChildren<QWidget*>()) {
            if (widget != SelectionFrame())
                rowWidgets << widget;
        }
        // all_of() is true for an empty list, so the list has to be shown to be filled. Four
        // numbers with a label and an editor each and three groups with a button and a container
        // each make 14 already.
        ASSERT_GE(rowWidgets.size(), 12);
        for (QtProperty* number : { first, inner, deeper, hidden })
            ASSERT_EQ(mFactory.Editors(number).size(), 1);

        if (atOnce)
            mBrowser.clearAtOnce();
        else
            mBrowser.clear();
        // The event loop hasn't run since the clearing, so a widget only marked with deleteLater()
        // would still count as alive here.
        EXPECT_TRUE(std::all_of(rowWidgets.cbegin(), rowWidgets.cend(),
            [](const QPointer<QWidget>& widget) { return widget.isNull(); }));
        for (QtProperty* number : { first, inner, deeper, hidden })
            EXPECT_TRUE(mFactory.Editors(number).isEmpty());
        EXPECT_TRUE(mBrowser.topLevelItems().isEmpty());
        EXPECT_TRUE(mBrowser.items(deeper).isEmpty());
        EXPECT_TRUE(SelectionFrame()->isHidden());
        auto* grid = qobject_cast<QGridLayout*>(mBrowser.layout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(GridRows(grid), QStringLiteral("s"));
        // A group that loses its last sub-item gets its label back one turn later. This turn shows
        // that no such label is still on its way for a group that was cleared.
        QCoreApplication::processEvents();
        EXPECT_EQ(mBrowser.findChildren<QLabel*>().size(), 0);

        // Clearing took only the rows, not the properties, so both can be added again. Closed
        // still holds Hidden and therefore comes back as a closed group, a single "w".
        mBrowser.addProperty(first);
        mBrowser.addProperty(closed);
        EXPECT_EQ(GridRows(grid), QStringLiteral("ww|w|s"));
        Settle();
        EXPECT_LT(Editor(first)->geometry().bottom(), Button(QStringLiteral("Closed"))->geometry().top());
        EXPECT_LT(Button(QStringLiteral("Closed"))->geometry().bottom(), 200);
        mBrowser.clear();
        mBrowser.hide();
    }
}

TEST_F(ButtonBrowserTest, APressOnALabelOrAnyPartOfAnEditorSelectsItsRowAndTheFrameFollows)
{
    QtProperty* count = Number(QStringLiteral("Count"), 4);
    QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
    QtProperty* low = Number(QStringLiteral("Low"), 1);
    QtProperty* high = Number(QStringLiteral("High"), 123);
    axes->addSubProperty(low);
    axes->addSubProperty(high);
    QtProperty* other = mGroups.addProperty(QStringLiteral("Other"));
    other->addSubProperty(Number(QStringLiteral("Else"), 5));
    for (QtProperty* item : { count, axes, other })
        mBrowser.addProperty(item);
    mBrowser.setExpanded(Place(axes), true);
    mBrowser.setExpanded(Place(other), true);
    mBrowser.resize(300, 400);
    mBrowser.show();
    Settle();
    QSignalSpy current(&mBrowser, &QtAbstractPropertyBrowser::currentItemChanged);
    QFrame* frame = SelectionFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_TRUE(frame->testAttribute(Qt::WA_TransparentForMouseEvents));

    // The spin box's line edit is a part of the editor: it selects the row and still takes the press.
    QLineEdit* line = Editor(high)->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The cursor is put behind "123" so that a press at the left edge has to move it, from 3 to 0.
    // That shows the line edit handled the press as well.
    line->setCursorPosition(line->text().size());
    QTest::mousePress(line, Qt::LeftButton, Qt::NoModifier, QPoint(1, line->height() / 2));
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).value<QtBrowserItem*>(), Place(high));
    EXPECT_EQ(line->cursorPosition(), 0);
    EXPECT_TRUE(frame->isVisible());
    // The frame reaches 6 pixels beyond the row on the left and right and 4 above and below. A row
    // at (10, 30) of 100 by 20 would get a frame at (4, 26) of 112 by 28.
    EXPECT_EQ(frame->geometry(), mBrowser.itemRect(Place(high)).adjusted(-6, -4, 6, 4));
    // The base's own current item is not changed by a press.
    EXPECT_EQ(mBrowser.currentItem(), nullptr);

    // The frame lies over the pressed row but lets the press through: a press on the label below it,
    // through the window as a person's would come, selects that row.
    QLabel* countLabel = LabelsSaying(QStringLiteral("Count")).value(0);
    ASSERT_NE(countLabel, nullptr);
    QTest::mousePress(countLabel, Qt::LeftButton);
    QTest::mouseRelease(countLabel, Qt::LeftButton);
    EXPECT_EQ(frame->geometry(), mBrowser.itemRect(Place(count)).adjusted(-6, -4, 6, 4));
    const QPoint onLabel = countLabel->mapTo(&mBrowser, countLabel->rect().center());
    // Without this the next press might miss the frame and would say nothing about its letting
    // presses through.
    ASSERT_TRUE(frame->geometry().contains(onLabel));
    current.clear();
    // The earlier presses went straight to a widget. This one goes to the window, so Qt itself
    // looks for the widget under the point. The browser is a window of its own, so its coordinates
    // are the window's.
    QTest::mousePress(mBrowser.windowHandle(), Qt::LeftButton, Qt::NoModifier, onLabel);
    QTest::mouseRelease(mBrowser.windowHandle(), Qt::LeftButton, Qt::NoModifier, onLabel);
    // Count was the current row already, so the signal is expected for a press on the same row
    // again, not only for a change of row.
    ASSERT_EQ(current.count(), 1);
    EXPECT_EQ(current.at(0).at(0).value<QtBrowserItem*>(), Place(count));

    // A group button folds, never selects; folding a group without the current row only moves the frame.
    QTest::mousePress(LabelsSaying(QStringLiteral("Low")).value(0), Qt::LeftButton);
    current.clear();
    // Low in Axes is the current row while Other folds. The frame is compared after the layout has
    // settled, with the place Low has by then.
    Button(QStringLiteral("Other"))->click();
    Settle();
    EXPECT_EQ(current.count(), 0);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->geometry(), mBrowser.itemRect(Place(low)).adjusted(-6, -4, 6, 4));
    // Folding the group that holds it hides the frame.
    Button(QStringLiteral("Axes"))->click();
    // Checked without settling: the frame has to go as soon as the group folds, not with the next
    // layout, and the folding sends no currentItemChanged.
    EXPECT_TRUE(frame->isHidden());
    EXPECT_EQ(current.count(), 0);

    // A removed current row takes the frame with it.
    mBrowser.setExpanded(Place(axes), true);
    QTest::mousePress(LabelsSaying(QStringLiteral("High")).value(0), Qt::LeftButton);
    EXPECT_TRUE(frame->isVisible());
    // Low stays in Axes, so the group remains a group, and the frame can only have gone because
    // its row was removed.
    axes->removeSubProperty(high);
    EXPECT_TRUE(frame->isHidden());
}

TEST_F(ButtonBrowserTest, LabelsArePlainTextAndFollowTheItemsFlags)
{
    QtProperty* marked = Number(QStringLiteral("Marked"), 1);
    marked->setPropertyName(QStringLiteral("<b>Bold</b>"));
    marked->setWhatsThis(QStringLiteral("<i>help</i>"));
    QtProperty* hidden = Number(QStringLiteral("Hidden"), 2);
    // Set before the rows exist, so the flags have to be taken over when a row is made. Showing
    // Hidden and renaming Marked further down test changes to rows that are there already.
    hidden->setVisible(false);
    QtProperty* disabled = Number(QStringLiteral("Disabled"), 3);
    disabled->setEnabled(false);
    for (QtProperty* item : { marked, hidden, disabled })
        mBrowser.addProperty(item);
    mBrowser.show();
    Settle();

    QLabel* markedLabel = LabelsSaying(QStringLiteral("<b>Bold</b>")).value(0);
    ASSERT_NE(markedLabel, nullptr);
    // text() gives back the tags in either case, so finding the label proves nothing about how it
    // is drawn. Under QLabel's automatic format this name would be shown as rich text.
    EXPECT_EQ(markedLabel->textFormat(), Qt::PlainText);
    EXPECT_EQ(markedLabel->whatsThis(), QStringLiteral("<i>help</i>"));
    EXPECT_EQ(Editor(marked)->whatsThis(), QStringLiteral("<i>help</i>"));
    EXPECT_TRUE(markedLabel->toolTip().isEmpty());

    // The row of an invisible property still has its label and its editor. They are only hidden,
    // so value(0) finds them.
    EXPECT_FALSE(LabelsSaying(QStringLiteral("Hidden")).value(0)->isVisible());
    EXPECT_FALSE(Editor(hidden)->isVisible());
    hidden->setVisible(true);
    EXPECT_TRUE(LabelsSaying(QStringLiteral("Hidden")).value(0)->isVisible());
    EXPECT_TRUE(Editor(hidden)->isVisible());
    EXPECT_FALSE(LabelsSaying(QStringLiteral("Disabled")).value(0)->isEnabled());
    EXPECT_FALSE(Editor(disabled)->isEnabled());

    marked->setPropertyName(QStringLiteral("Renamed"));
    EXPECT_EQ(LabelsSaying(QStringLiteral("Renamed")).size(), 1);
}

// No row is underlined, also under an underlined font; a font of its own is set only then, as a choice
// box makes its pop-up list for every font it is given. A group opened before the browser shows lays
// its rows out as one opened after.
TEST_F(ButtonBrowserTest, RowsAreNeverUnderlinedAndAGroupOpenedBeforeShowingLaysOutAsOneOpenedAfter)
{
    ZListTypePropertyManager lists;
    ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeComboBox, ZListType> listFactory;
    mBrowser.setFactoryForManager(&lists, &listFactory);
    QtProperty* axes = mGroups.addProperty(QStringLiteral("Axes"));
    QtProperty* low = Number(QStringLiteral("Low"), 1);
    QtProperty* style = lists.addProperty(QStringLiteral("Style"));
    lists.SetValue(style, QVariant::fromValue(ZListType(1, { "Solid", "Dashed" })));
    axes->addSubProperty(low);
    axes->addSubProperty(style);
    mBrowser.addProperty(axes);
    mBrowser.setExpanded(Place(axes), true);
    mBrowser.resize(300, 400);
    mBrowser.show();
    Settle();

    // A second browser over the same properties and factories, so Low and Style each have two
    // editors from here on.
    QtButtonPropertyBrowser after;
    after.setFactoryForManager(&mNumbers, &mFactory);
    after.setFactoryForManager(&lists, &listFactory);
    QFont underlined = after.font();
    underlined.setUnderline(true);
    // Set before the rows are made, so they would inherit the underline unless the browser takes
    // it away from them.
    after.setFont(underlined);
    after.addProperty(axes);
    after.resize(300, 400);
    after.show();
    Settle();
    after.setExpanded(after.items(axes).value(0), true);
    Settle();

    // Index 0 is the editor in mBrowser, opened before showing, and index 1 the one in after,
    // opened once shown.
    ASSERT_EQ(mFactory.Editors(low).size(), 2);
    ASSERT_EQ(listFactory.Editors(style).size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Two empty rectangles would be equal too. For index 0, which is compared with itself
        // below, this is the check that counts.
        EXPECT_FALSE(mFactory.Editors(low).at(i)->geometry().isEmpty());
        EXPECT_EQ(mFactory.Editors(low).at(i)->geometry(), mFactory.Editors(low).at(0)->geometry());
        EXPECT_EQ(listFactory.Editors(style).at(i)->geometry(), listFactory.Editors(style).at(0)->geometry());
    }
    // The font of mBrowser isn't underlined, so its choice box should have been given no font. A
    // list view among its children would show that it had been.
    EXPECT_TRUE(listFactory.Editors(style).at(0)->findChildren<QAbstractItemView*>().isEmpty());
    QList<QWidget*> named;
    for (QLabel* label : after.findChildren<QLabel*>())
        named << label;
    // The parts inside the spin box are looked at as well, since each widget works out a font of
    // its own.
    named << after.findChild<QToolButton*>(QStringLiteral("groupingButton")) << mFactory.Editors(low).at(1)
          << mFactory.Editors(low).at(1)->findChildren<QWidget*>() << listFactory.Editors(style).at(1);
    for (QWidget* part : named) {
        ASSERT_NE(part, nullptr);
        EXPECT_FALSE(part->font().underline()) << part->metaObject()->className();
    }
}

// The fixture would have made its browser before the test body could change the direction, so this
// test builds its own.
TEST(ButtonBrowserDirection, ARightToLeftLayoutFoldsWithTheLeftArrow)
{
    const QDir savedResources = GetBaseDir();
    UseProgramPictures();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ZGroupPropertyManager groups;
    ZIntPropertyManager numbers;
    QtButtonPropertyBrowser browser;
    QtProperty* axes = groups.addProperty(QStringLiteral("Axes"));
    axes->addSubProperty(numbers.addProperty(QStringLiteral("Low")));
    browser.addProperty(axes);
    // The setting belongs to the whole application, so it is put back before an assertion can
    // leave the test. The button has its icon by now and is expected to keep the left arrow.
    QApplication::setLayoutDirection(Qt::LeftToRight);
    auto* button = browser.findChild<QToolButton*>(QStringLiteral("groupingButton"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->icon().pixmap(11, 11).toImage(),
        ZImageIcon::Load(QStringLiteral("LeftArrow.ico")).pixmap(11, 11).toImage());
    SetResourceDir(savedResources);
}

} // namespace
