#pragma once

#include <QPointF>
#include <QPointer>
#include <QUndoCommand>

#include <memory>

class UndoLinearAxisChange;
class ZDataBarMeter;
class ZLinearAxis;

// One wheel zoom step of a bar meter's value axis, made at once when the command is built. Steps on
// the same axis of the same meter merge into one undo entry. Meter and axis are held by guarded
// pointers: once either is gone the command does nothing.
class ZUndoBarMeterMouseWheelZoom : public QUndoCommand
{
public:
    static constexpr int Id = 83;

    // The position is in the meter's coordinates.
    ZUndoBarMeterMouseWheelZoom(
        ZDataBarMeter* meter, ZLinearAxis* axis, double factor, const QPointF& position);
    ~ZUndoBarMeterMouseWheelZoom() override;

    int id() const override { return Id; }
    bool mergeWith(const QUndoCommand* other) override;
    void redo() override;
    void undo() override;

    double GetFactor() const { return mFactor; }

private:
    QPointer<ZDataBarMeter> mMeter;
    QPointer<ZLinearAxis> mAxis;
    bool mAppliedOnce = false;
    double mFactor;
    QPointF mPosition;
    std::unique_ptr<UndoLinearAxisChange> mAxisChange;
};
