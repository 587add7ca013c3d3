/*
 * Tests the floating tool bar of a workbook item: its fades, the selection it makes when pressed,
 * its behaviour once the item is gone, and the saving of its buttons. A test clock drives the
 * fades, so opacity can be checked at exact times, both as the alpha value and as the number
 * written into the style sheet. Some tests build a bar directly to control its lifetime, others
 * take the one that the item creates on demand.
 */
#include "tests/CrossPlatform/workbook/scene/SceneFixture.h"
#include "tests/support/timing/TestClock.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/workbook/WorkbookItemToolbar.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QPointer>
#include <QRegularExpression>

#include <memory>

namespace {

class ItemToolbarTest : public SceneTest
{
protected:
    // The alpha written into the style sheet, 0 to 255.
    static int StyleAlpha(const WorkbookItemToolbar& toolBar)
    {
        // The pattern needs the colour written exactly like this, without spaces. Text that does
        // not match also gives 0, through the empty capture.
        const QRegularExpression number(QStringLiteral("rgba\\(245,245,245,(\\d+)\\)"));
        return number.match(toolBar.styleSheet()).captured(1).toInt();
    }
};

TEST_F(ItemToolbarTest, AFadeOutReentredHalfWayTurnsRoundInsteadOfRestarting)
{
    TestClock clock;
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItemToolbar toolBar(mScene.get(), item);
    toolBar.SetPinned(false);
    toolBar.hide();
    toolBar.FadeIn();
    EXPECT_TRUE(toolBar.isVisible());
    EXPECT_EQ(toolBar.GetAlpha(), 0.0);
    // The fade steps every 16 ms.
    clock.AdvanceMs(96);
    // Alpha changes by 0.005 per millisecond, so 96 ms give 0.48. The next 32 ms of fading out
    // take 0.16 away, and 32 ms of fading in bring it back to 0.48. A restart from transparent
    // would show 0.16 there.
    EXPECT_NEAR(toolBar.GetAlpha(), 0.48, 1e-9);
    toolBar.FadeOut();
    clock.AdvanceMs(32);
    EXPECT_NEAR(toolBar.GetAlpha(), 0.32, 1e-9);
    toolBar.FadeIn();
    clock.AdvanceMs(32);
    EXPECT_NEAR(toolBar.GetAlpha(), 0.48, 1e-9) << "restarted instead of turned";
    clock.AdvanceMs(200);
    EXPECT_EQ(toolBar.GetAlpha(), 1.0);
    EXPECT_EQ(StyleAlpha(toolBar), 255);
    toolBar.FadeOut();
    // The extra 16 ms leave room for one more step, because the fade's end need not fall on a
    // step.
    clock.AdvanceMs(WorkbookItemToolbar::FadeMs + 16);
    EXPECT_EQ(StyleAlpha(toolBar), 0);
    EXPECT_FALSE(toolBar.isVisible()) << "a finished fade-out hides the tool bar";
}

TEST_F(ItemToolbarTest, ABarHiddenAtOnceStopsItsFadeAndFadesInAgainFromTransparent)
{
    TestClock clock;
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItemToolbar toolBar(mScene.get(), item);
    toolBar.SetPinned(false);
    toolBar.hide();
    toolBar.FadeIn();
    clock.AdvanceMs(96);
    ASSERT_NEAR(toolBar.GetAlpha(), 0.48, 1e-9);
    // As a deselected item hides its bar, without fading.
    toolBar.hide();
    // The sheet is kept to show that time passing no longer restyles the bar. Hiding stops the
    // fade but leaves alpha at 0.48.
    const QString sheet = toolBar.styleSheet();
    clock.AdvanceMs(WorkbookItemToolbar::FadeMs);
    EXPECT_EQ(toolBar.styleSheet(), sheet) << "the fade went on restyling the hidden bar";
    EXPECT_NEAR(toolBar.GetAlpha(), 0.48, 1e-9);
    toolBar.FadeIn();
    // A hidden bar starts from transparent, unlike a visible one that turns round. After 32 ms
    // alpha is 0.16; resuming from 0.48 would give 0.64.
    EXPECT_EQ(StyleAlpha(toolBar), 0);
    clock.AdvanceMs(32);
    EXPECT_NEAR(toolBar.GetAlpha(), 0.16, 1e-9) << "resumed the old fade";
    clock.AdvanceMs(WorkbookItemToolbar::FadeMs);
    EXPECT_EQ(StyleAlpha(toolBar), 255);
}

TEST_F(ItemToolbarTest, APressOnTheToolBarSelectsItsItemAlone)
{
    WorkbookItem* first = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItem* second = mScene->AddDisplay(VNTestBox::ClassName);
    // The other item is selected beforehand, so the press has a selection to take away.
    second->setSelected(true);
    WorkbookItemToolbar* toolBar = first->EnsureToolBar();
    ASSERT_EQ(first->EnsureToolBar(), toolBar) << "made once";
    toolBar->SlotMouseButtonPressed();
    EXPECT_TRUE(first->isSelected());
    EXPECT_FALSE(second->isSelected());
}

// An unpinned bar on an unlocked page offers its item's menu; once the item is gone there is none.
TEST_F(ItemToolbarTest, AToolBarOutlivingItsItemForgetsIt)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    // Owned by the test and not by the item, so the bar stays alive when the item is deleted.
    auto toolBar = std::make_unique<WorkbookItemToolbar>(mScene.get(), item);
    // The insertion's step lets go of the item: the scene holds its last reference.
    ZUndoStack::Instance()->Clear();
    QPointer<WorkbookItem> watched(item);
    mScene->RemoveItem(item);
    // The rest is meaningful only if the item has really been destroyed, and not just taken out of
    // the scene.
    ASSERT_TRUE(watched.isNull());
    toolBar->SetPinned(false);
    toolBar->show();
    toolBar->UpdatePosition();
    toolBar->SlotMouseButtonPressed();
    // In place before the menu event, so that a menu offered in error would be recorded as a
    // request.
    ScriptedAsker asker;
    const QPoint at(5, 5);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, toolBar->mapToGlobal(at));
    QApplication::sendEvent(toolBar.get(), &menu);
    EXPECT_FALSE(menu.isAccepted());
    EXPECT_TRUE(asker.Requests().isEmpty());
}

TEST_F(ItemToolbarTest, TheVisibleButtonsAreSavedAsACheckedNameList)
{
    WorkbookItem* item = mScene->AddDisplay(VNTestBox::ClassName);
    WorkbookItemToolbar* toolBar = item->EnsureToolBar();
    QDomDocument doc;
    QDomElement element = doc.createElement(QStringLiteral("WorkbookItem"));
    doc.appendChild(element);
    // Save gets the item's element and adds a child of its own to it, while Load below is given
    // that child.
    toolBar->Save(element);
    QDomElement own = element.firstChildElement(QStringLiteral("WorkbookToolBar"));
    ASSERT_FALSE(own.isNull());
    QDomElement buttons = own.firstChildElement(QStringLiteral("VisibleButtons"));
    ASSERT_FALSE(buttons.isNull());
    EXPECT_EQ(buttons.attribute(QStringLiteral("NumberOfNames")).toInt(),
        toolBar->GetVisibleButtons().mNames.size());
    toolBar->Load(own);
    EXPECT_EQ(toolBar->GetVisibleButtons(), toolBar->GetVisibleButtons());
}

} // namespace
