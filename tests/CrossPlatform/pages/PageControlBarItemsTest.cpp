/*
 * Builds control bars without a page and checks which configurable items they offer, which are
 * visible in record and replay mode, and how that visibility fares through saving, loading and
 * undo. MakeBar writes the user settings and then constructs the bar, SwitchTo changes the tool
 * mode and passes the notice on, and Offered and Shown turn the bar's state into lists and mark
 * strings to compare. The active settings, the user settings and the undo stack outlive a single
 * bar, so the first two are put back after a test and undo steps are counted as differences.
 */
#include "tests/CrossPlatform/pages/PagesFixture.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "CrossPlatform/pages/PageControlBar.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/settings/ZSettings.h"

#include <QDomDocument>
#include <QToolButton>

#include <memory>

namespace {

using VM = ExperimentControlViewModel;
using namespace ExperimentControls;

// The order matters twice: Offered is compared with it as a list, and the marks from Shown follow
// it, so the third mark is the clock's and the seventh DeleteLastRun's.
const QStringList RecordItems = { "RecordReplayModeSelector", "ContinuousMode", "Clock",
    "SampleRateSensorSelector", "SampleRateControl", "RecordingConditions", "DeleteLastRun" };
// Both names are in RecordItems too: the modes share these two items, which is why their
// visibility has to be kept per mode.
const QStringList ReplayItems = { "RecordReplayModeSelector", "Clock" };

// Bars of no page over the controller's active settings, made after the user settings given.
class ControlBarItemsTest : public PagesTest
{
protected:
    // The bar goes first, before the settings and the mode it was built on change. Some tests end
    // in replay mode, and the controller lives on, so Record is set again for the next test.
    void TearDown() override
    {
        mBar.reset();
        ZSettings().clear();
        ZExperimentControl::Instance()->GetActiveSettings()->SetToolMode(ToolMode::Record);
        PagesTest::TearDown();
    }
    std::unique_ptr<PageControlBar> MakeBar(const QStringList& hiddenKeys = {})
    {
        // The settings must be complete before the bar is constructed, since the first visibility
        // comes from them. Clearing first means that a second bar made in the same test starts
        // from the defaults and not from the keys of the first.
        ZSettings settings;
        settings.clear();
        for (const QString& key : hiddenKeys)
            settings.setValue(key, false);
        auto bar = std::make_unique<PageControlBar>(nullptr);
        bar->show();
        return bar;
    }
    // The mode is set on the active settings, which other bars may share, but just the bar given
    // is refreshed and notified.
    void SwitchTo(PageControlBar& bar, int mode)
    {
        ZExperimentControl::Instance()->GetActiveSettings()->SetToolMode(mode);
        bar.RefreshViewModel();
        // A bar of no page follows no settings: the notice its own settings would give comes here.
        emit bar.GetViewModel()->signalToolModeChanged();
    }
    // Keeps the bar's own index order, so comparing the result checks the order of the items as
    // well as their presence.
    static QStringList Offered(const PageControlBar& bar)
    {
        QStringList names;
        for (int i = 0; i < bar.GetConfigurableObjectCount(); ++i)
            names << bar.GetConfigurableObject(i)->objectName();
        return names;
    }
    // The named items' visibility: "." shown, "-" hidden.
    static QString Shown(const PageControlBar& bar, const QStringList& names)
    {
        QString marks;
        for (const QString& name : names) {
            ViewModelAction* item = Item(bar, name);
            // A name without an item gives "?", so a misspelt name fails the comparison instead of
            // passing as hidden.
            marks += item == nullptr ? QLatin1Char('?')
                : item->isVisible()  ? QLatin1Char('.')
                                     : QLatin1Char('-');
        }
        return marks;
    }
    // Searches fixed action ids instead of the offered items, so an item is found even in a mode
    // that does not offer it. The result is null when none of the seven has the name.
    static ViewModelAction* Item(const PageControlBar& bar, const QString& name)
    {
        for (int id : { 26, 9, 45, 16, 15, 23, 2 }) {
            if (bar.GetViewModelAction(id)->objectName() == name)
                return bar.GetViewModelAction(id);
        }
        return nullptr;
    }
    int UndoSteps() const { return ZUndoStack::Instance()->ActiveIndex(); }

