#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataGroupParameterEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterNameChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterRowChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataParameterValueChangedEventArgs.h"
#include "framework/core/events/ZEvent.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>
#include <QVector>

#include <cstdint>

class QVariant;

namespace ZData {
// The run and trial parameters as the data model sees them: every run and every trial is a row of
// values, one per parameter of its group (run group 1, trial group 2048). The parameter manager lives
// above the data model, so it registers itself here; without one there is nothing to follow. Results
// are the manager's codes (0 done). Each event is raised only while it has a handler, with the manager
// as sender. Main thread only.
class IDataParameterControl
{
public:
    // A parameter's value compared with a given value, as FindRuns takes them.
    using Criteria = QList<QPair<QUuid, QVariant>>;

    virtual ~IDataParameterControl() = default;

    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> RunNameChanged;
    // Any value or preset of a run-group parameter changed.
    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> RunParameterValueChanged;
    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> TrialNameChanged;
    ZEvent<IDataParameterControl&, ZDataParameterValueChangedEventArgs&> TrialParameterValueChanged;
    ZEvent<IDataParameterControl&, ZDataParameterRowChangedEventArgs&> RunDeleted;
    ZEvent<IDataParameterControl&, ZDataParameterRowChangedEventArgs&> RunUndeleted;
    ZEvent<IDataParameterControl&, ZDataParameterRowChangedEventArgs&> TrialDeleted;
    ZEvent<IDataParameterControl&, ZDataParameterRowChangedEventArgs&> TrialUndeleted;
    ZEvent<IDataParameterControl&, ZDataGroupParameterEventArgs&> RunParameterAdded;
    ZEvent<IDataParameterControl&, ZDataGroupParameterEventArgs&> TrialParameterAdded;
    ZEvent<IDataParameterControl&, ZDataGroupParameterEventArgs&> ParameterDeleted;
    ZEvent<IDataParameterControl&, ZDataGroupParameterEventArgs&> ParameterUndeleted;
    ZEvent<IDataParameterControl&, ZDataParameterNameChangedEventArgs&> ParameterRenamed;

    virtual void SetPlaceholderText(const QUuid& id, const QString& text) = 0;
    virtual QString GetPlaceholderText(const QUuid& id) = 0;
    virtual int32_t RenameParameter(const QUuid& id, const QString& name) = 0;
    virtual int32_t GetParameterName(const QUuid& id, QString& name) = 0;
    virtual int32_t GetParameterInfo(const QUuid& id, int32_t& group, QString& name, int32_t& attributes) = 0;
    virtual int32_t GetParameterAttributes(const QUuid& id, int32_t& attributes) = 0;
    virtual int32_t GetParameterIds(int32_t group, QList<QUuid>& ids) = 0;
    // A run parameter's value comes as GetRunParameterValue gives it, with value as the format option.
    virtual int32_t GetValue(const QUuid& id, uint32_t number, QVariant& value) = 0;
    // Sets a parameter of the run or trial with that number.
    virtual int32_t SetValue(uint32_t number, const QUuid& parameterId, const QVariant& value) = 0;
    virtual int32_t SetParameterPreset(const QUuid& id, const QUuid& presetKey, const QVariant& value) = 0;
    virtual int32_t GetParameterPreset(const QUuid& id, const QUuid& presetKey, QVariant& value) = 0;
    virtual int32_t AddRunParameter(const QUuid& id, const QString& name, int32_t attributes) = 0;
    virtual int32_t SetRunParameterValue(uint32_t runNumber, const QUuid& id, const QVariant& value) = 0;
    // On entry value holds the format option: "NoFormat" gives the stored value, anything else the
    // text forms of the sampling rates and the sampling mode.
    virtual int32_t GetRunParameterValue(QVariant& value, uint32_t runNumber, const QUuid& id) = 0;
    virtual QUuid GetRunRowId(uint32_t runNumber) = 0;
    virtual uint32_t GetRunNumber(const QUuid& rowId) = 0;
    virtual uint32_t GetRunCount() = 0;
    // A live run row carries that number.
    virtual bool HasRun(uint32_t runNumber) = 0;
    virtual QVector<uint32_t> GetRunNumbers() = 0;
    virtual QList<uint32_t> FindRuns(const Criteria& criteria) = 0;
    virtual int32_t AddTrialParameter(const QUuid& id, const QString& name, int32_t attributes) = 0;
    virtual int32_t SetTrialParameterValue(uint32_t trialNumber, const QUuid& id, const QVariant& value) = 0;
    virtual int32_t GetTrialParameterValue(QVariant& value, uint32_t trialNumber, const QUuid& id) = 0;
    virtual QUuid GetTrialRowId(uint32_t trialNumber) = 0;
    virtual uint32_t GetTrialNumber(const QUuid& rowId) = 0;
    virtual uint32_t GetNextTrialNumber() = 0;
    virtual QVector<uint32_t> GetTrialNumbers() = 0;
    virtual int32_t DeleteParameter(const QUuid& id, bool keepForUndo) = 0;
    virtual int32_t UndeleteParameter(const QUuid& id) = 0;
    virtual uint32_t GetTrialOfRun(uint32_t runNumber) = 0;
    virtual QVector<uint32_t> GetRunsOfTrial(uint32_t trialNumber) = 0;
    virtual uint32_t GetRunCountOfTrial(uint32_t trialNumber) = 0;
    virtual void SetRatesEntryFormat(const QString& format) = 0;
    virtual void SetSamplingModeText(int32_t mode, const QString& text) = 0;
    // The stored value of a run parameter in the run row with that id (invalid when the row has none).
    virtual int32_t GetParameterValue(QVariant& value, const QUuid& runRowId, const QUuid& id) = 0;

    // The registered manager, or null.
    static IDataParameterControl* Current();
    // Registers the manager (null to withdraw it); the caller keeps ownership.
    static void Register(IDataParameterControl* control);
};
} // namespace ZData
