#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataParameterCalculation.h"

#include <QStringList>

// A data-parameter calculation that writes one line per trial operation it is given ("2 <data set>
// <trial> 1": the operation's number, then its arguments), and one line per link operation ("input
// change 1", "hand entries", "not trial type 0"). It holds the entries it is given for every id.
class RecordingParameterCalculation : public ZData::IDataParameterCalculation
{
public:
    void InputChange(const ZDataToken&, bool begin) override
    {
        mCalls << QStringLiteral("input change %1").arg(begin);
    }
    ZDataToken GetTokenForDataSet(const QUuid&) override
    {
        mDataSetCalls << QStringLiteral("hand out");
        return mHandedOut;
    }
    void ReceiveDataSet(const QUuid& dataSetId, int value) override
    {
        mDataSetCalls << QStringLiteral("receive %1 %2").arg(dataSetId.toString()).arg(value);
    }
    QList<QUuid> GetEntries(const QUuid&) override { return mHeldEntries; }
    void LinkDataSet(const QUuid&, bool) override { }
    void HandEntriesTo(IDataParameterCalculation&) override { mCalls << QStringLiteral("hand entries"); }
    void SetRendererUsesTrialType(bool notTrialType) override
    {
        mCalls << QStringLiteral("not trial type %1").arg(notTrialType);
    }
    void ReleaseDataSet(const QUuid& dataSetId) override
    {
        mDataSetCalls << QStringLiteral("release %1").arg(dataSetId.toString());
    }

    void ApplyTrialEvent1(const QUuid& dataSetId, const QUuid& trialId) override
    {
        Record(1, dataSetId, trialId);
    }
    void ApplyTrialEvent2(const QUuid& dataSetId, const QUuid& trialId, bool flag) override
    {
        Record(2, dataSetId, trialId, QStringLiteral(" %1").arg(flag));
    }
    void ApplyTrialEvent4(const QUuid& dataSetId, const QUuid& trialId) override
    {
        Record(4, dataSetId, trialId);
    }
    void ApplyTrialEvent5(const QUuid& dataSetId, const QUuid& trialId) override
    {
        Record(5, dataSetId, trialId);
    }

    QStringList mCalls;
    QList<QUuid> mHeldEntries;
    // The token it hands out for any data set, and the data-set operations it was given, apart.
    ZDataToken mHandedOut;
    QStringList mDataSetCalls;

private:
    void Record(int operation, const QUuid& dataSetId, const QUuid& trialId, const QString& rest = QString())
    {
        mCalls << QStringLiteral("%1 %2 %3%4")
                      .arg(operation)
                      .arg(dataSetId.toString(), trialId.toString(), rest);
    }
};
