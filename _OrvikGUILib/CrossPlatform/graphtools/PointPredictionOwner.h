#pragma once

// What a point prediction's undo commands ask of the tool that made them: its activity, the count of
// the points it committed and the restoring of its prediction data.
class PointPredictionOwner
{
public:
    virtual ~PointPredictionOwner() = default;

    virtual void SetPredictionActive(bool active) = 0;
    virtual bool HasNoCommittedPoints() const = 0;
    virtual bool AreAllPointsCommitted() const = 0;
    virtual void RequestPredictionData() = 0;
    virtual void IncrementCommittedPoints() = 0;
    virtual void DecrementCommittedPoints() = 0;
};
