/*
 * Runs a 200 ms property animation on a clock that moves by hand, so each level can be worked out
 * from the milliseconds advanced. The tests turn the direction before the start or midway, then
 * check the level and the finished signal.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZClockedPropertyAnimation.h"
#include "tests/support/timing/TestClock.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

class FadedObject : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double Level READ GetLevel WRITE SetLevel)

public:
    double GetLevel() const { return mLevel; }
    void SetLevel(double level) { mLevel = level; }

private:
    double mLevel = 0;
};

// A 200 ms fade of a level from 0 to 1 on the test clock.
class ClockedAnimationTurn : public ::testing::Test
{
protected:
    ClockedAnimationTurn()
    {
        fade.setStartValue(0.0);
        fade.setEndValue(1.0);
        fade.setDuration(200);
    }

    // Members are built in this order and destroyed in reverse, so the target outlives the fade
    // that points to it.
    TestClock clock;
    FadedObject target;
    ZClockedPropertyAnimation fade { &target, "Level" };
    QSignalSpy finished { &fade, &QAbstractAnimation::finished };
};

TEST_F(ClockedAnimationTurn, TurningARunningFadeGoesBackFromWhereItStands)
{
    fade.Start();
    clock.AdvanceMs(112);
    EXPECT_NEAR(target.GetLevel(), 112 / 200.0, 1e-9);
    // At 112 ms the level is 0.56. Going back 48 ms leaves 64 ms, which is 0.32, and 64 ms more
    // reach 0.
    fade.Turn(QAbstractAnimation::Backward);
    clock.AdvanceMs(48);
    EXPECT_NEAR(target.GetLevel(), 64 / 200.0, 1e-9);
    EXPECT_EQ(finished.count(), 0);
    clock.AdvanceMs(64);
    EXPECT_EQ(target.GetLevel(), 0.0);
    EXPECT_EQ(finished.count(), 1);
    EXPECT_FALSE(fade.IsRunning());
}

TEST_F(ClockedAnimationTurn, ABackwardStartRunsFromTheEndToTheStart)
{
    fade.Turn(QAbstractAnimation::Backward);
    fade.Start();
    clock.AdvanceMs(48);
    EXPECT_NEAR(target.GetLevel(), 152 / 200.0, 1e-9);
    // The clock overshoots the remaining 152 ms by 48, and the level must stop at 0.
    clock.AdvanceMs(200);
    EXPECT_EQ(target.GetLevel(), 0.0);
    EXPECT_EQ(finished.count(), 1);
}

} // namespace

#include "ZClockedPropertyAnimationTest.moc"
