/*
 * Checks a tool bar that shows an object's properties through a controller it holds. The tests put
 * probe objects on the bar and then read the controller's browser: which entries it shows, whether
 * the eye button is there, and how often it was rebuilt. The bar remembers the last single object
 * it was given, and this decides whether SetObject() rebuilds.
 */
#include "tests/CrossPlatform/properties/ui/browsers/ToolBarFixture.h"

#include "CrossPlatform/properties/ui/ZPropertyToolBar.h"

#include <QHBoxLayout>
#include <QSignalSpy>

TEST_F(ToolBarTest, APropertyToolBarHostsItsControllerWhereItIsPlaced)
{
    QWidget host;
    // The second argument leaves out the visibility button; the tests that pass false do find an
    // "eye" entry.
    auto* bar = new ZPropertyToolBar(QPoint(12, 7), true, &host);
    EXPECT_EQ(bar->objectName(), QStringLiteral("ZPropertyToolBar"));
    EXPECT_EQ(bar->pos(), QPoint(12, 7));
    EXPECT_EQ(bar->focusPolicy(), Qt::NoFocus);
    auto* layout = bar->findChild<QHBoxLayout*>(QStringLiteral("PropertyToolBarLayout"));
    ASSERT_NE(layout, nullptr);
    EXPECT_EQ(layout->contentsMargins(), QMargins());
    ASSERT_NE(bar->GetController(), nullptr);
    EXPECT_EQ(bar->GetController()->contextMenuPolicy(), Qt::NoContextMenu);

    ToolBarProbe probe;
    bar->SetObject(&probe, true);
    EXPECT_TRUE(bar->IsVisibilityButtonHidden());
    EXPECT_FALSE(Shown(bar->GetController()->GetToolBarBrowser()).contains("eye"));

    QSignalSpy pressed(bar, &ZPropertyToolBar::SignalMouseButtonPressed);
    // The press lands on an editor inside the bar, so the bar has to report presses that its
    // children receive.
    Press(EditorOf(bar->GetController()->GetToolBarBrowser(), "ShowGrid"), QPoint(1, 1));
    EXPECT_EQ(pressed.count(), 1);
}

TEST_F(ToolBarTest, APropertyToolBarRebuildsOnlyForAnotherObject)
{
    ToolBarProbe a;
    ToolBarProbe b;
    b.mFacing.insert(QStringLiteral("Caption"), 1);
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    ZToolBarObjectController* controller = bar.GetController();
    // Each rebuild of the editors emits this signal once, so the count tells a rebuild from a call
    // that was ignored.
    QSignalSpy rebuilds(controller, &ZObjectController::SignalUpdateEditor);
    const auto shows = [controller](QObject* object) {
        return controller->GetObjects().size() == 1 && controller->GetObjects().constFirst().object == object;
    };

    bar.SetObject(&a, true);
    bar.SetObject(&a, true);
    EXPECT_EQ(rebuilds.count(), 1);
    // A list of another object in between: the single object follows it, so A comes back.
    bar.SetObjects({ { &b, true } });
    EXPECT_TRUE(shows(&b));
    bar.SetObject(&a, true);
    EXPECT_TRUE(shows(&a));
    // Null forgets the object and leaves the bar; A then rebuilds it.
    bar.SetObject(nullptr, true);
    EXPECT_TRUE(shows(&a));
    // Starts the count afresh, so the 1 below belongs to the call after null.
    rebuilds.clear();
    bar.SetObject(&a, false);
    EXPECT_EQ(rebuilds.count(), 1);
    // An empty list changes nothing that is shown.
    bar.SetObjects({});
    EXPECT_TRUE(shows(&a));
    // The probe's five properties and the eye button make six.
    EXPECT_EQ(Shown(controller->GetToolBarBrowser()).size(), 6);
}

TEST_F(ToolBarTest, APropertyToolBarSavesAndRestoresWhatTheUserHid)
{
    ToolBarProbe probe;
    ZPropertyToolBar bar(QPoint(), false, nullptr);
    EXPECT_TRUE(bar.GetVisibilityState().mNames.isEmpty());
    bar.SetObject(&probe, true);
    bar.SetVisibilityButtonToolTip(QStringLiteral("Show or hide buttons"));
    EXPECT_EQ(
        EyeOf(bar.GetController()->GetToolBarBrowser())->toolTip(), QStringLiteral("Show or hide buttons"));
    ViewAction(bar.GetController()->GetToolBarBrowser(), "LineColour")->trigger();
    const ZCheckListType saved = bar.GetVisibilityState();
    // LineColour stands at position 2 of the list. The default of true makes a missing entry fail
    // as well as a checked one.
    EXPECT_EQ(saved.mChecks.value(2, true), false);

    ToolBarProbe other;
    ZPropertyToolBar reopened(QPoint(), false, nullptr);
    reopened.SetObject(&other, true);
    // The state is applied to a bar with another object, so it has to work by entry and not by the
    // object it was saved from.
    reopened.SetVisibilityState(saved);
    EXPECT_EQ(Shown(reopened.GetController()->GetToolBarBrowser()),
        QStringList({ "ShowGrid", "ShowPoints", "ShowLines", "Caption", "eye" }));
}
