#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZIndependentMeasurementFace.h"

#include <QMap>
#include <QString>
#include <QUuid>

#include <cstdint>

// The independent variable of recorded runs: for every run the time of each sample, or in its
// date-and-time kind the date and time. The repository keeps one master of each kind, which follows
// every measurement it registers; data bundles get followers tied to the master of their kind, which
// relay the master's name, unit, format and display notices as their own. Each keeps a preview data
// set (run -2) beside the run data sets; the masters give the run parameters the preview row. A master
// saves the symbols of its run data sets and gives them back to the data sets it makes after loading.
// Main thread only.
class ZTimeMeasurement : public ZIndependentMeasurementFace
{
public:
    static constexpr int32_t SourceType = 1002;
    // The run number of the preview row, -2 held as an unsigned 32-bit number.
    static constexpr uint32_t PreviewRunNumber = 4294967294u;
    static constexpr int32_t PreviewDataGroupNumber = -2;
    static constexpr int32_t TimeUnit = 256;

    // The name of the preview row: a placeholder until start-up gives its localised text.
    static QString& PreviewRunNameText();

    // A master of its kind.
    ZTimeMeasurement(const QUuid& euid, bool isDateTime);
    // A follower of the master of its kind, for a bundle.
    ZTimeMeasurement(const QUuid& euid, bool isDateTime, ZTimeMeasurement* master, ZDataBundle* bundle);
    ~ZTimeMeasurement() override;

    bool IsDateTime() const { return mIsDateTime; }
    // How its values are shown: elapsed time, or absolute date and time when the number format
    // shows dates.
    enum TimeFormat : int32_t { ElapsedTimeFormat = 1, DateAndTimeFormat = 2 };
    int32_t GetTimeFormat() const;
    // A follower without its own association follows its master.
    void AttachToMasterIfUnassociated();
    const QMap<int32_t, ZDataSymbol>& GetSavedDataSetSymbols() const { return mSavedDataSetSymbols; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 1; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override;
    void InitDefaults() override;
    // The unit text and the generic type of a time measurement stay as they are.
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    // Raises NumberFormatterChanged whether or not the format changed.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind.
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return 1; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return 2; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return 2; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    bool GetMeasurementFlag() const override { return false; }
    double GetDataSetInterval(const QUuid&) const override { return 0.0; }
    double GetAccuracy() const override { return GetDefaultAccuracy(); }
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override;
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void CreateDataParameterDataSet(int32_t, int32_t, QUuid&) override { }
    // Interval storages become stored values, so that samples can follow at any time.
    void ResumeCollection(const QUuid& runId, int32_t mode) override;
    // The preview data set is never announced.
    void RaiseDataSetAdded(ZData::ZDataSetAddedEventArgs& args) override;

    void OnAssociationAdded(ZDataAssociation& association) override;
    void OnAssociationRemoved(ZDataAssociation& association, bool destroying) override;
    void OnDataSetCreated(ZDataSet* dataSet, int32_t dataGroupNumber) override;

protected:
    void OnReferenceDeleting() override { DetachFromMaster(); }

private:
    void InitTimeMeasurement();
    void ApplyNamesOfKind();
    void DetachFromMaster();
    void OnMasterNameChanged(ZData::IDataSource& sender, ZData::ZNameChangedEventArgs& args);
    void OnMasterUnitChanged(ZData::IDataSource& sender, ZData::ZUnitChangedEventArgs& args);
    void OnMasterNumberFormatterChanged(
        ZData::IDataSource& sender, ZData::ZNumberFormatterChangedEventArgs& args);
    void OnMasterNamingConventionChanged(ZData::IDataSource& sender, ZData::ZNamingConventionEventArgs& args);
    void OnMasterShowUnitsChanged(ZData::IDataSource& sender, ZData::ZMeasurementShowUnitsArgs& args);

    bool mIsDateTime;
    // The master whose notices this follower relays; cleared when it goes.
    ZTimeMeasurement* mMaster = nullptr;
    QMap<int32_t, ZDataSymbol> mSavedDataSetSymbols;
};
