#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QUuid>

#include <cstdint>

namespace ZData {
class IDataRead;
class ZDataChangedEventArgs;
} // namespace ZData

// Values typed into tables or read from text files, not recorded by a sensor: numbered data sets of
// row-indexed values, kept as texts or numbers. With the automatic data type it reports itself as
// holding texts as soon as one row does not read as a number, and numbers otherwise. The repository
// creates, saves and owns it. Main thread only.
class ZUserEnteredDataMeasurement : public ZDataMeasurementFace<ZData::IDataMeasurement>
{
public:
    static constexpr int32_t SourceType = 1001;
    static constexpr int32_t UserEnteredDataGroup = 2;
    static constexpr int32_t RunDataGroup = 1;
    static constexpr int32_t NumberType = 1;
    static constexpr int32_t TextType = 2;
    static constexpr int32_t AutomaticType = 3;
    static constexpr int32_t RowIndexIndependent = 2;

    // storageKind: -1 texts, 1 numbers (any other: texts, automatic type). independentType 2 stores row
    // indices, any other value independent numbers.
    ZUserEnteredDataMeasurement(
        const QUuid& euid, int32_t storageKind, int32_t independentType, bool followRuns, bool saved);
    // Made before loading, which gives it its EUID and settings.
    ZUserEnteredDataMeasurement();
    ~ZUserEnteredDataMeasurement() override;

    // 1 numbers, 2 texts, 3 automatic; 0 and the current type change nothing.
    void SetDataType(int32_t type);
    int32_t GetUserDataType() const { return mUserDataType; }
    // 0 undetermined, 1 numbers, 2 texts.
    int32_t GetValueKind() const;
    // A data set with the next number and the name ("%1" becomes the number); null when no storage
    // could be made.
    ZDataSet* CreateUserDataSet(QUuid& dataSetId, const QString& name);
    int32_t GetNextDataSetNumber() const { return mNextDataSetNumber; }
    bool TracksRuns() const { return mCreationFollowsRuns; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    int32_t GetKindCodeB() const override { return GetValueKind() == TextType ? TextType : NumberType; }
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return true; }
    bool CanChangeBaseUnit() const override { return true; }
    int32_t GetKindState() const override { return mCreationFollowsRuns ? 1 : 0; }
    bool IsCalculated() const override { return false; }
    bool IsDataEditable() const override { return true; }
    int32_t GetDataGroup() const override
    {
        return mCreationFollowsRuns ? RunDataGroup : UserEnteredDataGroup;
    }
    QString GetMeasurementName() const override { return GetLongName(); }
    double GetResolution() const override { return mUserDataType == NumberType ? 1e-8 : 0.0; }
    void InitDefaults() override { }
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind.
    int32_t GetValueStorageKind(int32_t) const override { return mStorageKind; }
    int32_t GetIndependentVariableType() const override { return mIndependentType; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return mNaturalIndependentType; }
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;

private:
    void Watch(ZDataSet* dataSet, bool on);
    void WatchAll(bool on);
    // The first row from first to last whose text does not read as a number; -1 when none.
    static int32_t FindNonNumericRow(ZDataSet& dataSet, int32_t first, int32_t last);
    // The first text row of any data set but the excluded one.
    void FindTextRowElsewhere(const QUuid& excluded);
    void OnDataSetDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);

    int32_t mStorageKind = -1;
    int32_t mUserDataType = AutomaticType;
    int32_t mNextDataSetNumber = 1;
    int32_t mIndependentType = RowIndexIndependent;
    int32_t mNaturalIndependentType = RowIndexIndependent;
    QUuid mTextDataSetId;
    int32_t mTextRowIndex = -1;
    bool mAutoDetectNumberFormat = true;
    int32_t mEvaluatedKind = 0;
    bool mCreationFollowsRuns = false;
    bool mDeletionFollowsRuns = false;
    bool mNewDataSetCopiesPrior = false;
};
