#pragma once
#include <QUndoCommand>
#include <QUuid>

// Adds a still-picture sensor of a camera to the computer's interface through the hub, its first
// measurement named as a snapshot. The first redo makes the sensor; undo takes it off, the hub
// keeping it, and a later redo brings the same sensor back. Holds identities only. Never merges.
// Main thread only.
class AddVideoSnapshotSensorCommand : public QUndoCommand
{
public:
    static constexpr int Id = 36;
    static constexpr int LongNameText = 42359;
    static constexpr int ShortNameText = 42360;

    explicit AddVideoSnapshotSensorCommand(const QUuid& cameraID);

    void redo() override;
    void undo() override;
    int id() const override { return Id; }

    // The sensor the first redo made and its first measurement; null before and when none was made.
    const QUuid& GetVideoSensorEUID() const { return mSensorID; }
    const QUuid& GetMeasurementEUID() const { return mMeasurementID; }

private:
    QUuid mSensorID;
    QUuid mCameraID;
    QUuid mMeasurementID;
    bool mFirstRedo = true;
};
