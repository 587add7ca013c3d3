#pragma once
#include <cstdint>
#include <functional>

class OrvikFirmwareDevice;

// The upgrade procedure of each device family, keyed by device id (USB product id, else the Bluetooth
// LE device id). A procedure is one step of work on the device: true when it is finished (it reported
// its result), false when it reset the device, which will come back for the next step. Steps run on
// the firmware manager's worker thread. An id without a procedure has nothing to do.
// Threading: registered and looked up on the main thread.
class FirmwareProcedureTable
{
public:
    using Procedure = std::function<bool(OrvikFirmwareDevice& device)>;

    // Replaces the id's procedure; an empty one takes it away.
    static void Register(uint32_t deviceId, Procedure procedure);
    static void Unregister(uint32_t deviceId);
    // Empty when the id has none.
    static Procedure Find(uint32_t deviceId);
};
