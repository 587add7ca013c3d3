/*
 * Drives the real page tool manager with output widgets that claim states on shared outputs, and
 * checks who may hold an output, what the manager reports and which signals it sends. A widget's
 * SetOutputState leads to a registration in the manager; the tests then read it back through the
 * widget or the manager. The signal spies hang on the manager instance, so each test creates the
 * manager first and destroys it last. States 3 and 4 count as generating here, the lower ones do
 * not.
 */
#include "CrossPlatform/outputs/OutputResourceToolWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "hardware/measurements/OrvikOutput.h"

#include <QSignalSpy>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A page tool that holds the output widgets made with it as parent.
class HoldingTool : public WorkbookPageTool
{
public:
    HoldingTool()
        : WorkbookPageTool(nullptr)
    {
    }
    void ResetTool() override { }
    // Just the direct parent counts: a widget nested deeper in the tool, or a null one, is
    // answered with false.
    bool OwnsToolWidget(QWidget* widget) override { return widget && widget->parentWidget() == this; }
};

// A cart widget answers the end query with its own switch.
class CartWidget : public OutputResourceToolWidget
{
public:
    using OutputResourceToolWidget::OutputResourceToolWidget;
    bool IsEndNotificationWanted() const override { return true; }
};

class PageToolManagerOutputsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        PageToolManager::Create();
        // The spies connect to the instance, so it has to exist before them.
        mBegun = std::make_unique<QSignalSpy>(Manager(), &PageToolManager::SignalGenerationBegun);
        mEnded = std::make_unique<QSignalSpy>(Manager(), &PageToolManager::SignalGenerationEnded);
    }
    void TearDown() override
    {
        // Spies and tool go while the manager still lives; deleting the tool also deletes the
        // widgets parented to it.
        mBegun.reset();
        mEnded.reset();
        mTool.reset();
        PageToolManager::Destroy();
    }
    static PageToolManager* Manager() { return PageToolManager::Instance(); }
    // The signals since the last call, "begun 1" or "ended 0" with the count they carried.
    QStringList TakeSignals()
    {
        // Begun lines come before ended ones whatever order they were sent in. Both spies are
        // emptied, so the next call reports what came after this one.
        QStringList lines;
        for (const QList<QVariant>& call : *mBegun)
            lines << QStringLiteral("begun %1").arg(call.at(2).toInt());
        for (const QList<QVariant>& call : *mEnded)
            lines << QStringLiteral("ended %1").arg(call.at(2).toInt());
        mBegun->clear();
        mEnded->clear();
        return lines;
    }

    std::unique_ptr<HoldingTool> mTool = std::make_unique<HoldingTool>();
    std::unique_ptr<QSignalSpy> mBegun;
    std::unique_ptr<QSignalSpy> mEnded;
};

TEST_F(PageToolManagerOutputsTest, ClaimsOnAnOutputFollowTheirPriorityAndSignalTheGenerationEdges)
{
    OrvikOutput output(1);
    auto* first = new OutputResourceToolWidget(&output, mTool.get(), mTool.get());
    auto* second = new OutputResourceToolWidget(&output, mTool.get(), mTool.get());
    auto* cart = new CartWidget(&output, mTool.get(), mTool.get());
    struct Step
    {
        OutputResourceToolWidget* mWidget;
        // The state asked for; mRegistered is what the output holds afterwards, which differs when
        // the claim is refused.
        int mState;
        bool mAccepted;
        int mRegistered;
        QStringList mSignals;
    };
    // The steps build on each other. For example, first registers 3, so second's claim of 2 is
    // refused and second still reads 3; its claim of 4 then wins, and as the holder it may go down
    // to 3 and to 0.
    const Step steps[] = {
        { first, 3, true, 3, { "begun 1" } },
        // A weaker claim of another widget on a generating output is refused.
        { second, 1, false, 3, {} },
        { second, 2, false, 3, {} },
        // An equal claim takes the output over; it still generates, so nothing begins.
        { second, 4, true, 4, {} },
        { first, 2, false, 4, {} },
        { second, 3, true, 3, {} },
        { second, 0, true, 0, { "ended 0" } },
        { first, 1, true, 1, {} },
        // Only a widget that asks hears of an end while the state stays generating.
        { cart, 3, true, 3, { "begun 1" } },
        { cart, 4, true, 4, { "ended 1" } },
        { cart, 2, true, 2, { "ended 0" } },
        { cart, 1, true, 1, { "ended 0" } },
    };
    int index = 0;
    for (const Step& step : steps) {
        EXPECT_EQ(step.mWidget->SetOutputState(step.mState, false), step.mAccepted) << "step " << index;
        // Starts at -1, which is no expected state, so a query that writes nothing fails the
        // comparison.
        int state = -1;
        step.mWidget->GetOutputState(state);
        EXPECT_EQ(state, step.mRegistered) << "step " << index;
        EXPECT_EQ(TakeSignals(), step.mSignals) << "step " << index;
        ++index;
    }
}

