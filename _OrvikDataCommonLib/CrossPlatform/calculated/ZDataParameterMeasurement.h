#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZDataParameterFaces.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZDataMeasurementFace.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QPair>
#include <QVector>

#include <memory>

class ZDataRepository;

namespace ZData {
class DataCollectionEventArgs;
class IRepository;
}

// One run parameter (1014) or trial parameter (1015) shown as a measurement: its rows are runs or
// trials, its values read from the parameter manager whenever asked, never copied. It keeps a record
// per run or trial with a value, the all-runs data set (and all-trials data set of a trial parameter),
// a data set per trial of a run parameter, and whether every value reads as a number (mirrored in the
// parameter's flag 0x400). Its EUID is the parameter's id. The repository owns it; main thread only.
class ZDataParameterMeasurement : public ZDataParameterFaces<ZDataMeasurementFace<ZData::IDataMeasurement>>
{
public:
    using Faces = ZDataParameterFaces<ZDataMeasurementFace<ZData::IDataMeasurement>>;
    static constexpr int32_t RunParameterType = 1014;
    static constexpr int32_t TrialParameterType = 1015;
    // The parameter manager's mark that every value is a number.
    static constexpr int32_t NumberAttribute = 0x400;
    static constexpr int32_t NumberKind = 1;
    static constexpr int32_t TextKind = 2;

    // dataGroup: 2048 for a trial parameter, anything else a run parameter.
    ZDataParameterMeasurement(int32_t dataGroup, const QUuid& parameterId);
    // Before loading.
    ZDataParameterMeasurement();
    ~ZDataParameterMeasurement() override;

    // 2 (text) for the parameters that hold texts, and while some value is not a number; else 1.
    int32_t GetValueKind() const;
    bool IsUserCreated() const { return mIsUserCreated; }
    bool GetAutoDetectNumberFormat() const { return mAutoDetectNumberFormat; }
    int32_t GetTextValueNumber() const { return mTextValueNumber; }

    // Data-source answers of the kind.
    int32_t GetDataSourceType() const override { return mSourceType; }
    int32_t GetKindCodeA() const override { return 1; }
    // Numbers or texts, as the values are.
    int32_t GetKindCodeB() const override { return GetValueKind(); }
    // The sampling rates, the mode, a run's comment and the names are texts by their definition.
    bool HoldsTexts() const override;
    bool CanUseCustomUnit() const override { return true; }
    bool CanUseGenericType(int32_t) const override { return false; }
    bool CanChangeBaseUnit() const override { return false; }
    int32_t GetKindState() const override { return 0; }
    bool IsCalculated() const override { return false; }
    double GetResolution() const override { return 1e-8; }
    int32_t GetIndependentVariableType() const override { return 7; }
    double GetAccuracy() const override { return 1e-8; }
    // The parameter's name, which the long name follows.
    QString GetMeasurementName() const override { return GetLongName(); }
    // An explicit format ends the automatic decimals.
    void SetNumberFormatter(const ZNumberFormatter& format) override;
    ZData::IDataParameterReferenceMeasurementAccess* GetDataParameterPart() override { return this; }
    // A run's or trial's parameter value.
    bool IsOneValuePerRun() const override { return true; }

    // Reading by run or trial: the records stand for the runs (1014) or trials (1015).
    ZData::IDataRead* GetDataRead(const QUuid& dataSetId) override;
    ZData::IDataRead* GetLastDataRead(int32_t dataGroup) override;
    QUuid GetLastDataSetId(int32_t dataGroup) override;
    // Flags with 0x10000 list trials, flags with 1 the records; others the own data sets.
    void GetDataSetIds(QList<QUuid>& ids, int32_t flags) override;
    int32_t CountDataSets(int32_t flags) override;
    // The own data sets (all sets, trial data sets, aggregates) are edited as they are; records are not.
    ZData::IDataEdit* GetDataEdit(const QUuid& dataSetId) override;
    // The trial group (2048) names the trial records, before the run records and the own data sets.
    ZData::IDataInfo* GetDataInfoByGroup(int32_t dataGroup, int32_t number) override;

