/*
 * Checks the bar as a whole: which widgets a new bar shows, when the sampling group is visible,
 * the geometry signal, the error box, the conditions dialog, the label setting and the menus. Most
 * tests act through a view model action or a menu's aboutToShow signal and then read the widgets,
 * menus or recorded dialog calls that result. The fixture's bar is built with the settings as they
 * stand, and runs a test creates go to the shared controller, so they are deleted after the bar is
 * gone.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"
#include "tests/support/ui/ScriptedAsker.h"
#include "tests/support/ui/TrackingWorkspace.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/settings/ZSettings.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMoveEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalSpy>
#include <QToolButton>

#include <memory>

namespace {

using VM = ExperimentControlViewModel;

// A shown control bar of no page: its view model follows the controller's active settings.
class PageControlBarTest : public PagesTest
{
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        mBar = std::make_unique<PageControlBar>(nullptr);
        mBar->resize(900, 80);
        // isVisible is true only for widgets whose window is shown, so without this the visibility
        // checks below would fail or say nothing.
        mBar->show();
    }
    void TearDown() override
    {
        // The bar goes before the runs, so that it does not have to follow their deletion.
        mBar.reset();
        ZExperimentControl::Instance()->DeleteAllRuns(false, 0);
        PagesTest::TearDown();
    }
    // Finds the widget by object name at any depth and gives null for an unknown name, which the
    // callers do not expect.
    QWidget* Child(const char* name) const { return mBar->findChild<QWidget*>(QString::fromLatin1(name)); }
    ViewModelAction* Action(int id) const { return mBar->GetViewModelAction(id); }
    // The menu's entries as texts, "-" for a separator.
    static QStringList Entries(QMenu* menu)
    {
        QStringList entries;
        for (QAction* action : menu->actions())
            entries << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return entries;
    }

    std::unique_ptr<PageControlBar> mBar;
};

TEST_F(PageControlBarTest, ANewBarShowsTheRecordWidgetsAndHidesReplayAndCalibration)
{
    for (const char* name : { "RecordContainer", "SamplingControlsContainer", "OptionsContainer",
             "DeleteContainer", "ModeContainer" })
        EXPECT_TRUE(Child(name)->isVisible()) << name;
    for (const char* name :
        { "PlaybackContainer", "CalRecordContainer", "CalSamplingControlsContainer", "CalOptionsContainer" })
        EXPECT_FALSE(Child(name)->isVisible()) << name;
    EXPECT_EQ(mBar->GetTitleLabel()->text(), ZResourceManager::GetString(10144));
    EXPECT_TRUE(mBar->GetTitleLabel()->isVisible());
    // Keep sample waits for manual sampling.
    EXPECT_FALSE(mBar->GetButton(0)->isVisible());
    EXPECT_EQ(mBar->GetButton(1)->defaultAction(), Action(VM::Record));
    EXPECT_EQ(mBar->GetPaletteKind(), 3);
}

TEST_F(PageControlBarTest, TheSamplingGroupStaysHiddenWhileBothSamplingItemsAreHidden)
{
    // The group is visible exactly when at least one of its two items is. The steps build on one
    // another: with the rate control hidden the target selector still holds the group open, and
    // with both hidden even a direct show() must not bring it back.
    QGroupBox* group = mBar->GetGroupBox(PageControlBar::SamplingControlsGroup);
    const struct
    {
        const char* mStep;
        std::function<void()> mDo;
        bool mVisible;
    } steps[] = {
        { "hide the rate control", [&] { Action(VM::SampleRateControl)->setVisible(false); }, true },
        { "hide the target selector too", [&] { Action(VM::SensorControl)->setVisible(false); }, false },
        { "a plain show", [&] { group->show(); }, false },
        { "show the target selector", [&] { Action(VM::SensorControl)->setVisible(true); }, true },
        { "hide it again", [&] { Action(VM::SensorControl)->setVisible(false); }, false },
        { "show the rate control", [&] { Action(VM::SampleRateControl)->setVisible(true); }, true },
    };
    for (const auto& step : steps) {
        step.mDo();
        EXPECT_EQ(group->isVisible(), step.mVisible) << step.mStep;
    }
}

TEST_F(PageControlBarTest, EveryMoveAndResizeEventEmitsGeometryChangedOnce)
{
    // The spy is made after the resize in SetUp, so it counts from zero.
    QSignalSpy changed(mBar.get(), &PageControlBar::geometryChanged);
    QMoveEvent move(QPoint(10, 10), QPoint(0, 0));
    // The events are sent by hand and arrive at once, without moving or resizing the bar. The
    // counts therefore do not depend on when the platform would deliver real ones.
    QApplication::sendEvent(mBar.get(), &move);
    EXPECT_EQ(changed.count(), 1);
    QResizeEvent resize(QSize(800, 80), QSize(900, 80));
    QApplication::sendEvent(mBar.get(), &resize);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(PageControlBarTest, AControllerErrorOpensOneCriticalBoxWithPlainText)
{
    ScriptedAsker asker;
    // The answer is lined up under the box's name before the action is triggered, so the box can
    // be answered without a user.
    asker.Answer(QStringLiteral("ControlBarError"), ZAskButton::Ok);
    ViewModelAction* error = Action(VM::ErrorNotice);
    // The message travels as the action's text, so it has to be set before the trigger. The tags
    // must arrive in the request unchanged.
    error->setText(QStringLiteral("<b>probe</b> lost"));
    error->trigger();

    // Asserted, because the next line takes the first request from the list.
    ASSERT_EQ(asker.Requests().size(), 1);
    const ZAskRequest& request = asker.Requests().at(0).mQuestion;
    EXPECT_EQ(request.mKind, ZAskKind::Critical);
    EXPECT_EQ(request.mTitle, ZResourceManager::GetString(10145));
    EXPECT_EQ(request.mText, QStringLiteral("<b>probe</b> lost"));
    EXPECT_EQ(request.mButtons, ZAskButton::Buttons(ZAskButton::Ok));
}

TEST_F(PageControlBarTest, RecordingConditionsOpenTheWorkspacesPropertyDialogOverThreeAdapters)
{
    // Without a workspace nothing opens and nothing is left behind.
    const int children = mBar->children().size();
    Action(VM::StartStopConditions)->trigger();
    EXPECT_EQ(mBar->children().size(), children);

    // Creating the workspace is enough for the bar to find it: the same trigger that did nothing
    // before now opens one dialog.
    TrackingWorkspace workspace;
    Action(VM::StartStopConditions)->trigger();
    ASSERT_EQ(workspace.mPropertyDialogs.size(), 1);
    const TrackingWorkspace::PropertyDialogCall& call = workspace.mPropertyDialogs.at(0);
    EXPECT_EQ(call.mWidget, mBar.get());
    // The order is part of the expectation: start conditions, stop conditions, then the derivative
    // settings, each with the flag 0 in the list below.
    EXPECT_EQ(call.mClasses,
        QStringList(
            { "StartConditionsQAdapter", "StopConditionsQAdapter", "PropertyDerivativeSettingsAdapter" }));
    EXPECT_EQ(call.mFlags, QList<int>({ 0, 0, 0 }));
    // The tracking workspace holds guarded pointers, which turn null when their object is deleted.
    // All three adapters must be gone once the trigger has returned.
    for (const QPointer<QObject>& adapter : call.mObjects)
        EXPECT_TRUE(adapter.isNull());
}

TEST_F(PageControlBarTest, ControlLabelsOffHidesTheTitleAndShowsTheTenButtonsAsIcons)
{
    // The bar reads this setting while it is constructed, so it must be written before and can be
    // removed straight after. The fixture's bar was built without it and still has its text under
    // the icon, as the last line shows.
    ZSettings().setValue(QStringLiteral("ControlLabels"), false);
    PageControlBar bar(nullptr);
    ZSettings().remove(QStringLiteral("ControlLabels"));
    bar.show();

    EXPECT_FALSE(bar.GetTitleLabel()->isVisible());
    for (int id : { 0, 1, 2, 3, 4, 5, 21, 22, 25, 26 })
        EXPECT_EQ(bar.GetButton(id)->toolButtonStyle(), Qt::ToolButtonIconOnly) << id;
    EXPECT_EQ(mBar->GetButton(1)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

TEST_F(PageControlBarTest, MenusRebuiltOnOpeningHoldEachEntryOnce)
{
    ZExperimentControl* control = ZExperimentControl::Instance();
    const QString deleteAll = ZResourceManager::GetString(10037);
    QMenu* deleteRuns = mBar->GetDeleteRunsMenu();
    emit deleteRuns->aboutToShow();
    // Without runs the menu has just the delete-all entry and a separator.
    EXPECT_EQ(Entries(deleteRuns), QStringList({ deleteAll, "-" }));

    control->CreateEmptyRun();
    control->CreateEmptyRun();
    emit deleteRuns->aboutToShow();
    // Index 2 is the first run's entry, after delete-all and the separator. With two runs the menu
    // has four entries, and opening it again must replace them, not add to them.
    const QPointer<QAction> firstEntry = deleteRuns->actions().at(2);
    emit deleteRuns->aboutToShow();
    ASSERT_EQ(deleteRuns->actions().size(), 4);
    EXPECT_TRUE(firstEntry.isNull()) << "the previous opening's entries are deleted";
    EXPECT_TRUE(Action(VM::DeleteAllRuns)->isVisible());

    QMenu* modes = mBar->GetSamplingModeMenu();
    emit modes->aboutToShow();
    emit modes->aboutToShow();
    // These are the view model's own actions and not copies, so a rebuild may take them out of the
    // menu but must not delete them.
    EXPECT_EQ(modes->actions(),
        QList<QAction*>(
            { Action(VM::ContinuousSampling), Action(VM::ManualSampling), Action(VM::MonitorSampling) }));

    QMenu* targets = mBar->GetRateTargetMenu();
    emit targets->aboutToShow();
    // The targets depend on the sensors present, so the first opening serves as the measure for
    // the second instead of a fixed list.
    const QStringList once = Entries(targets);
    emit targets->aboutToShow();
    EXPECT_EQ(Entries(targets), once);
    // The entry for all sensors and its separator lead the menu when a common rate is possible;
    // otherwise there is no separator at all.
    if (control->GetActiveSettings()->CanUseCommonSamplingRate())
        EXPECT_EQ(once.mid(0, 2), QStringList({ ZResourceManager::GetString(10121), "-" }));
    else
        EXPECT_FALSE(once.contains(QStringLiteral("-")));
}

TEST_F(PageControlBarTest, ChoosingAllSensorsPutsItsTextOnTheTargetSelector)
{
    ViewModelAction* target = Action(VM::SamplingRateTarget);
    // A text that cannot be the expected one, so the match below must come from the trigger.
    // Button 7 shows it too, because it follows the target action's text.
    target->setText(QStringLiteral("stale"));
    Action(VM::CommonSampleRate)->trigger();
    EXPECT_EQ(target->text(), ZResourceManager::GetString(10121));
    EXPECT_EQ(mBar->GetButton(7)->text(), ZResourceManager::GetString(10121));
}

} // namespace
