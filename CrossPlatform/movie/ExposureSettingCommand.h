#pragma once
#include <QUndoCommand>

#include <memory>

class HeldVideoRecorder;

namespace OrvikVideo {
class IVideoRecorder;
}

// One picture setting of a camera (a level or an automatic flag of exposure, backlight
// compensation, brightness, contrast, gain, gamma or white balance) changed through the recorder's
// exposure controls. The command id names the setting (49 to 62: each group's level, then its
// flag). Consecutive changes of the same setting on the same recorder merge, so a slider drag is
// one entry. It holds a use of the recorder for its life. Main thread only.
class ExposureSettingCommand : public QUndoCommand
{
public:
    static constexpr int FirstId = 49;
    static constexpr int LastId = 62;

    // The old value is read from the camera now; a flag is passed as 0 or 1.
    ExposureSettingCommand(
        int commandId, OrvikVideo::IVideoRecorder* recorder, qint32 newValue, const QString& text);
    ~ExposureSettingCommand() override;

    void undo() override;
    void redo() override;
    int id() const override { return mCommandId; }
    bool mergeWith(const QUndoCommand* other) override;

    // The parameter of the exposure controls the id addresses; for a flag, the one that carries it.
    static int ParameterOf(int commandId);
    static bool IsFlagCommand(int commandId) { return (commandId - FirstId) % 2 == 1; }

    qint32 GetOldValue() const { return mOldValue; }
    qint32 GetNewValue() const { return mNewValue; }

private:
    void Apply(qint32 value, const char* step);

    int mCommandId;
    std::unique_ptr<HeldVideoRecorder> mRecorder;
    qint32 mOldValue = 0;
    qint32 mNewValue;
};