    std::unique_ptr<PageControlBar> mBar;
};

TEST_F(ControlBarItemsTest, SevenItemsInRecordModeAndTwoInReplayMode)
{
    mBar = MakeBar();
    EXPECT_EQ(Offered(*mBar), RecordItems);
    EXPECT_EQ(Shown(*mBar, RecordItems), ".......");
    SwitchTo(*mBar, ToolMode::PlaybackTool);
    EXPECT_EQ(Offered(*mBar), ReplayItems);
    // Calibration keeps the set of the mode before.
    SwitchTo(*mBar, ToolMode::Calibrate);
    EXPECT_EQ(Offered(*mBar), ReplayItems);
    SwitchTo(*mBar, ToolMode::Record);
    EXPECT_EQ(Offered(*mBar), RecordItems);
}

TEST_F(ControlBarItemsTest, TheUserSettingsGiveTheFirstVisibility)
{
    mBar = MakeBar({ "ClockVisible", "DeleteRunsVisible", "ModeSelector" });
    // The three keys hide the first, third and seventh item: "ModeSelector" the mode selector,
    // "ClockVisible" the clock and "DeleteRunsVisible" DeleteLastRun.
    EXPECT_EQ(Shown(*mBar, RecordItems), "-.-...-");
    EXPECT_FALSE(mBar->GetRecordedVisibility(Item(*mBar, "Clock")));
    EXPECT_TRUE(mBar->GetRecordedVisibility(Item(*mBar, "ContinuousMode")));
    EXPECT_FALSE(mBar->GetRecordedVisibility(mBar->GetViewModelAction(VM::Record)));
}

// The shared items take their record-mode visibility back, whatever was done to them in replay mode.
TEST_F(ControlBarItemsTest, BackInRecordModeTheItemsAreAsTheyWereBeforeReplay)
{
    mBar = MakeBar();
    Item(*mBar, "Clock")->SetVisible(false);
    Item(*mBar, "DeleteLastRun")->SetVisible(false);
    // The clock was hidden in record mode, yet replay mode starts with both of its items shown, so
    // the change made in one mode does not leak into the other.
    SwitchTo(*mBar, ToolMode::PlaybackTool);
    EXPECT_EQ(Shown(*mBar, ReplayItems), "..");
    Item(*mBar, "RecordReplayModeSelector")->SetVisible(false);
    // The selector hidden during replay is visible again, while the clock and DeleteLastRun are
    // hidden as they were left: "..-...-".
    SwitchTo(*mBar, ToolMode::Record);
    EXPECT_EQ(Shown(*mBar, RecordItems), "..-...-");
    // The replay set is remembered as well: the second visit finds the selector still hidden and
    // the clock shown.
    SwitchTo(*mBar, ToolMode::PlaybackTool);
    EXPECT_EQ(Shown(*mBar, ReplayItems), "-.");
}

TEST_F(ControlBarItemsTest, AHiddenClockIsSavedTwiceAndLoadsHiddenInBothModes)
{
    mBar = MakeBar();
    Item(*mBar, "Clock")->SetVisible(false);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("PageControlBar"));
    // Saving writes the two replay items first and then the seven record items, nine elements in
    // all. The clock reads FALSE in both groups although replay mode was never entered; a plain
    // switch to replay would have shown it, as the test above has it.
    mBar->Save(element);
    QStringList children;
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << child.tagName() + '=' + child.attribute(QStringLiteral("Visible"));
    EXPECT_EQ(children,
        QStringList({ "RecordReplayModeSelector=TRUE", "Clock=FALSE", "RecordReplayModeSelector=TRUE",
            "ContinuousMode=TRUE", "Clock=FALSE", "SampleRateSensorSelector=TRUE", "SampleRateControl=TRUE",
            "RecordingConditions=TRUE", "DeleteLastRun=TRUE" }));

    // A fresh bar with default settings has all its items visible, so a hidden clock can come from
    // the loaded element alone.
    std::unique_ptr<PageControlBar> loaded = MakeBar();
    loaded->Load(element);
    EXPECT_EQ(Shown(*loaded, RecordItems), "..-....");
    EXPECT_FALSE(loaded->GetRecordedVisibility(Item(*loaded, "Clock")));
    SwitchTo(*loaded, ToolMode::PlaybackTool);
    EXPECT_EQ(Shown(*loaded, ReplayItems), ".-");
}

