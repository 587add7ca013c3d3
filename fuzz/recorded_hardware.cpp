// The recorded hardware of a saved block program: the bytes are its hardware document. It is matched
// against a fixed set-up (a sensor-bus interface with a temperature sensor on port 1, an analog
// interface, a waiting cart) and what is missing is made through a recording constructor; the
// manager is reset after each input.
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/HardwareBuses.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/ZHardwareMapper.h"
#include "hardware/manager/ZHardwareMatcher.h"
#include "tests/support/hardware/RecordingHardwareConstructor.h"
#include "tests/support/hardware/ScriptedInterface.h"

#include <QCoreApplication>
#include <QDir>

#include <cstddef>
#include <cstdint>

namespace {

OrvikHardware* RecordedHardwareHub()
{
    SetResourceDir(QDir(QCoreApplication::applicationDirPath()));
    if (!ZDatasheetCatalog::Instance().Load())
        return nullptr;
    OrvikHardware::Create(true, HardwareBuses());
    return OrvikHardware::Instance();
}

void LayFixtureSetup(OrvikHardware& hub)
{
    auto* bus = new ScriptedInterface(3);
    hub.AppendInterface(bus);
    bus->AddSensorToChannel(bus->GetOrvikChannels().value(0), 1001, false);
    hub.AppendInterface(new ScriptedInterface(10));
    auto* cart = new ScriptedInterface(1029);
    cart->SetConnected(false);
    hub.AppendInterface(cart);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static OrvikHardware* hub = RecordedHardwareHub();
    if (!hub)
        return 0;
    ZHardwareMatcher matcher;
    if (!matcher.LoadSavedHardware(QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size))))
        return 0;
    LayFixtureSetup(*hub);
    RecordingHardwareConstructor constructor;
    matcher.SetHardwareConstructor(&constructor);
    ZHardwareMapper mapper;
    matcher.Match(mapper);
    hub->ResetHardware();
    return 0;
}
