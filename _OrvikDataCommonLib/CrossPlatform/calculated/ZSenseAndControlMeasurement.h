#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserEnteredDataMeasurement.h"

// User data whose rows the block-coding programs write rather than the user: data sets follow the runs
// from the start and new run data sets start empty; shown with 2 fixed decimals. Saving may leave its
// data sets out (not itself saved). Main thread only.
class ZSenseAndControlMeasurement : public ZUserEnteredDataMeasurement
{
public:
    static constexpr int32_t SourceType = 1013;

    // userDataType 1 numbers (stored as numbers), 2 texts, 3 automatic.
    ZSenseAndControlMeasurement(
        const QUuid& euid, int32_t userDataType, int32_t independentType, int32_t naturalIndependentType);
    // Made before loading.
    ZSenseAndControlMeasurement();

    int32_t GetDataSourceType() const override { return SourceType; }
    bool IsDataEditable() const override { return false; }
    bool SavesDataSets() const override { return !mSaveDataSetsSuppressed; }
    bool IsDataSetSavingSuppressed() const override { return mSaveDataSetsSuppressed; }
    void SetDataSetSavingSuppressed(bool suppressed) override { mSaveDataSetsSuppressed = suppressed; }

private:
    bool mSaveDataSetsSuppressed = false;
};
