#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QList>
#include <QUuid>

namespace ZData {

// The calculation behind a data-parameter source (types 1014 to 1017): it hands out data sets to the
// renderers that show it and links them to the runs of the other input.
class IDataParameterCalculation
{
public:
    virtual ~IDataParameterCalculation() = default;

    // True at the begin of an input change for the token, false at its end.
    virtual void InputChange(const ZDataToken& token, bool begin) = 0;
    // Also for the null (all runs) data-set id.
    virtual ZDataToken GetTokenForDataSet(const QUuid& dataSetId) = 0;
    // 2048 when a renderer's input 0 is first linked.
    virtual void ReceiveDataSet(const QUuid& dataSetId, int value) = 0;
    // Empty when the identifier has none.
    virtual QList<QUuid> GetEntries(const QUuid& id) = 0;
    virtual void LinkDataSet(const QUuid& dataSetId, bool flag) = 0;
    virtual void HandEntriesTo(IDataParameterCalculation& independentCalculation) = 0;
    // False when the renderer's source is of a trial type (1015 or 1017), true otherwise.
    virtual void SetRendererUsesTrialType(bool notTrialType) = 0;
    virtual void ReleaseDataSet(const QUuid& dataSetId) = 0;
    // A trial was added, is being deleted (with the event's flag), came back, or gained or lost a run;
    // passed on by the render sets that show the data set.
    virtual void ApplyTrialEvent1(const QUuid& dataSetId, const QUuid& trialId) = 0;
    virtual void ApplyTrialEvent2(const QUuid& dataSetId, const QUuid& trialId, bool flag) = 0;
    virtual void ApplyTrialEvent4(const QUuid& dataSetId, const QUuid& trialId) = 0;
    virtual void ApplyTrialEvent5(const QUuid& dataSetId, const QUuid& trialId) = 0;
};
} // namespace ZData
