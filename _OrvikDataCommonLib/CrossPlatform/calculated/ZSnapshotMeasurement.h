#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ISnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QString>
#include <QUuid>

#include <cstdint>

namespace ZData {
class ZNameChangedEventArgs;
}

// The snapshots an FFT or histogram display took of one measured quantity (its base source): each
// snapshot adds one data set, filled once by the bundle that took it. It finds its base through the
// repository by EUID and mirrors the base's channel-ID decoration of names. Its data group follows the
// snapshot type, also after loading. The repository owns it. Main thread only.
class ZSnapshotMeasurement : public ZDataMeasurementFace<ZData::ISnapshotMeasurement>
{
public:
    static constexpr int32_t SourceType = 1010;
    static constexpr int32_t DataGroupHistogramSnapshot = 11;
    static constexpr int32_t NaturalIndependentSource = 5;

    // Made by a snapshot; follows the base source at once.
    ZSnapshotMeasurement(
        const QUuid& euid, int32_t genericType, const QUuid& baseSourceId, int32_t snapshotType);
    // Made before loading, which gives it its EUID, base and type.
    ZSnapshotMeasurement();
    ~ZSnapshotMeasurement() override;

    // The data group of a snapshot type: 11 histogram, 8 FFT, none for any other.
    static int32_t DataGroupOfType(int32_t snapshotType);

    const QUuid& GetBaseSourceId() const { return mBaseSourceId; }
    const QUuid& GetNaturalIndependentSourceId() const { return mNaturalIndependentSourceId; }
    // A type other than 5 forgets the natural source.
    void SetNaturalIndependentVariableType(int32_t type);
    // Type 5: the measurement of that EUID.
    void SetNaturalIndependentSource(const QUuid& sourceId);

    // Snapshot face.
    void CreateSnapshotDataSet(const QString& name, QUuid& dataSetId, int32_t number) override;
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    int32_t GetSnapshotType() const override { return mSnapshotType; }
    // The bundle that took the snapshot writes it through this; none for another id.
    ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId) override;

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return 1; }
    bool IsDataEditable() const override { return true; }
    QString GetMeasurementName() const override { return GetLongName(); }
    QString GetDisplayLongName() const override;
    QString GetDisplayShortName() const override;
    QString GetDisplaySymbolName() const override;
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override;
    QString GetChannelIDName() const override { return mChannelIdName; }
    bool GetShowChannelIDName() const override { return mShowChannelIdName; }
    bool GetShowChannelIDInSymbol() const { return mShowChannelIdInSymbol; }
    void SetShowChannelIDName(bool show) override;
    // The symbol decoration only follows the base source.
    void SetShowChannelIDInSymbol(bool) { }
    void InitDefaults() override { }
    void SetCustomUnitString(const QString&, int32_t) override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    bool CanUseCustomUnit() const override { return false; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return false; }
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return mIndependentVariableType; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return mNaturalIndependentType; }
    double GetResolution() const override { return 1e-8; }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Snapshot data sets come only from CreateSnapshotDataSet and never receive recorded samples.
    int32_t StartCollection(const QUuid&, int32_t, int32_t, int32_t, double, bool, double, bool) override
    {
        return 0;
    }
    void StartCollectionShort(const QUuid&, int32_t, int32_t, int32_t) override { }
    void ResumeCollection(const QUuid&, int32_t) override { }
    void StopCollection(double) override { }
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }

private:
    ZData::IDataSource* FindBase() const;
    void FollowBase();
    void OnBaseDisplayTextChanged(ZData::IDataSource& base);
    void OnBaseNameChanged(ZData::IDataSource& base, ZData::ZNameChangedEventArgs& args);

    int32_t mIndependentVariableType = 0;
    int32_t mNaturalIndependentType = 0;
    int32_t mValueStorageKind = 0;
    QUuid mNaturalIndependentSourceId;
    QUuid mBaseSourceId;
    int32_t mSnapshotType = 0;
    QString mChannelIdName;
    bool mShowChannelIdName = false;
    bool mShowChannelIdInSymbol = false;
};