// Only "FALSE" (or "0") hides; an item without an element keeps its visibility.
TEST_F(ControlBarItemsTest, LoadingReadsOnlyTheItemsItFinds)
{
    // A null value stands for a missing element, which is not the same as the empty string: ""
    // gives an element whose attribute is empty, and the item is shown.
    const struct
    {
        const char* mValue;
        const char* mShown;
    } cases[]
        = { { "FALSE", "-" }, { "0", "-" }, { "TRUE", "." }, { "", "." }, { "no", "." }, { nullptr, "-" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mValue ? c.mValue : "no element");
        std::unique_ptr<PageControlBar> bar = MakeBar();
        // Hiding the item before loading tells the last rows apart: "TRUE", "" and "no" must bring
        // it back, while the row without an element must leave it hidden.
        Item(*bar, "DeleteLastRun")->SetVisible(false);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("PageControlBar"));
        if (c.mValue) {
            QDomElement child = document.createElement(QStringLiteral("DeleteLastRun"));
            child.setAttribute(QStringLiteral("Visible"), QString::fromLatin1(c.mValue));
            element.appendChild(child);
        }
        bar->Load(element);
        EXPECT_EQ(Shown(*bar, { "DeleteLastRun" }), QString::fromLatin1(c.mShown));
        // The clock has no element in any row, so it has to stay visible whatever happens to
        // DeleteLastRun.
        EXPECT_EQ(Shown(*bar, { "Clock" }), ".");
    }
}

TEST_F(ControlBarItemsTest, ShowingItemsIsOneUndoStepThatLeavesTheOthersAndNothingWhenAllIsAsWanted)
{
    mBar = MakeBar({ "SamplingModes", "SamplingRate", "DeleteRunsVisible" });
    ASSERT_EQ(Shown(*mBar, RecordItems), ".-..-.-");
    const int before = UndoSteps();
    // Nothing needs showing here: one name is unknown and the clock is already visible. The call
    // returns false and leaves no undo step, just as with the empty list.
    EXPECT_FALSE(mBar->ShowConfigurableItems({ "NoSuchItem", "Clock" }, true));
    EXPECT_FALSE(mBar->ShowConfigurableItems({}, true));
    EXPECT_EQ(UndoSteps(), before);

    // With false as the second argument the call merely answers whether something would change: it
    // returns true, but the item stays hidden and the undo stack stays put.
    EXPECT_TRUE(mBar->ShowConfigurableItems({ "ContinuousMode" }, false));
    EXPECT_EQ(Shown(*mBar, RecordItems), ".-..-.-");
    EXPECT_EQ(UndoSteps(), before);

    // Two of the three items are hidden, and both appear in a single undo step. DeleteLastRun was
    // not named and stays hidden, so the marks go from ".-..-.-" to "......-", and one Undo takes
    // both back.
    EXPECT_TRUE(mBar->ShowConfigurableItems({ "ContinuousMode", "SampleRateControl", "Clock" }, true));
    EXPECT_EQ(Shown(*mBar, RecordItems), "......-");
    EXPECT_EQ(UndoSteps(), before + 1);
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Shown(*mBar, RecordItems), ".-..-.-");
}

TEST_F(ControlBarItemsTest, ButtonsTakeTheOtherBarsHiddenState)
{
    mBar = MakeBar();
    std::unique_ptr<PageControlBar> other = MakeBar();
    other->GetButton(0)->show();
    other->GetButton(21)->hide();
    other->GetButton(27)->hide();
    // The two bars must differ in this button beforehand, or finding it shown after the copy would
    // prove nothing.
    ASSERT_TRUE(mBar->GetButton(0)->isHidden());
    mBar->CopyButtonVisibility(other.get());
    // Some ids have no button, hence the null check. isHidden reads the button's own state,
    // whereas isVisible would also depend on the containers around it.
    for (int id = 0; id <= 28; ++id) {
        if (QToolButton* button = mBar->GetButton(id))
            EXPECT_EQ(button->isHidden(), other->GetButton(id)->isHidden()) << id;
    }
    EXPECT_FALSE(mBar->GetButton(0)->isHidden());
    // A null bar is accepted; the call just has to return.
    mBar->CopyButtonVisibility(nullptr);
}

} // namespace