    // Group numbers of a display's own all-runs and all-trials sets, made under the id it gives.
    static constexpr int32_t OwnRunsSetNumber = -3;
    static constexpr int32_t OwnTrialsSetNumber = -4;
    // Runs: a run of the experiment gets a record, a deleted one loses it (kept for undo). While the
    // notices are held back, the new run's notice waits with them and the all sets follow when it goes.
    // The own sets' numbers make a set under the given id instead.
    void CreateDataParameterDataSet(int32_t dataGroup, int32_t dataGroupNumber, QUuid& dataSetId) override;
    void DeleteDataSet(const QUuid& dataSetId, bool keepForUndo) override;
    void UndeleteDataSet(const QUuid& dataSetId) override;
    void RefillDataSet(const QUuid& dataSetId) override;

    // The data-source keys, the kind, the automatic format, the records' symbols and the aggregates.
    void SaveSourceSettings(QDomElement& element) override;
    void LoadSourceSettings(QDomElement& element) override;

protected:
    void OnPendingEventRaised(int32_t kind) override;
    void OnParameterValueChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterValueChangedEventArgs& args) override;
    void OnRunRowsChanged(
        ZData::IDataParameterControl& control, ZData::ZDataParameterRowChangedEventArgs& args) override;
    void OnRepositoryTrialAdded(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;
    void OnRepositoryTrialDeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;
    void OnRepositoryTrialUndeleted(
        ZData::IRepositoryTrialControl& control, ZData::TrialEventArgs& args) override;

private:
    void InitFromParameter(int32_t dataGroup, bool createDataSets);
    void UpdateValueKind(const QVariant& value, int32_t number);
    void EvaluateValueKind(int32_t number, int32_t previousKind);
    void UpdateDecimals(int count, bool onlyIncrease);
    void SetFixedDecimals(int decimals);
    void RaiseDataTypeChanged(int32_t previousKind, int32_t newKind);
    ZData::IDataParameterControl* Manager() const;
    // A recorded run has its row, trial and number once its collection starts: the all-runs rows of
    // a run parameter take it in then, outside any edit of theirs.
    void ListenToRunStarts(bool listen);
    void OnCollectionStarted(ZData::IRepository& repository, ZData::DataCollectionEventArgs& args);
    // The manager files the run under its trial while the all-runs rows do not list it yet.
    bool IsRunNewToAllRuns(uint32_t runNumber);
    // A value written from inside a locked write (a table cell's edit sets the parameter under its data
    // set's write lock) changes the kind, the format and the records at once, but what it tells others
    // waits until the thread's write locks are let go: their handlers take locks of their own (a
    // column's input its write lock, which a statistics worker holds for reading while it waits for
    // the data set's read lock). The edit still returns with every notice given.
    struct HeldNotices
    {
        bool mKind = false;
        int32_t mKindBefore = 0;
        bool mFormat = false;
        ZNumberFormatter mFormatBefore;
        // Group and number of each changed value.
        QVector<QPair<int32_t, int32_t>> mSingletons;
        QVector<uint32_t> mTrials;
        bool mRefillAll = false;
        bool IsEmpty() const
        {
            return !mKind && !mFormat && mSingletons.isEmpty() && mTrials.isEmpty() && !mRefillAll;
        }
    };
    void RaiseHeldNotices();

    ZDataRepository* mRunsRepository = nullptr;
    bool mIsUserCreated = false;
    bool mAutoDetectNumberFormat = true;
    int32_t mSourceType = RunParameterType;
    // -2 not worked out, 0 every value a number, -1 the default row holds a text, else the run or trial
    // number of a text value.
    int32_t mTextValueNumber = -2;
    bool mHoldingNotices = false;
    bool mHeldNoticesQueued = false;
    HeldNotices mHeld;
    // The held notices' raise waiting for the write's end finds the measurement gone with it.
    std::shared_ptr<char> mLifetime = std::make_shared<char>();
};
