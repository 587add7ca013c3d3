#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZUserDataSetAlias.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IUserEnteredDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"

#include <QUuid>
#include <QVector>

#include <cstdint>
#include <vector>

namespace ZData {
class IDataRead;
class ZDataChangedEventArgs;
} // namespace ZData

// Values typed into tables, read from text files or written by tools, not recorded by a sensor:
// numbered data sets of texts or numbers. With the automatic data type it reports itself as holding
// texts as soon as one row does not read as a number, and numbers otherwise, and its fixed decimals
// follow the values. Its data sets may follow the runs of the experiment; those the user adds then are
// reached through alias ids. The repository creates, saves and owns it. Main thread only.
class ZUserEnteredDataMeasurement : public ZDataMeasurementFace<ZData::IUserEnteredDataMeasurement>
{
public:
    static constexpr int32_t SourceType = 1001;
    static constexpr int32_t UserEnteredDataGroup = 2;
    static constexpr int32_t RunDataGroup = 1;
    static constexpr int32_t NumberType = 1;
    static constexpr int32_t TextType = 2;
    static constexpr int32_t AutomaticType = 3;
    static constexpr int32_t RowIndexIndependent = 2;
    // Reasons of RemoveDataSet: the user's deletion, and undoing a monitoring run (which keeps the
    // typed rows in a replacement).
    static constexpr int32_t UserDeletion = 1;
    static constexpr int32_t MonitoringUndone = 3;

    // storageKind: -1 texts, 1 numbers (any other: texts, automatic type). independentType 2 stores row
    // indices, any other value independent numbers.
    ZUserEnteredDataMeasurement(
        const QUuid& euid, int32_t storageKind, int32_t independentType, bool followRuns, bool saved);
    // From a user data type (texts stored); the typed form passes natural type 2.
    enum ByUserDataType { UserTyped };
    ZUserEnteredDataMeasurement(ByUserDataType, const QUuid& euid, int32_t userDataType,
        int32_t independentType, int32_t naturalIndependentType, bool followRuns);
    // Made before loading, which gives it its EUID and settings.
    ZUserEnteredDataMeasurement();
    ~ZUserEnteredDataMeasurement() override;

    // The face's operations.
    void CreateDataSetForRun(QUuid& dataSetId, const QString& name, int32_t runNumber) override;
    void CreateDataSet(QUuid& dataSetId, const QString& name) override;
    using ZDataMeasurement::CreateDataSet;
    // Also the repository's run deletion and its undo: ids of data sets, runs or aliases.
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    void SetUserDataType(int32_t type) override;
    void SetDataSetsTrackRuns(bool track) override;
    void SetDataSetCreationFollowsRuns(bool follow) override { mCreationFollowsRuns = follow; }
    void SetDataSetDeletionFollowsRuns(bool follow) override { mDeletionFollowsRuns = follow; }
    void SetNewDataSetCopiesPriorDataSet(bool copy) override { mNewDataSetCopiesPrior = copy; }
    bool GetDataSetCreationFollowsRuns() const override { return mCreationFollowsRuns; }
    bool GetDataSetDeletionFollowsRuns() const override { return mDeletionFollowsRuns; }
    bool GetNewDataSetCopiesPriorDataSet() const override { return mNewDataSetCopiesPrior; }

    int32_t GetUserDataType() const { return mUserDataType; }
    // 0 undetermined, 1 numbers, 2 texts.
    int32_t GetValueKind() const;
    int32_t GetNextDataSetNumber() const { return mNextDataSetNumber; }
    bool TracksRuns() const { return mCreationFollowsRuns; }
    bool GetAutoDetectNumberFormat() const { return mAutoDetectNumberFormat; }
    // The data set an alias stands for; null when no live alias has that id.
    QUuid ResolveAlias(const QUuid& aliasId) const;
    const std::vector<ZUserDataSetAlias>& GetAliases() const { return mAliases; }
    // The text row the automatic kind found; null and -1 when none.
    // Whether a row's text reads as a number (an empty text counts as none): true with the decimals it
    // asks the column to show, false for a text. The one check of every row's text.
    static bool ReadNumberText(QStringView text, int& decimals);
    // The rows next appended to that data set were read by an import already: the first of them that is
    // not a number (its row in the data set, -1 for none) and the most decimals of their numbers, as
    // ReadNumberText gave them; taken in place of reading the rows again.
    void ExpectCheckedRows(const QUuid& dataSetId, int32_t firstText, int decimals);
    QUuid GetTextDataSetId() const { return mTextDataSetId; }
    int32_t GetTextRowIndex() const { return mTextRowIndex; }
    // Behind both deletions; reason 1 for the user's, 3 when a monitoring run is undone.
    void RemoveDataSet(const QUuid& dataSetId, bool keepForUndo, int32_t reason);
    using ZDataMeasurement::RemoveDataSet;

