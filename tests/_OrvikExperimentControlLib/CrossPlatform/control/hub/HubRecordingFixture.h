#pragma once
#include "tests/_OrvikExperimentControlLib/CrossPlatform/control/hub/ProbeOnHubFixture.h"
#include "tests/support/hardware/SamplingCatalog.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/rates/SamplingRate.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "framework/core/platform/ZKeepAwake.h"

#include <QStringList>

#include <cmath>

// A 10 Hz probe on a scripted interface through the real hub, beside the repository: every data poll
// hands the probe the frames whose 100 ms period ended on the test clock since the hub started.
class HubRecordingFixture : public ProbeOnHubFixture
{
protected:
    static constexpr qint64 PeriodMs = 100;
    static constexpr qint64 PollMs = 50;

    void SetUp() override
    {
        ProbeOnHubFixture::SetUp();
        if (HasFatalFailure())
            return;
        mControl->GetActiveSettings()->SetCommonSamplingRate(
            SamplingRate(10.0, int32_t(SamplingRate::Hertz)));
        mInterface->SetPollAction([this] { DeliverDueFrames(); });
    }
    // The hub's start marks the stream's time zero (a start resets the sensors).
    void MarkStart()
    {
        mStartMs = mClock->NowMs();
        mDelivered = 0;
    }
    // The probe's frames come at its own period once mFollowProbePeriod is set, else every 100 ms.
    qint64 FramePeriodMs() const
    {
        const double period = mProbe->GetSamplePeriod(true);
        return mFollowProbePeriod && period > 0.0 ? qint64(std::llround(period * 1000.0)) : PeriodMs;
    }
    void DeliverDueFrames()
    {
        const qint64 due = (mClock->NowMs() - mStartMs) / FramePeriodMs();
        QVector<int> raws;
        for (; mDelivered < due; ++mDelivered)
            raws.append(int(mDelivered));
        if (raws.isEmpty())
            return;
        const QByteArray bytes = SamplingCatalog::Frames(raws);
        mProbe->DeliverRawSamples(reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(), false);
    }
    // Test time passes in data-poll steps, the hub polling after each.
    void Run(qint64 milliseconds)
    {
        for (qint64 step = 0; step < milliseconds / PollMs; ++step) {
            mClock->AdvanceMs(PollMs);
            mHub->PollForData();
        }
    }
    QString SamplesOfRun(int run) const
    {
        ZDataSet* data = VoltsOfRun(run);
        return QStringLiteral("run %1: %2 samples").arg(run).arg(data ? int(data->GetCount()) : -1);
    }
    // Records a new run for two seconds of test time and stops; the run's number.
    int RecordTwoSeconds(QStringList& lines)
    {
        ZNumberedObjectID run;
        MarkStart();
        EXPECT_TRUE(mControl->RecordNewRun(run));
        lines << QStringLiteral("keep-awake %1").arg(ZKeepAwake::Instance().Level());
        Run(2000);
        lines << SamplesOfRun(run.GetNumber());
        mControl->Stop();
        lines << QStringLiteral("keep-awake %1").arg(ZKeepAwake::Instance().Level());
        return run.GetNumber();
    }

    bool mFollowProbePeriod = false;
    qint64 mStartMs = 0;
    qint64 mDelivered = 0;
};
