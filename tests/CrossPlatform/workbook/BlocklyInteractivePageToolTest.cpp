/*
 * Drives a tool with a single pretend section through code control, recordings and fast
 * monitoring, and checks the state, the section's flags and the notice that result. Recordings
 * reach the tool as events raised on the ZExperimentControl singleton, while code control is set
 * by direct calls, so the tests can interleave the two in any order. OneSectionTool turns the base
 * class's section calls into plain flags, and its widget logs what it is told. The PageToolManager
 * has to exist before a tool is made, and the tools, local to the test bodies, are gone before it
 * is destroyed.
 */
#include "CrossPlatform/workbook/BlocklyInteractivePageTool.h"

#include "tests/CrossPlatform/app/ProgramDocumentServices.h"

#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/IAccessoryToolWidget.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "tests/support/workbook/QuietOutputToolWidget.h"

#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ExperimentControls;

namespace {

// Remembers every state change it is told and every reapply.
class CountingOutputWidget : public QuietOutputToolWidget
{
public:
    bool HasUserChanges() const override { return false; }
    void ShowWidget(bool) override { }
    void SetOutput(Korvel::IOutput*, bool) override { }
    void ReapplySettings() override { ++mReapplied; }
    void OnActivateToolWidget() override { }
    void OnDeActivateToolWidget() override { }
    void OnControlStateChanged(int oldState, int newState) override
    {
        // Kept in order and without filtering, so a test can compare the whole sequence and a
        // doubled notification would show.
        mChanges.emplace_back(oldState, newState);
    }

    int mReapplied = 0;
    std::vector<std::pair<int, int>> mChanges;
};

// One section whose expanded and enabled flags stand in for a section button's.
class OneSectionTool : public BlocklyInteractivePageTool
{
public:
    OneSectionTool()
        : BlocklyInteractivePageTool(nullptr)
    {
        InitializeFrame();
        CreateDisabledLabel(mLayout);
        setLayout(mLayout);
        // Comes last, when the label and the layout are in place for an event to act on.
        AttachEvents();
    }
    // Detaches while this class's overrides and mWidget still exist; an event raised on the
    // singleton later must not reach a destroyed tool.
    ~OneSectionTool() override { DetachEvents(); }

    void ResetTool() override { }
    void EnableAllSections() override { mExpanded = mEnabled = true; }
    void DisableSections(bool disabled, bool saveStates) override
    {
        // The state is saved before the collapse below, otherwise false would be stored each time.
        // Without saveStates an earlier saved value stays as it is.
        if (saveStates)
            mSavedExpandedStates.insert(mSection, mExpanded);
        mExpanded = false;
        mEnabled = !disabled;
    }
    void RestoreSections() override
    {
        // Only ever expands: a section saved as collapsed, or never saved, for which value() gives
        // false, keeps its present state.
        if (mSavedExpandedStates.value(mSection))
            mExpanded = true;
        mEnabled = true;
    }
    bool GetOutputWidgets(std::vector<IOutputToolWidget*>& widgets) override
    {
        // Hands out a pointer to a member; the tool keeps ownership.
        widgets.push_back(&mWidget);
        return true;
    }
    bool GetAccessoryWidgets(std::vector<IAccessoryToolWidget*>&) override { return false; }

    QUuid mSection = QUuid::createUuid();
    bool mExpanded = true;
    bool mEnabled = true;
    CountingOutputWidget mWidget;
};

class BlocklyInteractivePageToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The notice's text is compared with the string resources, so they are loaded first. The
        // macro is needed because a fatal failure inside the helper would only leave the helper.
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        PageToolManager::Create();
    }
    void TearDown() override { PageToolManager::Destroy(); }

    static void Announce(int oldMode, int newMode)
    {
        ZExperimentControl* control = ZExperimentControl::Instance();
        ZExperimentControlEventArgs args(ZNumberedObjectID(), -1, -1, oldMode, newMode, false);
        // Each attached tool hears this. In the scripts mode 0 is idle, 1 a recording and 3 fast
        // monitoring.
        control->RecordingModeChanged.Raise(*control, args);
    }
    // C/c: code control begins/ends; R/S: a recording starts/stops; F/f: fast monitoring starts/stops;
    // A: the state is made undetermined, as an accessory tool's page activation does.
    static void Run(OneSectionTool& tool, const std::string& script)
    {
        for (char step : script) {
            switch (step) {
            case 'C':
                tool.SetCodeControlled(true, true);
                break;
            case 'c':
                tool.SetCodeControlled(false, true);
                break;
            case 'R':
                Announce(0, 1);
                break;
            case 'S':
                Announce(1, 0);
                break;
            case 'F':
                Announce(0, 3);
                break;
            case 'f':
                Announce(3, 0);
                break;
            case 'A':
                tool.SetControlState(BlocklyInteractivePageTool::Undetermined);
                break;
            default:
                // Leaves only Run, so the caller wraps it in ASSERT_NO_FATAL_FAILURE to stop the
                // test as well.
                FAIL() << "unknown step " << step;
            }
        }
    }
};

