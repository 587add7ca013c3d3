#include "CrossPlatform/controlbar/RecordingConditionsCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"

#include <gtest/gtest.h>

namespace {

using namespace ExperimentControls;

// Three pages' settings: the first active with a stop after 10 s, the third with a stop after 5 s of its
// own, the second with none.
class RecordingConditionsCommandTest : public ::testing::Test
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

TEST_F(RecordingConditionsCommandTest, EveryPageTakesTheEditAndUndoGivesEachItsOwnConditionsBack)
{
    // Page 2's conditions before the edit, the edit made on page 2.
    RecordingConditionsCommand edit({ 1, 2, 3 }, QStringLiteral("Recording Conditions"));
    SetStop(2, 3.0);
    edit.ShareFrom(2);
    ASSERT_TRUE(edit.ChangesAnything());
    edit.redo();
    for (int id : Pages)
        EXPECT_EQ(StopOf(id), 3.0) << id;

    edit.undo();
    EXPECT_EQ(StopOf(1), 10.0);
    EXPECT_EQ(StopOf(2), 0.0);
    EXPECT_EQ(StopOf(3), 5.0);
    edit.redo();
    EXPECT_EQ(StopOf(1), 3.0);

    // A page gone meanwhile is passed over; the edit is the one of the moment it was made.
    SetStop(2, 20.0);
    mControl->DeleteSettings(3, false);
    edit.undo();
    EXPECT_EQ(StopOf(2), 0.0);
    edit.redo();
    EXPECT_EQ(StopOf(2), 3.0);
}

TEST_F(RecordingConditionsCommandTest, AnEditThatLeavesEveryPageAsItWasChangesNothing)
{
    SetStop(2, 10.0);
    SetStop(3, 10.0);
    RecordingConditionsCommand same({ 1, 2, 3 }, QString());
    same.ShareFrom(1);
    EXPECT_FALSE(same.ChangesAnything());
    // The derivatives alone are an edit.
    DerivativeSettingsValues wider;
    wider.mSpan = 7;
    same.SetDerivatives(DerivativeSettingsValues(), wider);
    EXPECT_TRUE(same.ChangesAnything());
    // Before its source is known, nothing is shared.
    RecordingConditionsCommand unshared({ 1, 2, 3 }, QString());
    EXPECT_FALSE(unshared.ChangesAnything());
}

} // namespace
