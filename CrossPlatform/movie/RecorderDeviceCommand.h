#pragma once
#include <QPointer>
#include <QString>
#include <QUndoCommand>
#include <QUuid>

namespace OrvikVideo {
class IVideoRecorder;
}

// An undo step that gives a recorder another device of one kind; undo gives the old one back. The
// step holds a use of the recorder for its whole life; a recorder gone all the same makes it do
// nothing. Main thread only.
class RecorderDeviceCommand : public QUndoCommand
{
public:
    ~RecorderDeviceCommand() override;

    void undo() override;
    void redo() override;

protected:
    // oldID is the recorder's device of the kind now; name goes into the log lines.
    RecorderDeviceCommand(OrvikVideo::IVideoRecorder* recorder, const QUuid& oldID, const QUuid& newID,
        const QString& text, const char* name);

    // Sets the device on the recorder, which is there when this is called.
    virtual void Apply(const QUuid& device) = 0;

    const char* const mName;
    QPointer<OrvikVideo::IVideoRecorder> mRecorder;

private:
    void ApplyIfThere(const QUuid& device);

    QUuid mNewID;
    QUuid mOldID;
};
