/*
 * Checks the three panels that show an object's properties: a tree, a button form in a scroll
 * area, and a split form with a description box. The tests set a PanelObject on a form, reach the
 * inner browser, and compare its rows, editors and geometry with what the object holds. Edits
 * travel the other way, from an editor through the undo stack to the object. Shown forms need
 * their events processed before sizes and positions mean anything.
 */
#include "tests/CrossPlatform/properties/ui/controllers/ObjectControllerFixture.h"
#include "tests/support/properties/PanelObject.h"

#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/kit/QtTreePropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZTreePropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZRTLScroller.h"

#include <QApplication>
#include <QDataStream>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QTouchDevice>
#include <QTreeWidget>

namespace {

using PropertyBrowserForms = ObjectControllerTest;

// Finds the inner tree by its object name, so renaming that widget makes this return null.
QtTreePropertyBrowser* KitTree(ZTreePropertyBrowser& form)
{
    return form.findChild<QtTreePropertyBrowser*>(QStringLiteral("qtTreePropertyBrowser"));
}

// The row of the tree whose first column says the text, null when none does.
QTreeWidgetItem* TreeRow(QtTreePropertyBrowser* tree, const QString& text)
{
    const QList<QTreeWidgetItem*> rows
        = tree->treeWidget()->findItems(text, Qt::MatchExactly | Qt::MatchRecursive, 0);
    // value(0) gives the first match, or null for an empty list.
    return rows.value(0);
}

// Searches level by level: children join the end of the queue, so with equal names the place
// nearer the top wins. Returns null when no place has the name.
QtBrowserItem* PlaceNamed(QtAbstractPropertyBrowser* browser, const QString& name)
{
    QList<QtBrowserItem*> pending = browser->topLevelItems();
    while (!pending.isEmpty()) {
        QtBrowserItem* place = pending.takeFirst();
        if (place->property()->propertyName() == name)
            return place;
        pending << place->children();
    }
    return nullptr;
}

// Compares the label's raw text, so a name with tags has to be given with its tags. Returns null
// when no label matches.
QLabel* LabelOf(QWidget* browser, const QString& text)
{
    for (QLabel* label : browser->findChildren<QLabel*>()) {
        if (label->text() == text)
            return label;
    }
    return nullptr;
}

// Builds the saved form of a width. QDataStream writes a qint32 as four bytes, the highest first,
// so 150 becomes 00 00 00 96.
QByteArray WidthBytes(qint32 width)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << width;
    return bytes;
}

