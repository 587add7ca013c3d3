#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataSetContainer.h"

class ZIndexMeasurement;

// The owner face of the data set an index measurement presents: the measurement's identity, token and
// number format. Its values are computed, so nothing of it is collected, stored or coloured. Owned by
// the index measurement. Main thread only.
class ZIndexDataSetContainer : public IDataSetContainer
{
public:
    explicit ZIndexDataSetContainer(ZIndexMeasurement& measurement);

    void FillToken(ZDataToken& token) override;
    QUuid GetMeasurementID() const override;
    double GetSamplingPeriod() const override { return 0.0; }
    bool IsFixedRate(const QUuid&) const override { return true; }
    bool GetFlag() const override { return false; }
    double GetRecordedRate(const QUuid&) const override { return 0.0; }
    ZNumberFormatter GetNumberFormatter() const override;
    ZData::IDataMeasurement* GetMeasurement() override;
    void OnStorageFailed(uint32_t) override { }
    void FilterChanged(const QUuid&) override { }
    bool IsCollectingLive() const override;
    bool IsCollecting() const override { return false; }
    void OnEndTimeReached() override { }
    bool UsesPreferredColor() const override { return false; }
    int32_t GetPreferredColorOrNone() const override { return -1; }

private:
    ZIndexMeasurement& mMeasurement;
};
