#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/IGroupParameterOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/xml/ISavable.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>
#include <memory>

class ZParameterGroup;
class ZTimerElapsedEventArgs;

// The parameters of the experiment's runs and trials: every run and every trial is a row of values,
// one per built-in or user-defined parameter of its group. It keeps the numbers of each trial's runs,
// announces every change through the events of its face, delivers the notifications that setters
// defer one per turn of the event loop, and is saved in the repository's "RunParameters" element.
// One per process, created by the repository and registered for the data model. Main thread only;
// no lock. The deferred notifications arrive through the event loop of the thread that made it.
class ZDataParameterManager : public ZData::IDataParameterControl,
                              public IGroupParameterOwner,
                              public ISavable,
                              public ZEventHandlerHost
{
public:
    // Null before CreateInstance and after DestroyInstance.
    static ZDataParameterManager* Instance();
    // Makes the instance with its two groups and registers it for the data model, unless it exists.
    static void CreateInstance();
    static void DestroyInstance();

    // The groups do not exist until Reset (CreateInstance makes them).
    ZDataParameterManager();
    ZDataParameterManager(const ZDataParameterManager&) = delete;
    ZDataParameterManager& operator=(const ZDataParameterManager&) = delete;
    ~ZDataParameterManager() override;

    // Face of the data model.
    void SetPlaceholderText(const QUuid& id, const QString& text) override;
    QString GetPlaceholderText(const QUuid& id) override;
    int32_t RenameParameter(const QUuid& id, const QString& name) override;
    int32_t GetParameterName(const QUuid& id, QString& name) override;
    int32_t GetParameterInfo(const QUuid& id, int32_t& group, QString& name, int32_t& attributes) override;
    int32_t GetParameterAttributes(const QUuid& id, int32_t& attributes) override;
    int32_t GetParameterIds(int32_t group, QList<QUuid>& ids) override;
    int32_t GetValue(const QUuid& id, uint32_t number, QVariant& value) override;
    int32_t SetValue(uint32_t number, const QUuid& id, const QVariant& value) override;
    int32_t SetParameterPreset(const QUuid& id, const QUuid& presetKey, const QVariant& value) override;
    int32_t GetParameterPreset(const QUuid& id, const QUuid& presetKey, QVariant& value) override;
    int32_t AddRunParameter(const QUuid& id, const QString& name, int32_t attributes) override;
    int32_t SetRunParameterValue(uint32_t runNumber, const QUuid& id, const QVariant& value) override;
    int32_t GetRunParameterValue(QVariant& value, uint32_t runNumber, const QUuid& id) override;
    QUuid GetRunRowId(uint32_t runNumber) override;
    uint32_t GetRunNumber(const QUuid& rowId) override;
    uint32_t GetRunCount() override;
    bool HasRun(uint32_t runNumber) override;
    QVector<uint32_t> GetRunNumbers() override;
    QList<uint32_t> FindRuns(const Criteria& criteria) override;
    int32_t AddTrialParameter(const QUuid& id, const QString& name, int32_t attributes) override;
    int32_t SetTrialParameterValue(uint32_t trialNumber, const QUuid& id, const QVariant& value) override;
    int32_t GetTrialParameterValue(QVariant& value, uint32_t trialNumber, const QUuid& id) override;
    QUuid GetTrialRowId(uint32_t trialNumber) override;
    uint32_t GetTrialNumber(const QUuid& rowId) override;
    uint32_t GetNextTrialNumber() override;
    QVector<uint32_t> GetTrialNumbers() override;
    int32_t DeleteParameter(const QUuid& id, bool keepForUndo) override;
    int32_t UndeleteParameter(const QUuid& id) override;
    uint32_t GetTrialOfRun(uint32_t runNumber) override;
    QVector<uint32_t> GetRunsOfTrial(uint32_t trialNumber) override;
    uint32_t GetRunCountOfTrial(uint32_t trialNumber) override;
    void SetRatesEntryFormat(const QString& format) override;
    void SetSamplingModeText(int32_t mode, const QString& text) override;
    int32_t GetParameterValue(QVariant& value, const QUuid& runRowId, const QUuid& id) override;

    virtual uint32_t GetHighestTrialNumber();

    // Every row, user parameter, preset, deleted item and trial run list goes; the pending
    // notifications stay.
    void Reset();
    // Rows get an empty value per parameter; no event.
    void AddRunRow(const QUuid& rowId);
    void AddTrialRow(const QUuid& rowId);
    bool HasRunRow(const QUuid& rowId);
    int32_t GetTrialRowValue(QVariant& value, const QUuid& trialRowId, const QUuid& id);
    // Force sets read-only and undefined parameters too; deferred queues the notification.
    int32_t SetRunRowValue(
        const QUuid& rowId, const QUuid& id, const QVariant& value, bool force, bool deferred);
    int32_t SetTrialRowValue(
        const QUuid& rowId, const QUuid& id, const QVariant& value, bool force, bool deferred);
    int32_t ForceRowValue(const QUuid& rowId, const QUuid& id, const QVariant& value);
    int32_t SetValueDeferred(uint32_t number, const QUuid& id, const QVariant& value);
    int32_t SetParameterPresetDeferred(const QUuid& id, const QUuid& presetKey, const QVariant& value);
    int32_t SetParameterAttributes(const QUuid& id, int32_t bits);
    int32_t ClearParameterAttributes(const QUuid& id, int32_t bits);

    // Trials and their runs, rows removed and restored, value checks.
    int32_t FindNonNumericValue(const QUuid& id, int32_t& number);
    int32_t GetMaxDecimalPlaces(const QUuid& id);
    void DeleteRunRow(const QUuid& rowId, bool keepForUndo);
    void DeleteTrialRow(const QUuid& rowId, bool keepForUndo);
    void UndeleteRunRow(const QUuid& rowId);
    void UndeleteTrialRow(const QUuid& rowId);
    // 6 without that trial, 3 when the run is in it already, 5 without that run.
    int32_t MoveRunToTrial(uint32_t runNumber, uint32_t trialNumber, uint32_t& previousTrial);
    bool GetPreviousRunInTrial(uint32_t runNumber, const QUuid& trialRowId, uint32_t& previous);
    void ApplyTrialPresets(uint32_t runNumber, const QUuid& trialRowId);
    void CopyTrialValues(uint32_t toTrialNumber, uint32_t fromTrialNumber);

    // Group owner: the groups report here.
    void OnParameterValueChanged(ZData::ZDataParameterValueChangedEventArgs args, bool deferred) override;
    void OnGroupParameterEvent(ZData::ZDataGroupParameterEventArgs args) override;

    // The children of the repository's "RunParameters" element; loading expects a reset manager.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;
    // The "RunParameters" element as bytes from outside, read through the bounded document reader
    // and loaded; false, with a log line, when the reader refuses them or the root is another element.
    bool LoadRunParameters(const QByteArray& bytes);

private:
    void DeleteGroups();
    void CreateRunGroup();
    void CreateTrialGroup();
    void ResetParameterOrder();
    // The run row's trial list membership after its number was set.
    void FileRunUnderItsTrial(const QUuid& rowId, uint32_t previousNumber, uint32_t runNumber);
    void RebuildTrialRuns();
    // The reference columns' answers for workers follow a change at once, before anyone is told of it:
    // a run's or trial's values (of the parameter; of every parameter for the null id), as columns
    // refer to them. A trial's number also stands for its runs in a trial parameter's rows.
    static void ResolveReferencesAgain(const QUuid& parameterId, int32_t group, uint32_t number);
    void DumpParameters();
    void DumpRow(ZParameterGroup& group, const QUuid& keyId, uint32_t number);
    void CopyUserValues(ZParameterGroup* group, const QUuid& toRow, const QUuid& fromRow);
    // The group that defines id, trial group first; null when none does.
    ZParameterGroup* GroupDefining(const QUuid& id) const;
    ZParameterGroup* GroupDefiningRunFirst(const QUuid& id) const;
    static ZParameterGroup* FirstDefining(const QUuid& id, ZParameterGroup* first, ZParameterGroup* second);
    // Why a write into the group may not happen; 0 when it may.
    static int32_t RefusedWrite(const ZParameterGroup* group, const QUuid& id, bool force);
    int32_t SetPresetOf(const QUuid& id, const QUuid& presetKey, const QVariant& value, bool deferred);
    // The number parameter that keys a group's rows.
    static const QUuid& KeyOf(const ZParameterGroup& group);
    // The row of a number in a group, and the number of a live row; the null id and 0 without them.
    static QUuid RowOfNumber(const ZParameterGroup* group, uint32_t number);
    static uint32_t NumberOfRow(const ZParameterGroup* group, const QUuid& rowId);
    int32_t ChangeAttributes(const QUuid& id, int32_t set, int32_t clear);
    int32_t SetValueByNumber(uint32_t number, const QUuid& id, const QVariant& value, bool deferred);
    void FormatRunParameterText(const QUuid& id, QVariant& value) const;
    void RaiseValueChanged(ZData::ZDataParameterValueChangedEventArgs& args);
    void OnDeliveryTimer(ZTimer& timer, ZTimerElapsedEventArgs& args);
    template <class CheckValue> void VisitCountedValues(const QUuid& id, CheckValue check);

    std::unique_ptr<ZParameterGroup> mRunGroup;
    std::unique_ptr<ZParameterGroup> mTrialGroup;
    QMap<QUuid, QString> mPlaceholders;
    QMap<uint32_t, QVector<uint32_t>> mTrialRuns;
    QList<QUuid> mParameterOrder;
    int32_t mBuiltInOrderCount = 0;
    QList<ZData::ZDataParameterValueChangedEventArgs> mPendingNotifications;
    ZTimer mDeliveryTimer;
    // A notice waiting for the end of a locked write finds the manager gone with it.
    std::shared_ptr<char> mLifetime = std::make_shared<char>();
};