TEST_F(PropertyBrowserForms, TheTreeShowsCategoriesAsRowsWithValuesAndAnEditorForTheCurrentRowOnly)
{
    // Declared before the form, so it is destroyed after it and the form does not outlive its
    // object.
    PanelObject object;
    ZTreePropertyBrowser form;
    form.SetObject(&object, true);
    EXPECT_EQ(form.objectName(), QStringLiteral("ztreePropertyBrowser"));
    QtTreePropertyBrowser* tree = KitTree(form);
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(form.GetBrowser(), tree);
    EXPECT_FALSE(tree->isHeaderVisible());
    EXPECT_TRUE(tree->rootIsDecorated());
    EXPECT_FALSE(tree->alternatingRowColors());
    EXPECT_EQ(tree->resizeMode(), QtTreePropertyBrowser::ResizeToContents);
    EXPECT_EQ(tree->treeWidget()->header()->sectionResizeMode(1), QHeaderView::ResizeToContents);
    EXPECT_EQ(tree->treeWidget()->columnCount(), 2);

    QTreeWidgetItem* general = TreeRow(tree, QStringLiteral("General"));
    QTreeWidgetItem* numbers = TreeRow(tree, QStringLiteral("Numbers"));
    QTreeWidgetItem* count = TreeRow(tree, QStringLiteral("Count"));
    ASSERT_TRUE(general && numbers && count);
    // Categories nest: Count lies under Numbers, which lies under General.
    EXPECT_EQ(numbers->parent(), general);
    EXPECT_EQ(count->parent(), numbers);
    EXPECT_EQ(count->text(1), QStringLiteral("4"));
    // Column 0 holds the name and column 1 the value, with its icon or its editor.
    EXPECT_FALSE(TreeRow(tree, QStringLiteral("Colour"))->icon(1).isNull());
    EXPECT_TRUE(TreeRow(tree, QStringLiteral("Secret"))->isHidden());
    EXPECT_TRUE(TreeRow(tree, QStringLiteral("Fixed"))->isDisabled());
    // Commands are for the button forms only.
    EXPECT_EQ(TreeRow(tree, QStringLiteral("Clear")), nullptr);

    // Only the current row has an editor; the one before goes as the next row becomes current.
    EXPECT_EQ(tree->currentEditor(), nullptr);
    tree->setCurrentItem(PlaceNamed(tree, QStringLiteral("Count")));
    // A QPointer turns null when its widget is destroyed, which is how the test sees that the old
    // editor was deleted and not just hidden.
    QPointer<QWidget> countEditor = tree->treeWidget()->itemWidget(count, 1);
    ASSERT_NE(qobject_cast<ZSpinBox*>(countEditor.data()), nullptr);
    EXPECT_EQ(tree->currentEditor(), countEditor.data());
    // This time the current row changes in the tree widget itself, as it does on a click, and the
    // browser has to follow.
    tree->treeWidget()->setCurrentItem(TreeRow(tree, QStringLiteral("Name")));
    EXPECT_EQ(tree->currentItem(), PlaceNamed(tree, QStringLiteral("Name")));
    EXPECT_TRUE(countEditor.isNull());
    ASSERT_NE(tree->currentEditor(), nullptr);
    EXPECT_EQ(
        tree->treeWidget()->itemWidget(TreeRow(tree, QStringLiteral("Name")), 1), tree->currentEditor());

    // The editor edits the object as one undo step, and the row's text follows.
    tree->setCurrentItem(PlaceNamed(tree, QStringLiteral("Count")));
    auto* spin = qobject_cast<ZSpinBox*>(tree->currentEditor());
    ASSERT_NE(spin, nullptr);
    spin->setValue(9);
    // setValue() changes the spin box only in code, so the end of the edit is signalled by hand.
    emit spin->editingFinished();
    EXPECT_EQ(object.mCount, 9);
    EXPECT_EQ(MainStack()->count(), 1);
    EXPECT_EQ(count->text(1), QStringLiteral("9"));

    // Rebuilding takes the rows and the open editor away without a trace.
    QPointer<QWidget> open = tree->currentEditor();
    form.SetObject(nullptr, true);
    form.ClearObjects();
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(tree->treeWidget()->topLevelItemCount(), 0);
}

TEST_F(PropertyBrowserForms, TheTreeSavesItsNameColumnWidthAsOneIntegerAndRestoresOnlyWhatIsOne)
{
    PanelObject object;
    ZTreePropertyBrowser saved;
    // Both forms are 400 pixels wide, so that 150 fits and is not narrowed.
    saved.resize(400, 300);
    saved.SetObject(&object, true);
    KitTree(saved)->setSplitterPosition(150);
    const QByteArray state = saved.SaveState();
    EXPECT_EQ(state, WidthBytes(150));
    EXPECT_EQ(state.size(), 4);

    ZTreePropertyBrowser restored;
    restored.resize(400, 300);
    // A start other than 150 shows that the restored position came from the state.
    KitTree(restored)->setSplitterPosition(90);
    restored.RestoreState(state);
    EXPECT_EQ(KitTree(restored)->splitterPosition(), 150);

    struct Case
    {
        const char* mWhat;
        QByteArray mBytes;
    };
    // Only four bytes holding a positive number are accepted. The long case begins with a valid
    // 120, so a reader that ignored the rest would move the splitter; FF FF FF FF reads as -1. The
    // lengths are spelled out because a QByteArray built from a plain pointer ends at the first
    // zero byte.
    const Case refused[] = {
        { "empty", QByteArray() },
        { "short", QByteArray("\x00\x01", 2) },
        { "long", WidthBytes(120) + QByteArray("\x00\x00", 2) },
        { "negative", QByteArray("\xFF\xFF\xFF\xFF", 4) },
        { "zero", WidthBytes(0) },
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.mWhat);
        // Set again for each case, so a position moved by one case cannot hide in the next.
        KitTree(restored)->setSplitterPosition(90);
        restored.RestoreState(c.mBytes);
        EXPECT_EQ(KitTree(restored)->splitterPosition(), 90);
    }
    // A width beyond the tree is narrowed to it, never left wider than what can be seen.
    restored.RestoreState(WidthBytes(1000000));
    EXPECT_GT(KitTree(restored)->splitterPosition(), 90);
    // The form was not shown, so its tree may not have its final width; the larger of the width
    // and the size hint is the limit.
    EXPECT_LE(KitTree(restored)->splitterPosition(),
        std::max(KitTree(restored)->width(), KitTree(restored)->sizeHint().width()));
}

