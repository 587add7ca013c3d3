/*
 * Checks who holds the claim on an output when several page panels could drive it. PageToolManager
 * keeps the claim as a code plus a claimant; a panel takes or updates it in RefreshOutputClaim and
 * steps back in ReleaseOutputClaim. ClaimPanel and ModeRecordingOutput record what the panel asks
 * of itself and what reaches the output, so the tests can compare whole logs. ClaimSection and
 * ClaimTool tie those calls to page activation, to run the same logic through a page switch. The
 * last test covers a separate placeholder output that ignores its setters.
 */
#include "tests/support/PrintQString.h"
#include "tests/support/workbook/TestOutputTool.h"

#include "CrossPlatform/outputs/BogusOutput.h"
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonControllerWithIcon.h"
#include "hardware/measurements/OrvikOutput.h"
#include "tests/support/workbook/QuietOutputToolWidget.h"

#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

namespace {

// An output that records the on modes it is given.
class ModeRecordingOutput : public OrvikOutput
{
public:
    ModeRecordingOutput()
        : OrvikOutput(1)
    {
    }
    bool SetMode(int mode) override
    {
        // Recorded and accepted without passing the mode on to OrvikOutput, so mModes is the sole
        // trace of what was sent.
        mModes << mode;
        return true;
    }
    QList<int> mModes;
};

// A panel whose collecting state the test sets, recording what the claim logic asks of it.
class ClaimPanel : public OutputResourceToolWidget
{
public:
    ClaimPanel(Korvel::IOutput* output, WorkbookPageTool* tool)
        : OutputResourceToolWidget(output, tool, nullptr)
    {
    }
    // Changes the panel's mode without claiming or sending: the table's mode 3 rows set a mode
    // here and still expect no on mode on the output. The effect shows at the next
    // RefreshOutputClaim.
    void SetMode(int mode) { SetOutputModeMember(mode); }
    bool IsCollectingNow() const override { return mCollecting; }
    void ApplySettingsToOutput() override { mLog << QStringLiteral("apply"); }
    bool UpdateZeroOnStart(bool tell) override
    {
        mLog << QStringLiteral("zero %1").arg(tell);
        return false;
    }
    void SubscribeExperimentControl() override { mLog << QStringLiteral("subscribe"); }
    void UnsubscribeExperimentControl() override { mLog << QStringLiteral("unsubscribe"); }

