#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZAnalysisBundleRaising.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"

#include <memory>

class ZInnerBundleRelay;
class ZNearestDataPoint;

// The bundle behind an FFT display: it owns a two-column bundle of a time series (time and one
// measurement, made through the repository), hands it the input, source and selection operations, and
// keeps in two columns of its own the amplitude spectrum of the newest samples (column 0 the lower edge
// (k - 0.5) Δf of bin k = 1 .. N/2 - 2, column 1 its amplitude 2|F_k|/N). The working array of the
// transform is made once at construction. Built and deleted by the repository; main thread only (the
// columns guard their rows for the nearest-point worker with their own locks).
class ZDataBundleFFT : public ZAnalysisBundleRaising<ZData::IDataBundleFFT>, public ZData::IDataBundleOwner
{
public:
    static constexpr unsigned MinimumSampleSize = 16;
    static constexpr unsigned LargestSampleSize = 8192;
    static constexpr unsigned DefaultSampleSize = 512;
    static constexpr unsigned WorkBufferSize = 2 * LargestSampleSize;
    static constexpr double TargetBinCount = 220.0;
    enum FrequencyUnit : int32_t { Hertz = 7936, KiloHertz = 7937, MegaHertz = 7938, GigaHertz = 7939 };
    static constexpr int32_t FrequencySourceType = 1008;
    static const char* const PropertiesElement;

    explicit ZDataBundleFFT(ZData::IDataBundleOwner* owner);
    ~ZDataBundleFFT() override;

    // Owner of the time-series bundle.
    QString GetOwnerName() const override { return QStringLiteral("ZDataBundleFFT"); }
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return true; }

    // The spectrum.
    void SetNormalization(bool normalize) override;
    void IncreaseSampleSize() override;
    void DecreaseSampleSize() override;
    unsigned GetIdealSampleRequired() override { return mFFTIdealSampleRequired; }
    bool GetNormalization() override { return mNormalization; }
    unsigned GetLastBuffPos() override { return mFFTLastBuffPos; }
    void SetXAxisRange(double minimum, double maximum, ZDataValue samplingFrequency, bool force) override;
    unsigned GetBuffPosSize() override { return mFFTBuffPosSize; }
    bool IsWaitingForFullWindow() override { return mWaitingForFullWindow; }
    unsigned GetCurrentSampleRequired() override { return mFFTCurrentSampleRequired; }
    void CycleUpdateMode() override;
    bool GetSpareFlag() override { return mSpareFlag; }
    int GetUpdateMode() override { return mUpdateMode; }
    void RestartAccumulation() override;
    void Recompute() override;
    int GetDataAtFrequency(double frequency, ZDataValue& x, ZDataValue& y) override;
    void SetMaximumSampleSize(unsigned maximum) override;
    bool SetIdealSampleRequired(unsigned size) override;
    ZData::IDataBundle2D* GetTimeSeriesBundle() override { return mTimeSeriesBundle; }
    unsigned GetMaximumSampleSize() const { return mFFTMaximumSampleSize; }
    double GetSamplingFrequency() const { return mSamplingFrequency; }
    double GetPeakAmplitude() const { return mPeakAmplitude; }
    bool HasWorkBuffer() const { return !mBufferAllocationFailed; }

    // The two-column face over the spectrum.
    int GetNumberOfValidRows() override;
    int GetDataAtIndex2D(int row, QVariant& x, QVariant& y) override;
    int GetRawDataAtIndex2D(int row, ZDataValue& x, ZDataValue& y) override;
    int GetRawDataRange2D(int first, int& count, QVector<ZDataValue>& x, QVector<ZDataValue>& y) override;
    int GetLastRawData2D(ZDataValue& x, ZDataValue& y) override;
    double GetXSpacing() override { return mBinWidth / mFrequencyScale; }
    int CreateSnapshot(QUuid& snapshotId, int parameter, const QString& labelPattern) override;
    void FindNearestPoint(double x, double y, double third, double scaleRatio, bool flag) override;
    void CancelFindNearestPoint() override;
    void MakeSelectAllSelections(ZSelection& x, ZSelection& y) override;
    void MakeValueSelections(int columnA, const ZDataValue& lowA, const ZDataValue& highA, ZSelection& x,
        int columnB, const ZDataValue& lowB, const ZDataValue& highB, ZSelection& y) override;
    void SetSelections(
        int columnA, const ZSelection& x, int columnB, const ZSelection& y, bool force) override;
    void RemoveSelections(const QUuid& xId, const QUuid& yId) override;
    void RemoveSelection(const ZSelection& selection) override;

    // Own behaviour of the bundle face.
    int GetBundleKind() override { return FFTKind; }
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    void SetInput(int input, const ZDataToken& token) override;
    int GetNumberOfRows() override;
    QString GetInputUnitName(int) override { return QString(); }
    int GetInputStatisticsRange(int input, ZDataValue& minimum, ZDataValue& maximum, bool& pending) override;
    ZStatisticsRecord GetInputStatistics(int input) override;
    int SetInputUnit(int input, int unit) override;
    int GetInputUnit(int input) override;
    int GetInputDataSourceType(int input) override;
    bool HasInputSelectedData(int input) override;

    // Handed to the time-series bundle.
    int GetAlignmentMode() override;
    void SetAlignmentMode(int mode) override;
    bool IsAnyInputCollecting() override;
    bool IsAnyInputInReplay() override;
    void ClearInput(int input) override;
    bool SetInputAdapter(int input, const ZAdapterSetting& setting) override;
    void SetInputDataSource(int input, const QUuid& sourceId) override;
    void SetInputDataSet(int input, const QUuid& dataSetId) override;
    void UnlockInput(int input) override;
    void LockInput(int input) override;
    bool IsInputTracking(int input) override;
    void SetInputTrackingMode(int input, int mode) override;
    int GetInputTrackingMode(int input) override;
    void SetAllInputTrackingMode(int mode) override;
    int GetAllInputTrackingMode() override;
    bool HasInputDataSource(int input) override;
    bool IsInputConnected(int input) override;
    ZDataToken GetInputGenericToken(int input, bool resolve) override;
    ZDataToken GetInputToken(int input) override;
    ZData::ISensorMeasurement* GetInputSensorMeasurement(int input) override;
    ZData::IDataMeasurement* GetInputMeasurement(int input) override;
    ZData::IDataSource* GetInputDataSource(int input) override;
    ZData::IDataRead* GetInputDataRead(int input) override;
    void SetSelectionSetId(const QUuid& setId) override;
    ZSelection SelectAll(int input) override;
    ZSelection SelectValueRange(int input, const ZDataValue& from, const ZDataValue& to) override;
    ZSelection SelectIndexRange(int input, int first, int last) override;
    void UpdateSelection(int input, const ZSelection& selection, int flags) override;
    void DeleteSelection(const QUuid& selectionId) override;
    bool HasSelection() override;
    int GetInputSelectedRangeCount(int input) override;
    QVector<QPair<int, int>> GetInputSelectedRanges(int input) override;
    bool IsIndexSelected(int index, int input) override;
    QUuid GetSelectionSetId() override;
    void SetBurstMode(int mode) override;
    int GetBurstMode() override;
    // Handed to the time-series bundle, the base's own answer without one.
    int SetAllInputLocked(bool locked) override;
    void SetInputNumberFormatter(int input, const ZNumberFormatter& formatter) override;
    ZNumberFormatter GetInputNumberFormatter(int input) override;
    ZNumberFormatter GetInputSourceNumberFormatter(int input) override;
    void ResetInputNumberFormatter(int input) override;
    bool IsInputUsingDefaultNumberFormat(int input) override;