TEST_F(PropertyBrowserForms, TheButtonFormOpensEveryTopLevelGroupInAScrollAreaAndShowsCommands)
{
    PanelObject object;
    ZButtonPropertyBrowser form;
    form.resize(300, 800);
    form.SetObject(&object, true);
    form.show();
    // Lets the show and layout events run, since the position check at the end reads real
    // geometry.
    QCoreApplication::processEvents();
    EXPECT_EQ(form.objectName(), QStringLiteral("ZButtonPropertyBrowser"));
    QtButtonPropertyBrowser* buttons = form.GetButtonBrowser();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->objectName(), QStringLiteral("qtButtonPropertyBrowser"));
    EXPECT_EQ(form.GetBrowser(), buttons);
    ASSERT_NE(form.GetScrollArea(), nullptr);
    // The browser may lie deeper inside the scrolled widget, so any depth counts.
    EXPECT_TRUE(form.GetScrollArea()->widget()->isAncestorOf(buttons));
    EXPECT_TRUE(form.GetScrollArea()->widgetResizable());
    EXPECT_EQ(form.layout()->objectName(), QStringLiteral("verticalLayout"));
    // An empty list would let the loop below pass without checking a single group.
    ASSERT_FALSE(buttons->topLevelItems().isEmpty());
    for (QtBrowserItem* place : buttons->topLevelItems())
        EXPECT_TRUE(buttons->isExpanded(place)) << place->property()->propertyName().toStdString();
    // Only the top level is opened.
    EXPECT_FALSE(buttons->isExpanded(PlaceNamed(buttons, QStringLiteral("Numbers"))));

    auto* clear = buttons->findChild<ZCommandButton*>();
    ASSERT_NE(clear, nullptr);
    clear->click();
    EXPECT_EQ(object.mClears, 1);
    // Few rows in a tall panel stay at the top.
    EXPECT_LT(buttons->mapTo(form.GetScrollArea()->viewport(), QPoint()).y(), 20);
    // The application lays out left to right here, so the scroll bar is not the right-to-left
    // kind.
    EXPECT_FALSE(qobject_cast<ZRTLScroller*>(form.GetScrollArea()->horizontalScrollBar()));
}

// Two fingers dragged 40 pixels up over the middle of the scroll area's viewport, on what lies there;
// how far the area scrolled.
int PanUp(QAbstractScrollArea* area, QTouchDevice* device)
{
    QWidget* viewport = area->viewport();
    // Delivers waiting layout requests first; otherwise the scroll range could change between the
    // two readings and be taken for panning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const int before = area->verticalScrollBar()->value();
    // Starts 20 pixels below the middle, and four steps of 10 end 20 above it. A viewport 60
    // pixels high gives 50 down to 10, so the fingers stay inside.
    const int y = viewport->height() / 2 + 20;
    QPoint first(viewport->width() / 3, y);
    QPoint second(2 * viewport->width() / 3, y);
    // The temporary sequence sends its points when it is destroyed at the end of the statement, so
    // one statement is one touch event with both fingers.
    QTest::touchEvent(viewport, device).press(0, first, viewport).press(1, second, viewport);
    for (int step = 0; step < 4; ++step) {
        first.ry() -= 10;
        second.ry() -= 10;
        QTest::touchEvent(viewport, device).move(0, first, viewport).move(1, second, viewport);
    }
    QTest::touchEvent(viewport, device).release(0, first, viewport).release(1, second, viewport);
    QCoreApplication::processEvents();
    return area->verticalScrollBar()->value() - before;
}

