#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/IModelRangeMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZCommonCalculationHolder.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QUuid>

#include <cstdint>

class IDataStorage;
class ZExpressionChangedEventArgs;

// The independent variable of a model formula: one data set, tied to no run, of evenly spaced values
// from a begin to an end value, which the bound expression states. Both storages are computed, so a
// range costs a few numbers; ranges a graph or table could not walk (not finite, no usable increment,
// more than MaximumPoints points) are refused with a log line and the previous range stays. The
// repository owns it. Main thread only.
class ZModelRangeMeasurement
    : public ZCommonCalculationHolder<ZDataMeasurementFace<ZData::IModelRangeMeasurement>>
{
public:
    static constexpr int32_t SourceType = 1005;
    static constexpr int32_t NaturalIndependentGroup = 7;
    static constexpr double MaximumPoints = 1e6;

    explicit ZModelRangeMeasurement(const QUuid& euid);
    // Made before loading, which gives it its EUID.
    ZModelRangeMeasurement();
    // Deletes its data set unannounced and lets go of its expression; the deletion of the source itself
    // is announced.
    ~ZModelRangeMeasurement() override;

    static void SetRangeDataSetName(const QString& name);
    static QString GetRangeDataSetName();

    const QUuid& GetRangeDataSetId() const { return mRangeDataSetId; }
    bool IsSteppedByIncrement() const { return mStepByIncrement; }

    // Expression holder. The expression is not owned; both flags are ignored.
    void SetExpression(ZCalculationSupport::ICalculationExpression* expression, bool, bool) override;
    void RaiseCalculationSourceChanged() override;

    // Range.
    void SetRangeBySteps(double begin, double end, uint32_t steps) override;
    void SetRangeByIncrement(double begin, double end, double increment) override;
    void SetRangeBounds(double begin, double end) override;
    // Without a bound expression, or one that states no range, the data set keeps its values.
    void UpdateRangeFromExpression() override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return true; }
    bool CanChangeBaseUnit() const override { return true; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return true; }
    // Not valid while the bound expression asks for bounds alone.
    bool IsValid() const override;
    bool IsPlainQueryB() const override { return false; }
    double GetResolution() const override { return 1e-8; }
    // Copied and announced when it differs, as for any data source.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return IndexIndependent; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return IndexIndependent; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return IndexIndependent; }
    bool IsFixedInterval() const override { return true; }
    double GetFixedInterval() const override { return 1.0; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    void InitDefaults() override { }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Runs of the experiment give it no data set; a deletion is never kept for undo.
    int32_t StartCollection(const QUuid&, int32_t, int32_t, int32_t, double, bool, double, bool) override
    {
        return 0;
    }
    void StartCollectionShort(const QUuid&, int32_t, int32_t, int32_t) override { }
    void ResumeCollection(const QUuid&, int32_t) override { }
    void StopCollection(double) override { }
    void CreateNumberedDataSet(QUuid& dataSetId, const QString&, int32_t, int32_t) override
    {
        dataSetId = QUuid();
    }
    void CreateCrossRunDataSets() override { }
    void DeleteDataSet(const QUuid& dataSetId, bool) override;

private:
    static constexpr int32_t IndexIndependent = 2;

    // Installs the range as the one data set's values, making the data set the first time.
    void Install(IDataStorage* range);
    // The point count a range would have is counted before its storage is made; false, logged, when
    // it is refused.
    static bool AcceptsRange(const char* operation, double begin, double end, double points);
    // A settings change of the expression may switch its range between steps and increment.
    void OnExpressionChanged(
        ZCalculationSupport::ICalculationExpression& expression, ZExpressionChangedEventArgs& args);

    QUuid mRangeDataSetId;
    int32_t mRangeDataSetNumber = 1;
    bool mStepByIncrement = false;
};
