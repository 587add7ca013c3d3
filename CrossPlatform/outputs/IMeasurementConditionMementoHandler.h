#pragma once

class MeasurementConditionMemento;

// Takes back a measurement choice that a deletion cleared, once the deletion is undone.
class IMeasurementConditionMementoHandler
{
public:
    virtual ~IMeasurementConditionMementoHandler() = default;

    virtual void RestoreMeasurementCondition(const MeasurementConditionMemento& memento) = 0;
};
