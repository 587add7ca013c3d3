// The recorder's property panel over the scripted camera: frame rate and size, devices, volume and
// the picture settings the scripted camera offers.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/propertyadapters/video/PropertyVideoRecorderAdapter.h"
#include "tests/support/video/ScriptedCameraRecorder.h"
#include "tests/support/video/ScriptedDeviceEnumerator.h"
#include "tests/support/video/ScriptedVideoExposure.h"

namespace Screenshots {

// Connects a scripted camera, puts an adapter over it and writes one picture of the dialog showing
// that adapter's properties. Each object is declared after the one it is given, so destruction
// runs in the safe order: dialog, adapter, recorder, then the device list.
void ShootRecorderPanel()
{
    ScriptedDeviceEnumerator devices({ QStringLiteral("Lab Camera"), QStringLiteral("Document Camera") },
        { QStringLiteral("Lab Microphone") });
    devices.EnumerateDevices(false);
    ScriptedCameraRecorder recorder(&devices, nullptr);
    recorder.Connect(
        devices.IdOf(OrvikVideo::DeviceType::Video, QStringLiteral("Lab Camera")), QUuid(), QUuid());
    // Both ranges are set before the adapter is built, so they are in place whenever the panel
    // reads them.
    recorder.Exposure()->SetRange(OrvikVideo::ExposureParameters::ExposureGroup, -13, -1, 1, -6, true);
    recorder.Exposure()->SetRange(OrvikVideo::ExposureParameters::BrightnessGroup, 0, 255, 1, 128);
    {
        PropertyVideoRecorderAdapter adapter(&recorder);
        ZButtonPropertySplitDialog dialog(
            QStringLiteral("Lab Camera"), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        dialog.SetObject(&adapter, true);
        dialog.resize(480, 760);
        dialog.show();
        Settle();
        Write(dialog.grab(), QStringLiteral("recorder-panel.png"));
    }
    // The inner block has already destroyed the dialog and adapter, so neither can reach the
    // recorder while it disconnects.
    recorder.DisconnectAndClear();
}

} // namespace Screenshots
