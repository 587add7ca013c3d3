#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/TrialEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/events/ZEvent.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace ZData {
class IDataMeasurement;
class IDataSource;
class ITrialInfo;

// The face of a measurement whose data follow trials (the trial data-parameter measurements). It owns
// the trial events, raised only while they have subscribers, with this face as sender.
// Main thread only.
class ITrialMeasurement
{
public:
    virtual ~ITrialMeasurement() = default;

    // The same object's measurement face.
    virtual IDataMeasurement* GetDataMeasurement() = 0;
    // Null when there is no such trial.
    virtual ITrialInfo* GetTrialInfo(const QUuid& trialId) = 0;
    // Replaces the list with every trial record, in ascending trial number.
    virtual void GetTrialInfos(QList<ITrialInfo*>& infos) = 0;
    virtual QUuid GetTrialMeasurementEUID() const = 0;
    // The data-parameter source it names; null when none.
    virtual IDataSource* GetDataParameterSource() = 0;
    // The token that stands for the null (all runs) data-set id.
    virtual ZDataToken GetDefaultToken() = 0;
    virtual void RegisterRunListEntry(const QUuid& identifier, const QString& name) = 0;
    virtual void GetTrialsOfDataSet(const QUuid& dataSetId, QList<QUuid>& trials) = 0;
    virtual IDataSource* GetCurrentDataSource() = 0;
    // True at the begin of an input change, false at its end.
    virtual void InputChange(bool begin) = 0;

    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialAdded;
    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialDeleting;
    // mFlag: the trial stays recoverable for undo.
    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialDeleted;
    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialUndeleted;
    // A run was added to the trial, or a deleted run of it came back.
    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialRunAdded;
    ZEvent<ITrialMeasurement&, TrialEventArgs&> TrialRunDeleted;
};
} // namespace ZData
