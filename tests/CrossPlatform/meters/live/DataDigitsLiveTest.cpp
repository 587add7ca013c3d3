/*
 * Records from a simulated probe on a clock that the test moves by hand, and checks that a digits
 * display refreshes on its timer, not on each sample. The fixture puts the display in a scene with
 * a new undo stack; the test gives it the probe's data token, starts the run and steps through one
 * refresh period after another. On each refresh the display subclass compares its own label with
 * the newest sample, formatted from the same bundle, and keeps the tallies that the test reads at
 * the end.
 */
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/hardware/UniversalProbe.h"
#include "tests/support/usb/SimulatedUniversalInterface.h"

#include "CrossPlatform/meters/VNDataDigits.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QtTest/QTest>

namespace {
constexpr int DigitsLiveProbe = 3006;
// At 100 samples a second a 2000 ms recording brings about 200 samples but only about 20 timer
// refreshes, so a display that followed the samples would land far outside the bounds checked at
// the end.
constexpr double DigitsLiveRateHz = 100.0;
constexpr qint64 DigitsLiveRecordMs = 2000;

// The newest sample as the input's number format prints it; empty before the first.
QString NewestText(ZData::IDataBundle* bundle)
{
    ZData::IDataRead* reader = bundle->GetInputDataRead(0);
    ZDataValue newest;
    // A result of 0 from GetLastValue counts as success; a missing reader or an unset value is
    // treated like no sample.
    if (!reader || reader->GetLastValue(newest) != 0 || !newest.IsSet())
        return QString();
    return bundle->GetInputNumberFormatter(0).FormatValue(newest.GetValue());
}

// The page's digits display, counting how often it reads the bundle again and whether each time it
// then showed the newest sample.
class CountingDigits : public VNDataDigits
{
public:
    int mRefreshes = 0;
    int mShownNewest = 0;
    QStringList mMissed;

protected:
    void RefreshValue() override
    {
        ++mRefreshes;
        // The base class has to update the label first, or the comparison below would look at the
        // text of the previous refresh.
        VNDataDigits::RefreshValue();
        const QString newest = NewestText(GetDataBundle());
        // A refresh before the first sample counts in mRefreshes but neither as shown nor as
        // missed.
        if (newest.isEmpty())
            return;
        if (GetValueLabel()->GetText() == newest)
            ++mShownNewest;
        else
            mMissed << GetValueLabel()->GetText() + QStringLiteral(" for ") + newest;
    }
};

class DataDigitsLiveTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function. Stopping here leaves
        // mDigits null, which TearDown can still delete.
        if (HasFatalFailure())
            return;
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mDigits = new CountingDigits;
        mScene.addItem(mDigits);
        mDigits->resize(320, 160);
    }
    void TearDown() override
    {
        // Deleting the item also takes it out of mScene, so the scene's destructor does not delete
        // it a second time.
        delete mDigits;
        RecordingControllerFixture::TearDown();
        ZUndoStack::DestroyInstance();
    }

    QGraphicsScene mScene;
    CountingDigits* mDigits = nullptr;
};

} // namespace

TEST_F(DataDigitsLiveTest, ARecordingRefreshesTheDigitsOnTheirTimerWithTheNewestSample)
{
    std::shared_ptr<SimulatedUniversalInterface> simulated;
    ZDataToken token = PlugProbeSampledAt(DigitsLiveProbe, DigitsLiveRateHz, simulated);
    ASSERT_TRUE(token.IsMeasurementWide());
    mDigits->SetDataToken(token);

    ASSERT_TRUE(StartRunAtStream(*simulated));
    ASSERT_TRUE(mDigits->IsRefreshing());
    // Refreshes made while the token was set and the run started are left out of the 19 to 21
    // counted below.
    const int before = mDigits->mRefreshes;

    for (qint64 elapsed = 0; elapsed < DigitsLiveRecordMs; elapsed += ZMeterCommon::RefreshIntervalMs) {
        const int ticks = mDigits->mRefreshes;
        EXPECT_TRUE(PollThroughRefreshPeriod(
            mDigits->GetDataBundle(), elapsed, ZMeterCommon::RefreshIntervalMs, DigitsLiveRateHz))
            << elapsed;
        mClock->AdvanceMs(10);
        QCoreApplication::processEvents();
        // The count was taken before the polling, so this covers the whole period: no refresh
        // while samples arrive and one once the clock has moved on, or the reverse, but not two.
        EXPECT_EQ(mDigits->mRefreshes, ticks + 1) << "one refresh per 100 ms, at " << elapsed;
    }
    EXPECT_TRUE(mDigits->mMissed.isEmpty()) << mDigits->mMissed.join(QStringLiteral(", ")).toStdString();
    EXPECT_GE(mDigits->mShownNewest, 15) << "the samples reached the display";
    const int refreshes = mDigits->mRefreshes - before;
    EXPECT_GE(refreshes, 19);
    EXPECT_LE(refreshes, 21) << "refreshed on the timer, not on each of the samples";
    mControl->Stop();
    EXPECT_FALSE(mDigits->IsRefreshing());
}
