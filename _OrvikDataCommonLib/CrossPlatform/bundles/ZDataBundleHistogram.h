#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAnalysisBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleHistogram.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ZInnerBundleRelay;
class ZNearestDataPointHistogram;

namespace ZData {
class IDataBundle1D;
}

// The bundle behind a histogram display: it owns a one-column bundle of the measured values (made
// through the repository), counts them into bins of one width aligned to zero (every edge an odd
// multiple of half the width) and offers the bins as two columns: column 0 the lower edge of each bin,
// column 1 its count. Every change of the values rebins all of them. Built and deleted by the
// repository; main thread, except the four bar reads of the nearest-bar worker: the binning builds the
// new bins aside and swaps them in under mBinLock, which those reads take as well.
class ZDataBundleHistogram : public ZAnalysisBundleRaising<ZData::IDataBundleHistogram>,
                             public ZData::IDataBundleOwner
{
public:
    // More bins than this are refused, as a width too small for the range would ask.
    static constexpr double MaximumBinCount = 100000.0;
    static constexpr double DefaultBinWidth = 1.0;
    static const char* const PropertiesElement;

    explicit ZDataBundleHistogram(ZData::IDataBundleOwner* owner);
    ~ZDataBundleHistogram() override;

    // Owner of the inner bundle; the name is the one saved files and logs have always carried.
    QString GetOwnerName() const override { return QStringLiteral("ZDataBundleHistorgram"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // The histogram operations.
    double GetBinWidth() override;
    // Only a finite width above 0 is taken.
    void SetBinWidth(double width) override;
    int GetBinMode() override;
    void SetBinMode(int mode) override;
    void SetStackOffsets(QVector<ZDataValue> offsets) override;
    int GetBinCountAtIndex(int index, ZDataValue& x, ZDataValue& count) override;
    void SetSideBySidePosition(int seriesCount, int seriesIndex) override;
    void ClearStackOffsets() override;
    void Reserved() override { }
    void SetMinimumBinValue(double value) override;
    void SetMaximumBinValue(double value) override;
    double GetTopBinEdge() override { return mTopBinEdge; }
    double GetMaximumBinValue() override { return mMaximumBinValue; }
    double GetMinimumBinValue() override;
    double GetDataMaximum() override { return mDataMaximum; }
    double GetDataMinimum() override { return mDataMinimum; }
    void SetDoNotBinData(bool on) override { mDoNotBinData = on; }
    bool GetDoNotBinData() override { return mDoNotBinData; }
    void SetStackTotalCount(double total) override;
    double GetStackTotalCount() override { return mStackTotalCount; }
    bool HasDataLowestEdge() override { return mHasDataLowestEdge; }
    double GetDataLowestEdge() override { return mDataLowestEdge; }
    bool HasMaximumBinValue() override { return mHasMaximumBinValue; }
    void UpdateBins() override;
    bool IsTopOfStack() override;
    void SetTopOfStack(bool on) override;
    int GetBarPoints(
        int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y, bool& atTop) override;
    int GetStackedTops(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override;
    void SetNormalization(bool on) override;
    bool GetNormalization() override;
    // The statistics of the last binning (count, mean, deviation, modes in the record's values).
    ZStatisticsRecord GetStatistics() const { return mStatistics; }
    uint32_t GetNumberOfBins() const { return mNumberOfBins; }

    // The two-column face over the bins.
    int GetNumberOfValidRows() override { return int(mNumberOfBins); }
    int GetDataAtIndex2D(int row, QVariant& x, QVariant& y) override;
    int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) override;
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override;
    int GetLastRawData2D(ZDataValue& x, ZDataValue& y) override;
    double GetXSpacing() override { return 0.0; }
    int CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern) override;
    void FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag) override;
    void CancelFindNearestPoint() override;
    void MakeSelectAllSelections(ZSelection&, ZSelection&) override { }
    void MakeValueSelections(int, const ZDataValue&, const ZDataValue&, ZSelection&, int, const ZDataValue&,
        const ZDataValue&, ZSelection&) override
    {
    }
    void SetSelections(int, const ZSelection&, int, const ZSelection&, bool) override { }
    void RemoveSelections(const QUuid&, const QUuid&) override { }
    void RemoveSelection(const ZSelection&) override { }

    // Own behaviour and fixed answers of the bundle face.
    int GetBundleKind() override { return HistogramKind; }
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SetInput(int input, const ZDataToken& token) override;
    ZStatisticsRecord GetInputStatistics(int input) override;
    int GetNumberOfRows() override { return int(mNumberOfBins); }
    int GetInputNumberOfValues(int) override { return int(mNumberOfBins); }
    int GetAlignmentMode() override { return 0; }
    void SetAlignmentMode(int) override { }
    void SetInputDataSource(int, const QUuid&) override { }
    void UpdateSelection(int, const ZSelection&, int) override { }
    void DeleteSelection(const QUuid&) override { }
    bool IsAnyInputCollecting() override { return false; }
    bool IsAnyInputInReplay() override { return false; }
    int GetInputStatisticsRange(int, ZDataValue&, ZDataValue&, bool&) override { return ZData::NoError; }
    int GetInputSelectedRangeCount(int) override { return 0; }
    QVector<QPair<int, int>> GetInputSelectedRanges(int) override { return {}; }
    bool IsIndexSelected(int, int) override { return true; }
    bool HasInputSelectedData(int) override { return true; }

    // Passed to the inner bundle.
    int SetAllInputLocked(bool locked) override;
    bool IsAllInputTrackingLatest() override;
    void ClearInput(int input) override;
    bool SetInputAdapter(int input, const ZAdapterSetting& setting) override;
    void SetInputDataSet(int input, const QUuid& dataSetId) override;
    bool IsInputTracking(int input) override;
    void SetInputTrackingMode(int input, int mode) override;
    int GetInputTrackingMode(int input) override;
    void SetAllInputTrackingMode(int mode) override;
    int GetAllInputTrackingMode() override;
    QString GetInputUnitName(int input) override;
    void SetSelectionSetId(const QUuid& setId) override;
    ZSelection SelectAll(int input) override;
    ZSelection SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to) override;
    ZSelection SelectIndexRange(int input, int first, int last) override;
    bool HasSelection() override;
    QUuid GetSelectionSetId() override;
    void SetBurstMode(int mode) override;
    int GetBurstMode() override;
    void UnlockInput(int input) override;
    void LockInput(int input) override;
    // Inputs 0 and 1 mean the inner bundle's input 0.
    bool HasInputDataSource(int input) override;
    bool IsInputConnected(int input) override;
    ZDataToken GetInputGenericToken(int input, bool resolve) override;
    ZDataToken GetInputToken(int input) override;
    ZDataToken GetInputSourceToken(int input) override;
    bool IsInputUsingDefaultNumberFormat(int input) override;
    ZData::IDataMeasurement* GetInputMeasurement(int input) override;
    ZData::IDataSource* GetInputDataSource(int input) override;
    // Input 0 means the inner bundle's input 0.
    ZDataToken GetInputDataSourceToken(int input) override;
    // The bin edges are values of the measurement: input 0 carries its names.
    QString GetInputName(int input, int nameKind, int flags) override;
    QString DecorateInputName(int input, const QString& text, int flags) override;
    int SetInputUnit(int input, int unit) override;
    int GetInputUnit(int input) override;
    void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter) override;
    ZNumberFormatter GetInputNumberFormatter(int input) override;
    ZNumberFormatter GetInputSourceNumberFormatter(int input) override;
    void ResetInputNumberFormatter(int input) override;
    ZData::ISensorMeasurement* GetInputSensorMeasurement(int input) override;
    // Input 1 means the inner bundle's input 0.
    ZData::IDataRead* GetInputDataRead(int input) override;
    int GetInputDataSourceType(int input) override;

