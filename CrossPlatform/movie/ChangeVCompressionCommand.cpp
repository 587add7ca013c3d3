/*
 * Swaps a recorder's video compressor, passing the one in use at construction to the base class as
 * the old device. When the recorder refuses a compressor, Apply logs it, shows an error box with
 * its name and turns to the default one.
 */
#include "CrossPlatform/movie/ChangeVCompressionCommand.h"

#include "framework/core/language/ZResourceManager.h"
#include "video/services/IAVDeviceEnumerator.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/VideoMessageBoxes.h"

#include <QApplication>
#include <QDebug>

namespace {
constexpr int RefusedCompressorText = 10382;
constexpr int CompressorDeviceKind = 2;
} // namespace

ChangeVCompressionCommand::ChangeVCompressionCommand(
    OrvikVideo::IVideoRecorder* recorder, const QUuid& newID, const QString& text)
    : RecorderDeviceCommand(recorder, recorder ? recorder->GetVCompressionID() : QUuid(), newID, text,
        "ChangeVCompressionCommand")
{
}

void ChangeVCompressionCommand::Apply(const QUuid& device)
{
    // Qt stacks override cursors, so each needs its own restore; this one is restored before the
    // error box can open.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool taken = mRecorder->SetVCompression(device);
    QApplication::restoreOverrideCursor();
    if (taken)
        return;
    OrvikVideo::IAVDeviceEnumerator* devices = mRecorder->GetDeviceEnumerator();
    // Without an enumerator the box still appears, with an empty name.
    const QString name = devices ? devices->GetDeviceDisplayName(device, CompressorDeviceKind) : QString();
    qWarning() << "ChangeVCompressionCommand: the recorder refused the compressor" << device;
    ShowVideoErrorBox(ZResourceManager::GetString(RefusedCompressorText).arg(name));
    // The dialog may have let the recorder go.
    if (!mRecorder)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    mRecorder->SetVCompression(OrvikVideo::DefaultDeviceUID);
    QApplication::restoreOverrideCursor();
}
