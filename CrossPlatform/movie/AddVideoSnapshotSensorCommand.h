#pragma once
#include <QUndoCommand>
#include <QUuid>

#include <functional>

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
    // Told the measurement's EUID when the first redo made it: a pushed command may be gone at once.
    void SetMeasurementMade(std::function<void(const QUuid&)> made) { mMeasurementMade = std::move(made); }

private:
    QUuid mSensorID;
    QUuid mCameraID;
    QUuid mMeasurementID;
    bool mFirstRedo = true;
    std::function<void(const QUuid&)> mMeasurementMade;
};