private:
    void OnTimeSeriesDataChanged(ZData::IDataBundle& sender, ZData::ZBundleDataChangedEventArgs& args);
    void OnTimeSeriesSelection(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnTimeSeriesSelectionUpdated(ZData::IDataBundle& sender, ZData::ZSelectionUpdatedEventArgs& args);
    void OnTimeSeriesSelectionDeactivated(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnTimeSeriesSelectionRemoved(ZData::IDataBundle& sender, ZData::ZSelectionEventArgs& args);
    void OnNearestPointAnswer(ZData::IDataBundle& bundle, ZData::ZFindNearestPointEventArgs& args);
    void SubscribeToTimeSeries();
    void SubscribeToTimeSeriesSelections();
    void UnsubscribeFromTimeSeries();
    bool IsFromTimeSeries(ZData::IDataBundle& sender);

    // Positions 1 .. N of the working array from the newest window of the time series; false, nothing
    // changed, when it cannot be read or its sampling interval is not a positive finite number.
    bool GatherWindow();
    void GatherSelectedSamples();
    // The sampling interval of the time series' rows L - 2 and L - 1 taken as fs and Δf.
    bool TakeSamplingInterval(double dt);
    void TransformAndStore();
    void StoreSpectrum();
    void RecomputeFromSelection();
    // The newest sample size from the visible range; a target that is no finite number leaves N.
    double TargetSampleSize(double samplingFrequency, double span) const;
    void SetNewSampleSize(unsigned size);
    void ClearSpectrum();
    void CommitSpectrumRows();
    ZDataInput* FrequencyInput() const { return mFrequencyInput; }

    ZDataInput* mFrequencyInput = nullptr;
    ZDataInput* mAmplitudeInput = nullptr;
    int32_t mIndependentAxisUnitType = Hertz;
    std::unique_ptr<double[]> mWorkBuffer;
    double mTargetBinCount = TargetBinCount;
    double mPeakAmplitude = 0.0;
    double mAmplitudeMinimum = 0.0;
    double mSamplingFrequency = 10.0;
    unsigned mFFTMinimumSampleSize = MinimumSampleSize;
    unsigned mFFTMaximumSampleSize = LargestSampleSize;
    unsigned mFFTIdealSampleRequired = DefaultSampleSize;
    unsigned mFFTCurrentSampleRequired = MinimumSampleSize;
    unsigned mFFTBuffPosSize = 0;
    unsigned mFFTLastBuffPos = 0;
    bool mWaitingForFullWindow = true;
    bool mParametersChanged = false;
    QList<ZPhysicalQuantity> mFrequencyStatistics;
    QList<ZPhysicalQuantity> mAmplitudeStatistics;
    QList<ZPhysicalQuantity> mNormalizedAmplitudeStatistics;
    std::unique_ptr<ZNearestDataPoint> mNearestPointFinder;
    bool mBufferAllocationFailed = false;
    bool mSelectionActive = false;
    double mBinWidth = 0.0;
    bool mNormalization = false;
    bool mSpareFlag = false;
    int mUpdateMode = 3;
    double mMinimumXAxis = 0.0;
    double mMaximumXAxis = 100.0;
    double mFrequencyScale = 1.0;
    ZData::IDataBundle2D* mTimeSeriesBundle = nullptr;
    // Raises the time series' input events again as the bundle's own.
    std::unique_ptr<ZInnerBundleRelay> mRelay;
};
