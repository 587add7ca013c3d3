/*
 * Checks that the free progress functions pass each call on to the current workspace, and do
 * nothing when there is none. The workspace is a process-wide pointer, which a small guard sets
 * and clears around a test. A mock records the order of the calls and the count seen at each step,
 * and throws to play a user who cancels.
 */
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressCancelException.h"

#include <QString>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;

namespace {
class MockWorkspace : public IWorkspace
{
public:
    MOCK_METHOD(void, Save, (QDomElement&), (override));
    MOCK_METHOD(void, Load, (QDomElement&), (override));
    MOCK_METHOD(void, BeginProgressSteps, (ProgressSteps&), (override));
    MOCK_METHOD(void, EndProgressSteps, (ProgressSteps&), (override));
    MOCK_METHOD(void, StepProgress, (ProgressSteps&), (override));
    MOCK_METHOD(QWidget*, ShowProgress, (bool, const QString&, const QString&), (override));
    MOCK_METHOD(void, HideProgress, (), (override));
};

// Declared after the mock in each test, so it is destroyed first and the global pointer never
// outlives the object it points to.
struct WorkspaceRegistration
{
    explicit WorkspaceRegistration(IWorkspace* workspace) { SetCurrentWorkspace(workspace); }
    ~WorkspaceRegistration() { SetCurrentWorkspace(nullptr); }
};
}

TEST(ProgressSteps, WithoutWorkspaceNothingHappensNotEvenCounting)
{
    ASSERT_EQ(GetCurrentWorkspace(), nullptr);
    ProgressSteps steps(10);
    BeginProgressSteps(steps);
    AdvanceProgressStep(steps);
    AdvanceProgressStep(steps);
    EndProgressSteps(steps);
    EXPECT_EQ(steps.mSteps, 10);
    EXPECT_EQ(steps.mStepsDone, 0);
}

TEST(ProgressSteps, ForwardsToWorkspaceCountingBeforeEachAdvance)
{
    MockWorkspace workspace;
    WorkspaceRegistration registration(&workspace);
    ProgressSteps steps(3);
    std::vector<int> seen;
    {
        // Expectations made while this object lives must be met in the order written: begin, three
        // steps, end.
        InSequence order;
        EXPECT_CALL(workspace, BeginProgressSteps(_));
        EXPECT_CALL(workspace, StepProgress(_)).Times(3).WillRepeatedly(Invoke([&](ProgressSteps& s) {
            // Copies the count at the moment of the call. The values 1, 2, 3 show that it is
            // raised before the workspace hears of the step.
            seen.push_back(s.mStepsDone);
        }));
        EXPECT_CALL(workspace, EndProgressSteps(_));
    }
    BeginProgressSteps(steps);
    for (int i = 0; i < 3; ++i)
        AdvanceProgressStep(steps);
    EndProgressSteps(steps);
    EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3 }));
}

TEST(ProgressSteps, CancelUnwindsTheOperation)
{
    MockWorkspace workspace;
    WorkspaceRegistration registration(&workspace);
    EXPECT_CALL(workspace, BeginProgressSteps(_));
    EXPECT_CALL(workspace, StepProgress(_))
        .WillOnce(Invoke([](ProgressSteps&) {}))
        .WillOnce(Invoke([](ProgressSteps&) { throw ProgressCancelException(); }));
    // The exception leaves the loop before the closing call, so the workspace must not expect an
    // end after a cancel.
    EXPECT_CALL(workspace, EndProgressSteps(_)).Times(0);

    ProgressSteps steps(10);
    int partsDone = 0;
    const auto longOperation = [&] {
        BeginProgressSteps(steps);
        for (int i = 0; i < 10; ++i) {
            // Counted before the advance, so the part during which the cancel arrives is included:
            // the second advance throws, and both counters stand at 2.
            ++partsDone;
            AdvanceProgressStep(steps);
        }
        EndProgressSteps(steps);
    };
    EXPECT_THROW(longOperation(), ProgressCancelException);
    EXPECT_EQ(partsDone, 2);
    EXPECT_EQ(steps.mStepsDone, 2);
}
