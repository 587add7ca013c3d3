#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IMeasurementDataTransport.h"

#include <QUuid>

#include <cstdint>
#include <cstdlib>
#include <memory>

class ZDataSet;

// One block of a data set's rows as Base64 text of the stored records (16 characters a value, the
// independent block first when it travels). Made from a data set, or from a received text that
// WriteToDataSet writes back after checking its shape. Main thread only.
class ZMeasurementDataTransport final : public ZData::IMeasurementDataTransport
{
public:
    static constexpr int32_t DependentOnly = 1;
    static constexpr int32_t WithIndependent = 2;
    static constexpr int64_t CharactersPerValue = 16;

    // A received block; the text is not owned.
    ZMeasurementDataTransport(int32_t kind, const QUuid& measurementId, const QUuid& dataSetId,
        int32_t startIndex, int32_t count, const char* importText, double firstIndependentValue);
    // A block exported from a data set; limit above 0 exports in window mode.
    ZMeasurementDataTransport(const QUuid& measurementId, const QUuid& dataSetId, int32_t startIndex,
        int32_t limit, int32_t count, int32_t kind);
    ~ZMeasurementDataTransport();
    ZMeasurementDataTransport(const ZMeasurementDataTransport&) = delete;
    ZMeasurementDataTransport& operator=(const ZMeasurementDataTransport&) = delete;

    int32_t GetKind() const override { return mKind; }
    ZData::IDataSource* GetMeasurement() const override;
    int32_t GetStartIndex() const override { return mStartIndex; }
    int32_t GetCount() const override { return mCount; }
    double GetFirstIndependentValue() const override { return mFirstIndependentValue; }
    const char* GetExportedText() const override;
    uint32_t WriteToDataSet() override;

    // The characters a block of that kind and row count takes.
    static int64_t BlockLength(int32_t kind, int64_t count);

private:
    ZDataSet* FindDataSet() const;
    void Export();
    void ReadFirstIndependentValue();

    int32_t mKind = DependentOnly;
    QUuid mMeasurementId;
    QUuid mDataSetId;
    int32_t mStartIndex = 0;
    int32_t mLimit = 0;
    int32_t mCount = 0;
    double mFirstIndependentValue = 0.0;
    std::unique_ptr<char, decltype(&std::free)> mExportedText { nullptr, &std::free };
    const char* mImportText = nullptr;
};
