#pragma once

#include <QUuid>

#include <cstdint>

// What a condition offers the listener that waits for the undoing of its data source's deletion: the
// source is back, with the condition's settings at the moment it went.
class IRecoverableConditionDataSourceListenerOwner
{
public:
    virtual void RestoreDataSource(
        const QUuid& sourceId, int32_t behavior, double threshold, bool keepPreData, double dataLength)
        = 0;

protected:
    ~IRecoverableConditionDataSourceListenerOwner() = default;
};