TEST_F(BlocklyInteractivePageToolTest, RecordingsAndCodeControlMoveThroughTheStates)
{
    struct Case
    {
        const char* script;
        int state;
        bool expanded;
        bool enabled;
        bool notice;
    };
    // Columns are the script, the final state, then expanded, enabled and notice. In CRcS, C gives
    // state 1, R collapses and disables the section, c moves to 3 with the section still
    // collapsed, and S restores it and ends at 0.
    const Case cases[] = {
        { "", 0, true, true, false },
        { "R", 0, true, true, false },
        { "RS", 0, true, true, false },
        { "C", 1, true, true, true },
        { "CR", 1, false, false, true },
        { "CRS", 1, true, true, true },
        // Code control that begins during a recording leaves the sections alone.
        { "RC", 2, true, true, true },
        { "RCS", 1, true, true, true },
        { "RCSR", 1, false, false, true },
        // Code control that ends during the recording that collapsed the sections.
        { "CRc", 3, false, false, true },
        { "CRcS", 0, true, true, false },
        { "CRcSR", 0, true, true, false },
        { "Cc", 0, true, true, false },
        // Fast monitoring does not collect.
        { "CF", 1, true, true, true },
        { "CRFf", 1, false, false, true },
        // Undetermined: recordings neither collapse nor restore until control changes.
        { "CA", -1, true, true, true },
        { "CAR", -1, true, true, true },
        { "CRAS", -1, false, false, true },
        { "CAc", 0, true, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // A new tool for each script, so no saved section state carries over.
        OneSectionTool tool;
        ASSERT_NO_FATAL_FAILURE(Run(tool, c.script));
        EXPECT_EQ(tool.GetControlState(), c.state);
        EXPECT_EQ(tool.mExpanded, c.expanded);
        EXPECT_EQ(tool.mEnabled, c.enabled);
        ASSERT_NE(tool.GetDisabledLabel(), nullptr);
        // The tool is never shown, so isVisible() would be false in each case; isHidden() tells
        // whether the label itself was hidden.
        EXPECT_EQ(!tool.GetDisabledLabel()->isHidden(), c.notice);
        EXPECT_EQ(tool.IsCodeControlled(), c.state != 0 && c.state != 3);
    }
}

TEST_F(BlocklyInteractivePageToolTest, TheWidgetsHearEachChangeAndReapplyOnlyWhenFreedOnTheActivePage)
{
    OneSectionTool tool;
    // The tool is already free, so this changes nothing and the widget hears nothing.
    tool.SetCodeControlled(false, true);
    EXPECT_TRUE(tool.mWidget.mChanges.empty());
    EXPECT_EQ(tool.mWidget.mReapplied, 0);

    tool.SetCodeControlled(true, true);
    // Repeating the call is no change either, which is why the expected list holds four entries
    // for five calls.
    tool.SetCodeControlled(true, true);
    // Freed with the second argument false: the change is reported, but the settings are not
    // reapplied.
    tool.SetCodeControlled(false, false);
    EXPECT_EQ(tool.mWidget.mReapplied, 0);
    tool.SetCodeControlled(true, true);
    tool.SetCodeControlled(false, true);
    EXPECT_EQ(tool.mWidget.mReapplied, 1);
    const std::vector<std::pair<int, int>> expected = { { 0, 1 }, { 1, 0 }, { 0, 1 }, { 1, 0 } };
    EXPECT_EQ(tool.mWidget.mChanges, expected);
}

TEST_F(BlocklyInteractivePageToolTest, AToolMadeWhileTheCodeToolHoldsBlocksStartsUnderControl)
{
    // Set before the tool is made, since the tool takes its starting state from the code tool.
    PageToolManager::Instance()->GetSenseAndControlTool()->SetHasBlocks(true);
    OneSectionTool tool;
    EXPECT_TRUE(tool.IsCodeControlled());
    EXPECT_EQ(tool.GetControlState(), 1);
    QLabel* notice = tool.GetDisabledLabel();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->objectName(), QStringLiteral("DisabledToolLabel"));
    EXPECT_TRUE(notice->wordWrap());
    EXPECT_EQ(notice->text(), ZResourceManager::GetString(13459));
    // The comparison above would also hold if both sides came from the same absent string.
    EXPECT_TRUE(ZResourceManager::HasString(13459));
    // A second call must not add another label; the one found by name below is still the first.
    tool.CreateDisabledLabel(nullptr);
    EXPECT_EQ(tool.findChildren<QLabel*>(QStringLiteral("DisabledToolLabel")).size(), 1);
}

} // namespace
