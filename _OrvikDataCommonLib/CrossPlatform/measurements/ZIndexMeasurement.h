/*
 * Lets a column of row numbers be read like any stored measurement, although no row exists in
 * memory. One object acts as the data source, as the info and read faces of its data set, and as
 * the receiver of notices from the data it follows. Associations link it to the followed sources,
 * and the notices that can alter a length run into SyncPresented, which brings the data set
 * already handed out up to the new count. Reads need no such step, since a value follows from its
 * index alone. Many setters are empty because the column's name, type and spacing are fixed.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/association/ZDataAssociationContainer.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataInfo.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"

#include <QList>
#include <QUuid>

#include <memory>
#include <vector>

// Only declared here, like the container below, so this header can hold owning pointers to both
// without their definitions. Code that destroys those pointers needs the full types.
class ZDataAssociation;
class ZIndexDataSetContainer;

// The row numbers 1, 2, 3 ... of the data it follows, stored nowhere: it presents one data set of its
// own, which it answers itself through the data-set faces, computing each value from its index and its
// length from the longest followed data set (1 for a followed constant alone). Asked for its data sets,
// it hands out that one as a data set over computed storage, kept as long as the count while the
// followed data change. The repository keeps one master; a follower made for a bundle shows the
// master's names, looked up afresh on every query. Nothing of it is saved. Main thread only; the
// followed data sets lock their own counts.
class ZIndexMeasurement : public ZDataSourceFace<ZDataSource, ZData::IIndependentMeasurement>,
                          public ZData::IDataInfo,
                          public ZData::IDataRead,
                          public ZDataAssociationContainer
{
public:
    static constexpr int32_t SourceType = 1006;
    // GetDataGroup reports this group, and FindDataSet expects it from callers.
    static constexpr int32_t IndexDataGroup = 7;
    static constexpr int32_t IndexGenericType = 2;
    // The id of the one data set every index measurement presents.
    static const QUuid& IndexDataSetId();

    // The flag is what IsMaster reports; a follower passes false and takes its names from the
    // object GetMaster finds.
    ZIndexMeasurement(const QUuid& euid, bool isMaster);
    // Defined out of line because the unique_ptr members point to types that are incomplete here.
    // An inline or defaulted destructor in this header would fail to compile wherever those types
    // are unknown.
    ~ZIndexMeasurement() override;
    // Copying is ruled out because the object solely owns its associations and presented data set,
    // and hands out its own address as the info and measurement faces.
    ZIndexMeasurement(const ZIndexMeasurement&) = delete;
    ZIndexMeasurement& operator=(const ZIndexMeasurement&) = delete;

    // The repository's master index measurement; null for the master itself and when there is none.
    ZIndexMeasurement* GetMaster() const;
    int CountAssociations() const { return int(mAssociations.size()); }
    // Returns a reference to the member, so it is valid only while this object lives and shows
    // later changes to the list.
    const QList<QUuid>& GetSingleValueSources() const { return mSingleValueSources; }
    // Copies the symbol; raises nothing.
    void SetSymbol(const ZDataSymbol& symbol) override { mDataSymbol = symbol; }
    // The index column's name is fixed.
    void SetName(const QString&) override { }

    // Data-source answers.
    int32_t GetDataSourceType() const override { return SourceType; }
    int32_t GetKindCodeA() const override { return 3; }
    int32_t GetKindCodeB() const override { return 1; }
    int32_t GetDataGroup() const override { return IndexDataGroup; }
    bool CanUseCustomUnit() const override { return true; }
    // Refuses every type, in line with the empty SetGenericType and SetGenericTypeAndUnit below: a
    // caller that skips this question gets no error, just no change.
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    bool IsPlainQueryB() const override { return false; }
    // Neighbouring rows differ by exactly 1, so nothing finer than 1.0 can be told apart.
    double GetResolution() const override { return 1.0; }
    QString GetDisplayLabel(int32_t kind, int32_t flags) const override;
    QString GetGenericTypeName() const override;
    QString GetMeasurementName() const override;
    QString GetLongName() const override;
    QString GetDisplayLongName() const override;
    QString GetShortName() const override;
    QString GetDisplayShortName() const override;
    QString GetSymbolName() const override;
    QString GetDisplaySymbolName() const override;
    bool GetShowMeasurementSymbol() const override;
    QString GetChannelIDName() const override;
    bool GetShowChannelIDName() const override;
    void InitDefaults() override { }
    void SetGenericTypeAndUnit(int32_t, int32_t, bool, int32_t) override { }
    void SetGenericType(int32_t, const QString&, int32_t) override { }
    void SaveSourceSettings(QDomElement&) override { }
    void LoadSourceSettings(QDomElement&) override { }
    using ZDataSourceFace<ZDataSource, ZData::IIndependentMeasurement>::NotifyPreferredColorChanged;
    // Declaring this overload would hide the inherited ones of the same name, which is why the
    // using declaration above brings them back into view.
    void NotifyPreferredColorChanged(const QUuid&, int32_t) override { }

    // Measurement face: one data set, the object itself.
    bool HasData() override { return false; }
    // Takes the id of the data set wanted. The overload without an argument belongs to the info
    // face and answers null, so readers have to come through this one.
    ZData::IDataRead* GetDataRead(const QUuid& dataSetId) override;
    ZData::IDataRead* GetLastDataRead(int32_t dataGroup) override;
    QUuid GetLastDataSetId(int32_t dataGroup) override;
    QUuid GetLastOwnDataSetId() override { return IndexDataSetId(); }
    // Null for any id, the presented one included: values are computed from the index, so there is
    // nothing to edit. Callers must test the result.
    ZData::IDataEdit* GetDataEdit(const QUuid&) override { return nullptr; }
    // The one data set, whatever the flags; FindDataSet takes its data group 7 with the number it
    // reports (0) or the number 1.
    ZDataSet* GetDataSet(const QUuid& dataSetId) override;
    ZDataSet* FindDataSet(int32_t dataGroup, int32_t dataGroupNumber) override;
    void GetDataSets(QList<ZDataSet*>& dataSets, int32_t flags) override;
    void GetDataSetIds(QList<QUuid>& ids, int32_t) override;
    // One even when nothing is followed: the data set exists regardless of how many rows it has.
    int32_t CountDataSets(int32_t) override { return 1; }
    ZDataAdapter* CreateDataSetAdapter(const QUuid& dataSetId) override;
    int32_t GetValueStorageKind(int32_t) const override { return 1; }
    int32_t GetIndependentVariableType() const override { return 2; }
    bool IsFixedInterval() const override { return true; }
    double GetFixedInterval() const override { return 1.0; }
    bool IsDataSetFixedInterval(const QUuid&) const override { return true; }
    int32_t GetDataSetIndependentVariableType(const QUuid&) const override { return 2; }
    int32_t GetNaturalIndependentVariableType(const QUuid&) const override { return 2; }
    double GetAccuracy() const override { return 0.0; }
    bool GetMeasurementFlag() const override { return false; }
    // Zero for any id. The step between rows is given by GetFixedInterval and
    // GetIndependentInterval, which both answer 1.0.
    double GetDataSetInterval(const QUuid&) const override { return 0.0; }
    int32_t GetDefaultRange(ZDataValue& minimum, ZDataValue& maximum) override;
    void SetNeverPreviews(bool) override { }
    void SetExpectsFramedData(bool) override { }
    void CreateNumberedDataSet(QUuid&, const QString&, int32_t, int32_t) override { }
    void CreateDataParameterDataSet(int32_t, int32_t, QUuid&) override { }
    bool IsExcludedFromAssociation() const override { return false; }
    void SetDataSetSymbols(const QMap<QUuid, ZDataSymbol>&) override { }
    void UsePreferredColorWith(int32_t) override { }
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return nullptr; }
    bool GetOutputControlFlag() const override { return false; }
    void SetOutputControlFlag(bool) override { }
    void UpdateCrossRunData(const QVector<int32_t>&) override { }
    void UpdateCrossRunDataForRun(int32_t, bool) override { }
    void AddDataSet(ZDataSet*) override { }
    void CreateCrossRunDataSets() override { }

    // Independent face.
    int32_t GetIndependentKind() const override { return IndexKind; }
    void AddAssociation(const ZDataToken& token) override;
    void RemoveAssociation(const ZDataToken& token) override;
    void ReassignAssociationDataSet(const ZDataToken& token, const QUuid& dataSetId) override;
    // This and ResumeUpdates hold nothing back: the notice handlers below call SyncPresented at
    // once, even between a suspend and a resume.
    void SuspendUpdates() override { }
    void ResumeUpdates() override { }
    void SetUpdateOption(bool) override { }
    bool GetUpdateOption() const override { return false; }
    bool IsMaster() const override { return mIsMaster; }

    // Info face of the presented data set.
    QUuid GetID() const override { return IndexDataSetId(); }
    // The qualified call bypasses this class's own GetMeasurementName override and reads the name
    // kept in the base, so for a follower the two can differ.
    QString GetName() const override { return ZDataSource::GetMeasurementName(); }
    void SetStartTime(const QDateTime&) override { }
    QDateTime GetStartTime() const override;
    QDateTime GetStopTime() const override;
    // Agrees with GetDataEdit, which has no editor to give.
    bool IsReadOnly() const override { return true; }
    bool IsRunDataSet() const override { return false; }
    bool IsSavable() const override { return false; }
    // The measurement and the info of its data set are the same object, so the pointer is not the
    // caller's to delete and dies with this object.
    ZData::IDataMeasurement* GetMeasurement() override { return this; }
    // Null although the object is itself a reader; use the overload that takes a data set id.
    ZData::IDataRead* GetDataRead() override { return nullptr; }
    ZData::IDataReadFilter* GetDataReadFilter() override { return nullptr; }
    ZDataToken GetToken() override { return GetDataToken(); }
    bool MatchesToken(const ZDataToken& token) override;
    // Converting -1 to an unsigned 32-bit value sets every bit, giving 4294967295.
    uint32_t GetColor() override { return uint32_t(-1); }
    // A reference to the member, so a later SetSymbol changes what a caller holding it sees.
    const ZDataSymbol& GetSymbol() override { return mDataSymbol; }
    int GetIndVarType() const override { return 2; }
    bool IsIndependentEvenlySpaced() override { return true; }
    bool IsTimeSeries() override { return true; }
    double GetIndependentInterval() override { return 1.0; }
    // Index 0 holds 1, index 1 holds 2 and index 2 holds 3: each row is one more than the row
    // before, which makes the values increasing and evenly spaced at an interval of 1.0.
    bool IsDependentIncreasing() override { return true; }
    bool IsDependentEvenlySpaced() override { return true; }
    double GetDependentInterval() override { return 1.0; }
    bool GetContainerFlag() const override { return false; }
    double GetRecordedRate() const override { return 0.0; }
    // Fixed at false, whereas IsCollectingLive is worked out in its own body; the two are not
    // interchangeable.
    bool IsCollecting() const override { return false; }
    bool IsMonitoring() const override { return false; }
    bool IsReplayActive() const override { return false; }
    bool IsCollectingLive() const override;
    uint32_t GetDataGroupNumber() const override { return 0; }
    uint64_t GetFrameCount() const override { return 0; }
    bool HasDeletions() const override { return false; }
    bool HasExclusions() override { return false; }
    // This and HasInclusionsIn both answer false for any range, so a false from one must not be
    // read as a true from the other.
    bool HasExclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasInclusionsIn(uint32_t, uint32_t) override { return false; }
    bool HasTransactions() const override { return false; }
    bool HasOffsetTransactions() const override { return false; }
    int GetRecordingMode() const override { return 0; }
    bool IndependentSupportsOffset() override { return false; }
    bool DependentSupportsOffset() override { return false; }
    double GetIndependentOffset() override { return 0.0; }
    double GetDependentOffset() override { return 0.0; }
    bool IsStandardDataSet() const override { return false; }
    ZDataSet* GetAggregateDataSet() override { return nullptr; }

    // Read face: the values 1 ... count.
    ZData::IDataInfo* GetDataInfo() override { return this; }
    // Depends on the followed data and can differ between two calls, so a loop should not assume
    // that an earlier count still holds.
    uint32_t GetCount() override;
    uint32_t GetUsableCount() override;
    void GetCounts(uint32_t& count, uint32_t& usable) override;
    uint32_t GetDisplayValue(uint32_t index, ZTextValue& out) override;
    uint32_t GetValue(uint32_t index, ZDataValue& out) override;
    uint32_t GetDisplayValues(uint32_t first, uint32_t& count, QVector<ZTextValue>& out) override;
    uint32_t GetValues(uint32_t first, uint32_t& count, QVector<ZDataValue>& out) override;
    uint32_t AreValuesUnset(uint32_t first, uint32_t& count, bool& allUnset) override;
    uint32_t GetDisplayValueAt(const ZDataValue&, uint32_t&, ZTextValue&) override;
    uint32_t GetValueAt(const ZDataValue&, uint32_t&, ZDataValue&) override;
    uint32_t GetLastDisplayValue(ZTextValue& out) override;
    uint32_t GetLastValue(ZDataValue& out) override;
    // No row can lack a value, since each is computed from its index, so the last valid row is
    // simply the last one. With 5 rows both answers are 5.
    uint32_t GetLastValidDisplayValue(ZTextValue& out) override { return GetLastDisplayValue(out); }
    uint32_t GetLastValidValue(ZDataValue& out) override { return GetLastValue(out); }
    uint32_t GetCurrentValue(ZDataValue& out) override;
    uint32_t MapValue(const ZDataValue&, ZDataValue& out) override;
    uint32_t GetIndependentValue(uint32_t, ZDataValue& out) override;
    uint32_t GetIndependentValues(uint32_t, uint32_t&, QVector<ZDataValue>&) override;
    // The index of a row value: upward c, else c - 1; bounded refuses one at or past the count.
    uint32_t FindIndex(const ZDataValue& x, bool upward, bool bounded) override;
    uint32_t GetIndexOf(const ZDataValue&) override;
    // Leaves the caller's value as it was, without rounding it to a whole row.
    void AdjustValue(ZDataValue&) override { }
    uint32_t GetRawIndependentValue(uint32_t, ZDataValue&) override;

    // Associations report; only a followed source's deletion matters.
    // The presented data set follows the length of what changed.
    void OnBaseUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    void OnDefaultUnitChanged(ZDataAssociation&, ZData::ZUnitChangedEventArgs&) override { }
    // An added data set may be longer than those followed so far. With lengths of 10 and 12 the
    // column has 12 rows; adding one of 15 makes it 15.
    void OnDataSetAdded(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { SyncPresented(); }
    // The one that went may have been the longest: losing 12 out of 10 and 12 brings the column
    // back to 10 rows.
    void OnDataSetDeleted(ZDataAssociation&, ZData::ZDataSetDeletedEventArgs&) override { SyncPresented(); }
    void OnDataSetUndeleted(ZDataAssociation&, ZData::ZDataSetUndeletedEventArgs&) override
    {
        SyncPresented();
    }
    // The replacement may have another length, so the count is taken again just as for an
    // addition.
    void OnDataSetReplaced(ZDataAssociation&, ZData::ZDataSetAddedEventArgs&) override { SyncPresented(); }
    void OnDataSetsTrackRunsChanged(ZDataAssociation&, ZData::ZDataSetsTrackRunsChangedEventArgs&) override {
    }
    // A followed constant counts as one row whatever its value is, so a new value cannot change
    // the length.
    void OnSingletonValueChanged(ZDataAssociation&, ZData::ZDataSetSingletonValueChangedEventArgs&) override
    {
    }
    void OnTrialAdded(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialDeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnTrialUndeleted(ZDataAssociation&, ZData::TrialEventArgs&) override { }
    void OnSourceDeleted(ZDataAssociation& association, ZData::ZDataSourceDeletedEventArgs& args) override;
    void OnSourceUndeleted(ZDataAssociation&, ZData::ZDataSourceUndeletedEventArgs&) override
    {
        SyncPresented();
    }
    // Covers rows being appended or removed. A change that leaves the length alone also comes
    // through here, and the count is simply taken again.
    void OnDataSetChanged(ZDataAssociation&, ZDataSet&, ZData::ZDataChangedEventArgs&) override
    {
        SyncPresented();
    }
    void OnDataSetCleared(ZDataAssociation&, ZDataSet&, ZData::ZDataChangedEventArgs&) override
    {
        SyncPresented();
    }
    // Frame boundaries are ignored; rows that arrive during a frame are picked up through
    // OnDataSetChanged.
    void OnDataSetFrameStarted(ZDataAssociation&, ZDataSet&) override { }
    void OnDataSetFrameCompleted(ZDataAssociation&, ZDataSet&) override { }

private:
    // Compares with the shared id, so the answer is the same for the master and for a follower.
    bool Matches(const QUuid& dataSetId) const { return dataSetId == IndexDataSetId(); }
    QString IndexText(uint32_t index) const;
    uint32_t CountOver(bool usable);
    // The presented data set, made on first use, of the current count.
    ZDataSet* PresentedDataSet();
    // Once handed out, the presented data set takes the count whenever it changes.
    void SyncPresented();

    ZNumberFormatter mValueFormatter;
    // Owns the links to the followed data; CountAssociations reports how many there are.
    std::vector<std::unique_ptr<ZDataAssociation>> mAssociations;
    ZDataSymbol mDataSymbol;
    QList<QUuid> mSingleValueSources;
    // Decides nothing in this header beyond the answer of IsMaster.
    bool mIsMaster;
    // Members are destroyed in reverse order of declaration, so mPresented goes first, then this
    // container, and the associations last. Keep the order when adding members: swapping these two
    // would destroy the container while the data set still exists.
    std::unique_ptr<ZIndexDataSetContainer> mPresentedContainer;
    std::unique_ptr<ZDataSet> mPresented;
};
