#include "CrossPlatform/controlbar/ShareRecordingConditionsCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <gtest/gtest.h>

namespace {

using namespace ExperimentControls;

// Three pages' settings: the first active with a stop after 10 s, the third with a stop after 5 s of its
// own, the second with none.
class ShareRecordingConditionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ZNumberedObjectID::ResetNumberBook();
        ZDataRepository::CreateInstance();
        mControl = ZExperimentControl::Instance();
        mControl->Initialize();
        for (int id : Pages)
            mControl->CreateSettings(id, false);
        mControl->SetActiveSettings(1);
        SetStop(1, 10.0);
        SetStop(3, 5.0);
    }
    void TearDown() override
    {
        mControl->SetActiveSettings(0);
        for (int id : Pages) {
            if (mControl->HasSettings(id))
                mControl->DeleteSettings(id, false);
        }
        mControl->Cleanup();
        ZDataRepository::DestroyInstance();
        ZNumberedObjectID::ResetNumberBook();
    }
    void SetStop(int id, double seconds)
    {
        ZStopCondition& stop = mControl->FindSettings(id)->GetStopCondition();
        stop.SetActive(true);
        stop.SetThreshold(ZPhysicalQuantity(seconds, 0));
    }
    // The page's stop: its time when it is on, 0 when it is off.
    double StopOf(int id) const
    {
        ZStopCondition& stop = mControl->FindSettings(id)->GetStopCondition();
        return stop.GetActive() ? stop.GetThreshold().GetValue() : 0.0;
    }

    static constexpr int Pages[] = { 1, 2, 3 };
    ZExperimentControl* mControl = nullptr;
};

TEST_F(ShareRecordingConditionsTest, EveryPageTakesTheConditionsAndUndoGivesEachItsOwnBack)
{
    ShareRecordingConditionsCommand share(1, { 1, 2, 3 }, QStringLiteral("Recording Conditions"));
    ASSERT_TRUE(share.ChangesAnything());
    share.redo();
    EXPECT_EQ(StopOf(1), 10.0);
    EXPECT_EQ(StopOf(2), 10.0);
    EXPECT_EQ(StopOf(3), 10.0);
    EXPECT_FALSE(ShareRecordingConditionsCommand(1, { 1, 2, 3 }, QString()).ChangesAnything());

    share.undo();
    EXPECT_EQ(StopOf(1), 10.0);
    EXPECT_EQ(StopOf(2), 0.0);
    EXPECT_EQ(StopOf(3), 5.0);

    // A page gone meanwhile is passed over; the conditions shared are those of the moment of the step.
    SetStop(1, 20.0);
    mControl->DeleteSettings(3, false);
    share.redo();
    EXPECT_EQ(StopOf(2), 10.0);
    share.undo();
    EXPECT_EQ(StopOf(2), 0.0);
}

} // namespace
