/*
 * Runs a table of cases that each bring the controller into recording, waiting or monitoring,
 * raise a hardware error on the hub, and check the state, the sampling, the reported errors and
 * the number of interface starts. In the table, a recording or a wait ends when the error asks to
 * stop and is otherwise reported while it goes on. Monitoring goes on in its rows: read and
 * overflow errors start the interface once more, and a general error does not.
 */
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/HubRecordingFixture.h"
#include "tests/support/PrintQString.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ConditionBehavior.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlResult.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZStartCondition.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlErrorEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"
#include "hardware/measurements/OrvikMeasurement.h"

#include <ostream>

using namespace ExperimentControls;

namespace {
// Joins result code, hardware error and message into one string, so a single comparison covers the
// whole event. In "13 3 Hardware error detected...", 13 is the result code and 3 the hardware
// error.
class HubErrorListener : public ZEventHandlerHost
{
public:
    QStringList mErrors;
    void OnError(IExperimentControl&, ZExperimentControlErrorEventArgs& args)
    {
        mErrors << QStringLiteral("%1 %2 %3").arg(args.ResultCode).arg(args.HardwareError).arg(args.Message);
    }
};

enum class Activity { Recording, Waiting, Monitoring };

struct HubErrorCase
{
    const char* mName;
    Activity mActivity;
    int mCode;
    // Handed to the error event as its third argument. It does not decide alone: the monitoring
    // rows with true still end in Monitoring.
    bool mStop;
    int mStateAfter;
    // The error event's text, empty when none is raised.
    const char* mError;
    // True when the error must cause exactly one more start of the interface, false when it must
    // cause none.
    bool mRestarted;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// HubErrorCase; without it a failing case would be printed as raw bytes.
void PrintTo(const HubErrorCase& row, std::ostream* out)
{
    *out << row.mName;
}

// A hardware error raised by the real hub half a second into a recording, a wait for a start
// condition or monitoring, and the probe's data afterwards.
class HubErrorTest : public HubRecordingFixture, public ::testing::WithParamInterface<HubErrorCase>
{
protected:
    void SetUp() override
    {
        HubRecordingFixture::SetUp();
        // A failed ASSERT returns only from the base SetUp, so without this check the code would
        // go on with pointers that may not be set.
        if (HasFatalFailure())
            return;
        mControl->ErrorOccurred.AddHandler(ZTwoArgDelegate(&mListener, &HubErrorListener::OnError));
    }
    int InterfaceStarts() const
    {
        // Counts over the whole journal, including the start made by the activity itself, so
        // callers compare two readings.
        return mJournal.Entries().filter(QStringLiteral("A:StartSampling")).size();
    }

    HubErrorListener mListener;
};
} // namespace

TEST_P(HubErrorTest, TheErrorStopsReportsOrRestartsAsItsStateAsks)
{
    const HubErrorCase& row = GetParam();
    MarkStart();
    if (row.mActivity == Activity::Monitoring) {
        ASSERT_TRUE(mControl->StartMonitoring());
    } else {
        if (row.mActivity == Activity::Waiting) {
            ZStartCondition& start = mControl->GetActiveSettings()->GetStartCondition();
            ASSERT_EQ(start.SetDataSourceId(
                          mProbe->FindMeasurementById(SamplingCatalog::VoltsMeasurement)->GetEUID()),
                Ok);
            start.SetBehavior(Conditions::IsAbove);
            // The threshold is far out of the probe's reach, which keeps the controller in
            // WaitingForStart for the whole test.
            start.SetThreshold(ZPhysicalQuantity(1e6, 0));
            start.SetActive(true);
        }
        ZNumberedObjectID run;
        ASSERT_TRUE(mControl->RecordNewRun(run));
    }
    Run(500);
    const int startsBefore = InterfaceStarts();

    Korvel::ErrorEventArgs args(row.mCode, 0, row.mStop);
    // No time is run between this and the checks, so the controller must have reacted by the time
    // Raise returns.
    mHub->OnError.Raise(*mHub, args);

    EXPECT_EQ(mControl->GetLastHardwareError(), row.mCode);
    EXPECT_EQ(mControl->GetState(), row.mStateAfter);
    // Waiting counts as sampling too, as the start condition needs incoming data to be judged.
    EXPECT_EQ(mHub->IsSampling(), row.mStateAfter != Idle);
    const QStringList expected
        = QString(row.mError).isEmpty() ? QStringList() : QStringList { QString(row.mError) };
    EXPECT_EQ(mListener.mErrors, expected);
    EXPECT_EQ(InterfaceStarts() - startsBefore, row.mRestarted ? 1 : 0);
    // Whatever goes on still collects.
    if (row.mStateAfter == Recording) {
        ZDataSet* data = VoltsOfRun(mControl->GetCurrentRun().GetNumber());
        ASSERT_NE(data, nullptr);
        // Only growth is checked, so the number of samples from the first half second does not
        // matter.
        const quint32 before = data->GetCount();
        Run(500);
        EXPECT_GT(data->GetCount(), before);
    }
    // Also reached by cases that are already Idle, where Stop must leave everything as it is.
    mControl->Stop();
    EXPECT_TRUE(mControl->IsIdle());
    EXPECT_FALSE(mHub->IsSampling());
}

// The name of each row becomes the suffix of its test name, so it must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(HubRecording, HubErrorTest,
    ::testing::Values(
        HubErrorCase { "RecordingStopped", Activity::Recording, DataReadError, true, Idle, "", false },
        HubErrorCase { "RecordingGoesOn", Activity::Recording, DataOverflowError, false, Recording,
            "13 3 Hardware error detected: \"DataOverflowError\"", false },
        HubErrorCase { "WaitingStopped", Activity::Waiting, GeneralError, true, Idle, "", false },
        HubErrorCase { "WaitingGoesOn", Activity::Waiting, GeneralError, false, WaitingForStart,
            "13 1 Hardware error detected: \"GeneralError\"", false },
        HubErrorCase {
            "MonitoringReadErrorRestarts", Activity::Monitoring, DataReadError, true, Monitoring, "", true },
        HubErrorCase { "MonitoringOverflowRestarts", Activity::Monitoring, DataOverflowError, false,
            Monitoring, "", true },
        HubErrorCase { "MonitoringGeneralErrorIgnored", Activity::Monitoring, GeneralError, true, Monitoring,
            "", false }),
    [](const ::testing::TestParamInfo<HubErrorCase>& info) { return std::string(info.param.mName); });