TEST_F(PageToolManagerOutputsTest, RegisteringWidgetAndRemovalAreAnswered)
{
    OrvikOutput output(2);
    OutputResourceToolWidget owner(&output, mTool.get(), nullptr);
    OutputResourceToolWidget other(&output, mTool.get(), nullptr);
    int state = -1;
    // An output nobody registered answers false and still writes 0 over the -1.
    EXPECT_FALSE(Manager()->GetOutputState(&output, &owner, state));
    EXPECT_EQ(state, 0);
    ASSERT_TRUE(owner.SetOutputState(2, true));
    EXPECT_TRUE(Manager()->GetOutputState(&output, &owner, state));
    EXPECT_EQ(state, 2);
    // False here means that another widget holds the output; its state of 2 is written all the
    // same.
    EXPECT_FALSE(Manager()->GetOutputState(&output, &other, state));
    EXPECT_EQ(state, 2);
    Manager()->RemoveOutput(&output);
    EXPECT_FALSE(Manager()->GetOutputState(&output, &owner, state));
    EXPECT_EQ(state, 0);
    // The output registers again after its removal, so the clearing below has something to drop.
    ASSERT_TRUE(owner.SetOutputState(4, false));
    Manager()->ClearWorkspace();
    EXPECT_FALSE(owner.GetOutputState(state));
    EXPECT_EQ(state, 0);
}

TEST_F(PageToolManagerOutputsTest, OnlyGeneratingOutputsOfCountedKindsHeldByTheToolAreActive)
{
    HoldingTool elsewhere;
    struct Row
    {
        int mOutputId;
        int mState;
        bool mHeldHere;
        bool mCounted;
    };
    // The first two rows raise the count to 2 and the other five leave it there: ids 5, 7 and 0
    // generate but are not counted, id 2 is only in state 2, and id 3 belongs to the other tool.
    const Row rows[] = {
        { 1, 3, true, true },
        { 6, 4, true, true },
        { 5, 4, true, false },
        { 7, 4, true, false },
        { 0, 4, true, false },
        { 2, 2, true, false },
        { 3, 3, false, false },
    };
    // Held by pointer, so that the addresses given to the widgets stay good when the vector grows.
    std::vector<std::unique_ptr<OrvikOutput>> outputs;
    int expected = 0;
    for (const Row& row : rows) {
        outputs.push_back(std::make_unique<OrvikOutput>(row.mOutputId));
        HoldingTool* holder = row.mHeldHere ? mTool.get() : &elsewhere;
        auto* widget = new OutputResourceToolWidget(outputs.back().get(), holder, holder);
        ASSERT_TRUE(widget->SetOutputState(row.mState, false));
        expected += row.mCounted ? 1 : 0;
        // Checked after every row, so a wrongly counted output is named by its id.
        EXPECT_EQ(Manager()->CountActiveOutputs(mTool.get()), expected) << "output " << row.mOutputId;
    }
    EXPECT_EQ(Manager()->CountActiveOutputs(nullptr), 0);
}

} // namespace