// The panel pans with two fingers as any scroll area does, however its objects were set: while it was
// hidden, shown, or hidden again after showing.
TEST_F(PropertyBrowserForms, TheButtonFormPansWithTwoFingersHoweverItsObjectsWereSet)
{
    QTouchDevice* device = QTest::createTouchDevice();
    {
        // A control run: if even a plain scroll area does not pan, the touch events do not work
        // here, and the test stops before it judges the form.
        QScrollArea plain;
        plain.resize(300, 60);
        auto* tall = new QWidget;
        tall->setMinimumSize(280, 1000);
        plain.setWidget(tall);
        plain.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
        ASSERT_GT(PanUp(&plain, device), 0) << "two fingers pan a plain scroll area";
    }

    // HiddenAgain sets the object twice, once before the first show and once while the form is
    // hidden again.
    enum class Way { WhileHidden, WhileShown, HiddenAgain };
    for (const Way way : { Way::WhileHidden, Way::WhileShown, Way::HiddenAgain }) {
        SCOPED_TRACE(static_cast<int>(way));
        PanelObject object;
        ZButtonPropertyBrowser form;
        // Only 60 pixels high, so the rows overflow and there is something to scroll.
        form.resize(300, 60);
        if (way != Way::WhileShown)
            form.SetObject(&object, true);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        if (way == Way::WhileShown)
            form.SetObject(&object, true);
        if (way == Way::HiddenAgain) {
            form.hide();
            form.SetObject(&object, true);
            form.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        }
        QScrollArea* area = form.GetScrollArea();
        // A panel set while shown keeps its scroll area at the fitted size until the panel is laid out.
        form.resize(310, 60);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The fingers move 40 pixels, so a range larger than that leaves room for the whole pan.
        ASSERT_GT(area->verticalScrollBar()->maximum(), 40);
        EXPECT_GT(PanUp(area, device), 0);
    }
}

TEST_F(PropertyBrowserForms, TheButtonFormScrollsRightToLeftWhenTheApplicationLaysOutSo)
{
    // The direction matters while the form is being built. It is set back straight after the
    // constructor, so the forms of later tests are laid out left to right.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ZButtonPropertyBrowser form;
    QApplication::setLayoutDirection(Qt::LeftToRight);
    EXPECT_NE(qobject_cast<ZRTLScroller*>(form.GetScrollArea()->horizontalScrollBar()), nullptr);
}

TEST_F(PropertyBrowserForms, TheSplitFormDescribesThePressedRowInABoxOfAtMost128Pixels)
{
    PanelObject object;
    ZButtonPropertySplitBrowser form;
    form.resize(300, 700);
    form.SetDescription(QStringLiteral("Choose how the run is drawn."));
    form.SetObject(&object, true);
    form.show();
    QCoreApplication::processEvents();
    QTextEdit* box = form.GetDescriptionBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), QStringLiteral("SplitBrowserDescriptionBox"));
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Choose how the run is drawn."));

    // The help is the program's own rich text; the row's name stays plain.
    QLabel* name = LabelOf(form.GetButtonBrowser(), QStringLiteral("Name"));
    ASSERT_NE(name, nullptr);
    // The press goes straight to the name label, so pressing a name is enough to choose its row.
    QTest::mousePress(name, Qt::LeftButton);
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Name of the run"));
    QLabel* marked = LabelOf(form.GetButtonBrowser(), QStringLiteral("<i>Marked</i>"));
    ASSERT_NE(marked, nullptr);
    // Names are shown as plain text, so the tags appear as typed and are not applied.
    EXPECT_EQ(marked->textFormat(), Qt::PlainText);
    // A row without help, and no row at all, leave the box empty.
    QTest::mousePress(marked, Qt::LeftButton);
    EXPECT_TRUE(box->toPlainText().isEmpty());
    // Fills the box again, so the empty text below is the work of the null item and not left over
    // from the row before.
    QTest::mousePress(name, Qt::LeftButton);
    emit form.GetButtonBrowser()->currentItemChanged(nullptr);
    EXPECT_TRUE(box->toPlainText().isEmpty());

    // A long text in a form 2000 pixels high gives the box both a reason and the room to grow, and
    // the limit of 128 must still hold.
    form.SetDescription(QString(4000, QLatin1Char('x')));
    form.resize(300, 2000);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->maximumHeight(), 128);
    EXPECT_LE(box->height(), 128);
    // The preferred width comes from the scrolled content and not from the scroll area around it,
    // while the height is that of the whole layout.
    EXPECT_EQ(form.sizeHint().width(), form.GetScrollArea()->widget()->sizeHint().width());
    EXPECT_EQ(form.sizeHint().height(), form.layout()->sizeHint().height());
}

} // namespace