private:
    // What one binning derives, built aside and swapped in under mBinLock.
    struct Bins
    {
        uint32_t mNumberOfBins = 0;
        std::vector<int32_t> mCounts;
        uint64_t mLargestHeight = 0;
    };

    void BinData();
    // Rebuilds the columns and swaps the new bins in; the caller holds mBinLock.
    void PublishBins(Bins& bins);
    void ComputeStatistics();
    void OnInnerDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& args);
    void OnInnerSourceUnitChanged(ZData::IDataBundle& sender, ZData::ZInputUnitChangedEventArgs& args);
    void OnNearestBarAnswer(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& args);
    ZNearestDataPointHistogram& NearestPointFinder();
    // The height of bin k as the reads report it; the caller holds mBinLock.
    double HeightOf(uint32_t bin, bool stackedMiddle) const;
    double OffsetOf(uint32_t bin, bool& hasOffset) const;
    // A block of bins under mBinLock from their stored edges: the point of each bin as bar makes it.
    int ReadBars(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y,
        const std::function<void(double edge, uint32_t bin, double& x, double& y)>& bar);
    bool IsNormalizedHeight() const { return mNormalization; }

    ZDataInput* mEdgeInput = nullptr;
    ZDataInput* mCountInput = nullptr;
    QList<ZPhysicalQuantity> mCountStatistics;
    std::unique_ptr<ZNearestDataPointHistogram> mNearestPointFinder;
    ZData::IDataBundle1D* mValueBundle = nullptr;
    uint32_t mNumberOfBins = 0;
    double mBinWidth = DefaultBinWidth;
    std::vector<int32_t> mBinCounts;
    QVector<ZDataValue> mStackOffsets;
    int32_t mBinMode = Overlay;
    int32_t mSideBySideCount = 0;
    int32_t mSideBySideIndex = 0;
    double mMinimumBinValue = 0.0;
    double mMaximumBinValue = 0.0;
    bool mHasMinimumBinValue = false;
    double mDataMinimum = 0.0;
    double mDataMaximum = 0.0;
    double mTopBinEdge = 0.0;
    bool mHasDataLowestEdge = false;
    bool mHasMaximumBinValue = false;
    bool mBinningInProgress = false;
    bool mTopOfStack = false;
    ZStatisticsRecord mStatistics;
    bool mNormalization = false;
    bool mDoNotBinData = false;
    double mStackTotalCount = 1.0;
    double mDataLowestEdge = 0.0;
    QVector<ZDataValue> mValues;
    uint64_t mLargestHeight = 0;
    // Guards what the nearest-bar worker reads: bins, columns, mode, offsets and bar geometry.
    mutable std::recursive_mutex mBinLock;
    std::unique_ptr<ZInnerBundleRelay> mRelay;
};