    bool mCollecting = false;
    QStringList mLog;
};

class OutputClaimTest : public ::testing::Test
{
protected:
    // The claims live in the manager singleton, so a fresh one per test keeps a claim from leaking
    // into the next test.
    void SetUp() override { PageToolManager::Create(); }
    void TearDown() override { PageToolManager::Destroy(); }
};

// The claim a page's panel takes when its page becomes current, by its mode, the claim there is,
// the collection and the code control: the recorded code and claimant, the on modes sent, the steps
// and the active flag.
TEST_F(OutputClaimTest, RefreshingTheClaimFollowsModeClaimCollectionAndCodeControl)
{
    // Own is the panel under test, Other the panel on the elsewhere page, None an output nobody
    // claims.
    enum Holder { None, Own, Other };
    // The rows show the codes by use: 4 goes with mode 1 and on mode 1, 1 is an idle claim, 3 an
    // automatic mode during a recording. Codes 3 and 4 of another panel block, 1 and 2 give way.
    // Row 0 reads: mode 1, nobody claims, so the panel records code 4, sends on mode 1, applies
    // its settings, updates the zero state and subscribes. Mode 3 records code 1 when idle and 3
    // while collecting.
    const struct
    {
        int mMode;
        Holder mHolder;
        int mCode;
        bool mCollecting;
        bool mCodeControlled;
        Holder mHolderAfter;
        int mCodeAfter;
        QList<int> mModes;
        // A panel that already holds the claim skips apply and zero and just subscribes; a blocked
        // one logs nothing at all.
        const char* mLog;
        // Active does not imply a claim: mode 4, and mode 6 while collecting, end active with no
        // claimant.
        bool mActive;
    } rows[] = {
        { 1, None, 0, false, false, Own, 4, { 1 }, "apply,zero 1,subscribe", true },
        { 0, None, 0, false, false, Own, 1, { 0 }, "apply,zero 1,subscribe", true },
        { 3, None, 0, false, false, Own, 1, {}, "apply,zero 1,subscribe", true },
        { 3, None, 0, true, false, Own, 3, {}, "apply,zero 1,subscribe", true },
        { 5, None, 0, false, false, Own, 1, { 2 }, "apply,zero 1,subscribe", true },
        { 6, None, 0, true, false, None, 0, { 2 }, "apply,zero 1,subscribe", true },
        // A recording that switched the output on keeps it.
        { 5, Own, 3, false, false, Own, 3, {}, "subscribe", true },
        { 0, Own, 4, false, false, Own, 1, { 0 }, "subscribe", true },
        // Another page's panel generating blocks; an idle one does not.
        { 1, Other, 3, false, false, Other, 3, {}, "", false },
        { 1, Other, 4, false, false, Other, 4, {}, "", false },
        { 1, Other, 2, false, false, Own, 4, { 1 }, "apply,zero 1,subscribe", true },
        { 0, Other, 1, false, false, Own, 1, { 0 }, "apply,zero 1,subscribe", true },
        // A program drives the page while a recording runs: nothing is touched.
        { 1, None, 0, true, true, None, 0, {}, "", false },
        { 1, None, 0, false, true, Own, 4, { 1 }, "apply,zero 1,subscribe", true },
        // With a claim standing: a driven recording leaves it as it is; an idle program does not block.
        { 1, Own, 4, true, true, Own, 4, {}, "", false },
        { 1, Other, 3, true, true, Other, 3, {}, "", false },
        { 1, Other, 2, false, true, Own, 4, { 1 }, "apply,zero 1,subscribe", true },
        { 4, None, 0, false, false, None, 0, {}, "apply,zero 1,subscribe", true },
    };
    int index = 0;
    for (const auto& row : rows) {
        // Declared in this order so that the panels are destroyed before the pages and the output
        // they were built on.
        ModeRecordingOutput output;
        TestOutputTool page(1);
        TestOutputTool elsewhere(1);
        page.SetCodeControlled(row.mCodeControlled, false);
        ClaimPanel panel(&output, &page);
        ClaimPanel other(&output, &elsewhere);
        panel.SetMode(row.mMode);
        panel.mCollecting = row.mCollecting;
        // Seeds the standing claim straight through SetOutputState. It must leave the logs empty,
        // since they are compared whole below.
        if (row.mHolder != None)
            ASSERT_TRUE((row.mHolder == Own ? panel : other).SetOutputState(row.mCode, false));

        panel.RefreshOutputClaim();
        int code = 0;
        const bool own = panel.GetOutputState(code);
        // Code 0 means no claim, whatever own says. Row 8 leaves code 3 with own false, so it
        // reads as Other.
        const Holder holder = code == 0 ? None : own ? Own : Other;
        EXPECT_EQ(holder, row.mHolderAfter) << "row " << index;
        EXPECT_EQ(code, row.mCodeAfter) << "row " << index;
        EXPECT_EQ(output.mModes, row.mModes) << "row " << index;
        EXPECT_EQ(panel.mLog.join(QLatin1Char(',')), QString::fromUtf8(row.mLog)) << "row " << index;
        EXPECT_EQ(panel.IsActive(), row.mActive) << "row " << index;
        EXPECT_EQ(panel.IsControlling(), holder == Own) << "row " << index;
        // The manager outlives the row while the output is a local whose address the next row may
        // reuse, so its claim has to be dropped here.
        PageToolManager::Instance()->RemoveOutput(&output);
        ++index;
    }
}

// Leaving the page lets the claim stand; the automatic modes give up the controller's events.
TEST_F(OutputClaimTest, ReleasingKeepsTheClaimAndEndsTheActiveState)
{
    ModeRecordingOutput output;
    TestOutputTool page(1);
    ClaimPanel panel(&output, &page);
    panel.SetMode(5);
    panel.RefreshOutputClaim();
    ASSERT_TRUE(panel.IsActive());
    panel.mLog.clear();
    panel.ReleaseOutputClaim();
    EXPECT_FALSE(panel.IsActive());
    EXPECT_EQ(panel.mLog, QStringList { "unsubscribe" });
    int code = 0;
    EXPECT_TRUE(panel.GetOutputState(code));
    // Mode 5 outside a recording claims with code 1, and the release leaves that code in place.
    EXPECT_EQ(code, 1);
    // A second refresh subscribes again; while collecting the release keeps the subscription.
    panel.RefreshOutputClaim();
    panel.mCollecting = true;
    panel.mLog.clear();
    panel.ReleaseOutputClaim();
    EXPECT_TRUE(panel.mLog.isEmpty());
    // Of the states 0 to 4, 1, 2 and 4 count as collecting and 0 and 3 do not.
    EXPECT_FALSE(IsCollectingState(0));
    EXPECT_TRUE(IsCollectingState(1));
    EXPECT_TRUE(IsCollectingState(2));
    EXPECT_FALSE(IsCollectingState(3));
    EXPECT_TRUE(IsCollectingState(4));
}

// An output that goes leaves no claim behind, also when its panel stays with the user's changes.
TEST_F(OutputClaimTest, ARemovedOutputLeavesNoClaim)
{
    OrvikOutput output(1);
    TestOutputTool tool(1);
    tool.AddOutput(&output);
    ClaimPanel panel(&output, &tool);
    ASSERT_TRUE(panel.ReportOutputState(OutputResourceToolWidget::OnClaim, -1));
    int code = 0;
    ASSERT_TRUE(panel.GetOutputState(code));
    ASSERT_EQ(code, 4);
    tool.RemoveOutput(&output, true);
    // The variable still holds 4 from the check above, so the 0 expected next shows that the
    // lookup resets it when there is no claim.
    EXPECT_FALSE(PageToolManager::Instance()->GetOutputState(&output, &panel, code));
    EXPECT_EQ(code, 0);
}

// A panel section of an output tool that refreshes its claim when its page is shown and releases it
// when the page is left.
class ClaimSection : public ClaimPanel, public QuietOutputToolWidget
{
public:
    using ClaimPanel::ClaimPanel;
    bool HasUserChanges() const override { return false; }
    void ShowWidget(bool show) override { setVisible(show); }
    void SetOutput(Korvel::IOutput*, bool) override { }
    void ReapplySettings() override { }
    void OnActivateToolWidget() override { RefreshOutputClaim(); }
    void OnDeActivateToolWidget() override { ReleaseOutputClaim(); }
    void OnControlStateChanged(int, int) override { }
};

// The output tool of one page, whose sections are claim sections.
class ClaimTool : public TestOutputTool
{
public:
    ClaimTool()
        : TestOutputTool(1)
    {
    }
    // AddOutput reaches this for the output it adds, which is why the test can use mSection right
    // after it.
    void CreateOutputWidget(Korvel::IOutput* output, const QUuid& id, const QString& title) override
    {
        mSection = new ClaimSection(output, this);
        auto* button = new ZToolButtonControllerWithIcon(mSection, true, mContentFrame);
        button->setText(title);
        auto* content = static_cast<QVBoxLayout*>(mContentFrame->layout());
        // Both inserts go in front of the layout's last item. With one item, the button takes
        // index 0, the count grows to 2 and the section takes index 1, so the order is button,
        // section, old item. On an empty layout the first index is -1, which Qt treats as append.
        content->insertWidget(content->count() - 1, button);
        content->insertWidget(content->count() - 1, mSection);
        mControllers.insert(id, button);
    }
    // Null until an output is added; the frame becomes the section's parent and deletes it.
    ClaimSection* mSection = nullptr;
};

// Leaving a page releases its panels, which keep their claims; the shown page's panels refresh theirs.
TEST_F(OutputClaimTest, APageSwitchReleasesTheLeftPanelsAndRefreshesTheShownOnes)
{
    ModeRecordingOutput output;
    ClaimTool first;
    ClaimTool second;
    first.AddOutput(&output);
    second.AddOutput(&output);
    ASSERT_NE(first.mSection, nullptr);
    ASSERT_NE(second.mSection, nullptr);
    first.mSection->SetMode(1);
    second.mSection->SetMode(1);

    first.OnPageActivated();
    EXPECT_TRUE(first.mSection->IsActive());
    first.OnPageDeactivated();
    // The first panel's claim stands with code 4, which blocks the second, so no further on mode
    // is sent.
    second.OnPageActivated();
    EXPECT_FALSE(first.mSection->IsActive());
    EXPECT_TRUE(first.mSection->IsControlling()) << "the left page keeps its claim";
    EXPECT_FALSE(second.mSection->IsActive()) << "the first page's panel still has the output on";
    EXPECT_EQ(output.mModes, QList<int> { 1 });

    // Once the first panel is off, the shown page's panel takes the output.
    second.OnPageDeactivated();
    // The mode alone does not free the output; the activation after it refreshes the claim to code
    // 1 and sends on mode 0. The second panel then finds an idle claim, takes over and sends on
    // mode 1, which completes { 1, 0, 1 }.
    first.mSection->SetMode(0);
    first.OnPageActivated();
    first.OnPageDeactivated();
    second.OnPageActivated();
    EXPECT_TRUE(second.mSection->IsActive());
    EXPECT_TRUE(second.mSection->IsControlling());
    EXPECT_EQ(output.mModes, (QList<int> { 1, 0, 1 }));
}

// The placeholder answers its fixed values after any setter.
TEST(BogusOutputTest, EveryGetterKeepsItsValueWhateverIsSet)
{
    Korvel::IOutput& output = BogusOutput::Instance();
    EXPECT_EQ(&output, &BogusOutput::Instance());
    const auto check = [&output](const char* after) {
        EXPECT_EQ(output.GetAsset(), nullptr) << after;
        EXPECT_EQ(output.GetInterface(), nullptr) << after;
        EXPECT_TRUE(output.GetEUID().isNull()) << after;
        EXPECT_EQ(output.GetOutputID(), 0) << after;
        EXPECT_EQ(output.GetName(), QStringLiteral("Example")) << after;
        EXPECT_EQ(output.GetDisplayName(), QStringLiteral("Example")) << after;
        EXPECT_FALSE(output.HasInterfaceName()) << after;
        EXPECT_TRUE(output.IsAvailable()) << after;
        EXPECT_FALSE(output.IsEnabled()) << after;
        EXPECT_EQ(output.GetMode(), 0) << after;
        EXPECT_EQ(output.GetDCVoltage(), 0.0) << after;
        EXPECT_EQ(output.GetFrequency(), 1000.0) << after;
        EXPECT_FALSE(output.GetToolFlag()) << after;
        // Id 99 expects the same answers as ids 0 and 14, so the placeholder answers it rather
        // than refusing it.
        const struct
        {
            int mId;
            double mValue;
            double mMaximum;
            int mHighest;
        } parameters[] = { { 0, 1.0, 10000.0, 4 }, { 1, 1000.0, 10000.0, 4 }, { 3, 1000.0, 10000.0, 4 },
            { 4, 100.0, 100.0, 2 }, { 14, 1.0, 10000.0, 4 }, { 99, 1.0, 10000.0, 4 } };
        for (const auto& parameter : parameters) {
            double value = 0.0;
            EXPECT_TRUE(output.HasParameter(parameter.mId));
            EXPECT_TRUE(output.GetParameter(parameter.mId, value));
            EXPECT_EQ(value, parameter.mValue) << after << parameter.mId;
            double minimum = 0.0;
            double maximum = 0.0;
            int lowest = 0;
            int highest = 0;
            EXPECT_TRUE(output.GetParameterRange(parameter.mId, minimum, maximum, lowest, highest));
            EXPECT_EQ(minimum, 0.001);
            EXPECT_EQ(maximum, parameter.mMaximum) << after << parameter.mId;
            EXPECT_EQ(lowest, -3);
            EXPECT_EQ(highest, parameter.mHighest) << after << parameter.mId;
            int place = -1;
            EXPECT_TRUE(output.GetParameterPrecision(parameter.mId, place));
            EXPECT_EQ(place, 0);
            int integer = -1;
            EXPECT_TRUE(output.GetParameterDefault(parameter.mId, value, integer));
            EXPECT_EQ(value, 0.0);
            EXPECT_EQ(integer, 0);
        }
        for (int kind : { 0, 1 }) {
            double value = 0.0;
            EXPECT_TRUE(output.ReadBack(kind, value));
            EXPECT_EQ(value, 1.0) << after << kind;
        }
        // The 7 put in beforehand must survive, which shows that the waves are appended and the
        // list is not cleared; the 11 added leave out 6, 7 and 8.
        QVector<int> waves { 7 };
        int defaultIndex = -1;
        EXPECT_TRUE(output.GetWaveTypes(waves, defaultIndex));
        EXPECT_EQ(waves, (QVector<int> { 7, 1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14 })) << after;
        EXPECT_EQ(defaultIndex, 0);
    };
    check("at first");
    output.SetName(QStringLiteral("Renamed"));
    EXPECT_TRUE(output.SetEnabled(true));
    EXPECT_TRUE(output.SetMode(1));
    EXPECT_TRUE(output.SetWaveType(3));
    EXPECT_TRUE(output.SetFrequency(50.0));
    EXPECT_TRUE(output.SetScale(20.0));
    EXPECT_TRUE(output.SetPhase(90.0));
    EXPECT_TRUE(output.SetDutyCycle(25.0));
    EXPECT_TRUE(output.SetDCVoltage(3.0));
    EXPECT_TRUE(output.SetDCOffset(1.0));
    EXPECT_TRUE(output.SetVoltageLimit(5.0));
    EXPECT_TRUE(output.SetCurrentLimitType(1));
    EXPECT_TRUE(output.SetSweepType(1));
    EXPECT_TRUE(output.SetSweepInitFrequency(10.0));
    EXPECT_TRUE(output.SetSweepFinalFrequency(100.0));
    EXPECT_TRUE(output.SetSweepStepFrequency(5.0));
    EXPECT_TRUE(output.SetSweepDuration(2.0));
    output.SetToolFlag(true);
    check("after the setters");
}

} // namespace
