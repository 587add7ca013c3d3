/*
 * Plays the owner that a data set asks about its surroundings, answering from public fields that a
 * test may change at any moment between calls. In the other direction, the data set's storage
 * failures and end-time notices are collected in fields the test can inspect afterwards.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QUuid>
#include <QVector>

// The owner of data sets under test, fuzzing or measurement: the answers of a plain measurement, each
// one a field to set. Storage failures and end-time notices are recorded.
class StubDataSetContainer : public IDataSetContainer
{
public:
    void FillToken(ZDataToken&) override { }
    QUuid GetMeasurementID() const override { return QUuid(); }
    double GetSamplingPeriod() const override { return mPeriod; }
    bool IsFixedRate(const QUuid&) const override { return mFixedRate; }
    bool GetFlag() const override { return false; }
    double GetRecordedRate(const QUuid&) const override { return 0.0; }
    ZNumberFormatter GetNumberFormatter() const override { return ZNumberFormatter(); }
    ZData::IDataMeasurement* GetMeasurement() override { return nullptr; }
    // Codes are kept in order of arrival, repeats included.
    void OnStorageFailed(uint32_t code) override { mFailures.append(code); }
    void FilterChanged(const QUuid&) override { }
    // Both collecting questions read the same field, so they cannot disagree in a test.
    bool IsCollectingLive() const override { return mCollecting; }
    bool IsCollecting() const override { return mCollecting; }
    void OnEndTimeReached() override { ++mEndTimeReached; }
    bool UsesPreferredColor() const override { return mPreferred; }
    int32_t GetPreferredColorOrNone() const override
    {
        // The colour field counts only while mPreferred is set; otherwise the answer is -1 even if
        // a colour was stored.
        return mPreferred ? static_cast<int32_t>(mPreferredColor) : -1;
    }

    double mPeriod = 0.0;
    bool mFixedRate = false;
    bool mCollecting = false;
    bool mPreferred = false;
    uint32_t mPreferredColor = 0;
    QVector<uint32_t> mFailures;
    int mEndTimeReached = 0;
};