    // Whether saving leaves the data sets out; only tools' measurements store it.
    virtual bool IsDataSetSavingSuppressed() const { return false; }
    virtual void SetDataSetSavingSuppressed(bool) { }

    // Repository hooks after loading: runs for the data sets the manager lacks, and aliases for data
    // sets of runs that no sensor recorded.
    void EnsureRunParameters();
    void RebuildAliases(const QVector<int32_t>& recordedRuns);
    // The pattern ("%1" the number) that names runs user data sets add.
    static void SetDefaultRunNamePattern(const QString& pattern);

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
    // A format the user sets ends the automatic decimals.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

    // Data-measurement answers of the kind; lookups by id resolve aliases first.
    int32_t GetValueStorageKind(int32_t) const override { return mStorageKind; }
    int32_t GetIndependentVariableType() const override { return mIndependentType; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return mNaturalIndependentType; }
    ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId) override;
    ZData::IDataRead* GetDataRead(const QUuid& dataSetId) override;
    ZDataSet* GetDataSet(const QUuid& dataSetId) override;
    ZDataAdapter* CreateDataSetAdapter(const QUuid& dataSetId) override;
    ZDataSet* LookupDataSet(const QUuid& dataSetId) override;
    ZDataSet* GetDeletedDataSet(const QUuid& dataSetId) override;
    // A run starts or resumes: its data set (made when missing) becomes the current one.
    int32_t StartCollection(const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode,
        double startOffset, bool startIsTimed, double stopTime, bool flag) override;
    void StartCollectionShort(
        const QUuid& runId, int32_t dataGroup, int32_t dataGroupNumber, int32_t mode) override;
    void StopCollection(double endTime) override;

protected:
    // Every data set of the class is made here: "%1" in the name becomes the number; with runs
    // followed a null id takes the run's (the run is added when missing). A source id names a data set
    // to copy. Null when no storage could be made.
    ZDataSet* MakeDataSet(
        int32_t dataGroup, int32_t number, const QString& name, const QUuid& sourceId, QUuid& dataSetId);
    ZDataSet* MakeAliasedDataSet(
        int32_t dataGroup, int32_t number, const QString& name, const QUuid& sourceId, QUuid& dataSetId);
    void SetStorageKind(int32_t kind) { mStorageKind = kind; }

private:
    void StartRun(const QUuid& runId, int32_t dataGroup, int32_t number);
    void Watch(ZDataSet* dataSet, bool on);
    void WatchAll(bool on);
    QUuid Resolved(const QUuid& id) const;
    // The first row from first to last whose text does not read as a number; -1 when none. Decimals
    // grows to the most decimal places of the other rows.
    static int32_t FindNonNumericRow(ZDataSet& dataSet, int32_t first, int32_t last, int& decimals);
    // The first text row of any data set with rows but the excluded one; scanned tells whether any was.
    int32_t FindNonNumericRowInOtherDataSets(
        const QUuid& excluded, QUuid& dataSetId, bool& scanned, int& decimals);
    void OnDataSetDataChanged(ZData::IDataRead& sender, ZData::ZDataChangedEventArgs& args);
    // Keeps the text row on its row when rows are inserted or deleted before it.
    void ShiftTextRow(const ZDataSet& dataSet, const ZData::ZDataChangedEventArgs& args);
    void FollowDecimals(int decimals);
    void SetFixedDecimalsQuietly(int decimals, bool announce);
    void RaiseDataTypeChanged(int32_t previous, int32_t next);
    // Separator detection and conversion of a loaded file; answers the largest decimals.
    void ScanLoadedRows(bool takenAsNumbers, QString savedSeparator);
    static void ConvertSeparator(
        ZDataSet& dataSet, QVector<QString>& texts, const QString& from, const QString& to, int& decimals);
    void RecomputeNextNumber();

    int32_t mStorageKind = -1;
    int32_t mUserDataType = AutomaticType;
    int32_t mNextDataSetNumber = 1;
    int32_t mIndependentType = RowIndexIndependent;
    int32_t mNaturalIndependentType = RowIndexIndependent;
    QUuid mTextDataSetId;
    int32_t mTextRowIndex = -1;
    // What an import told of the rows it appends next (ExpectCheckedRows).
    struct CheckedRows
    {
        QUuid mDataSetId;
        int32_t mFirstText = -1;
        int mDecimals = 0;
    };
    CheckedRows mCheckedRows;
    bool mAutoDetectNumberFormat = true;
    int32_t mEvaluatedKind = 0;
    bool mCreationFollowsRuns = false;
    bool mDeletionFollowsRuns = false;
    bool mNewDataSetCopiesPrior = false;
    std::vector<ZUserDataSetAlias> mAliases;
};
