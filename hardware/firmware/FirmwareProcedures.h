#pragma once
#include <cstdint>

class QByteArray;

class OrvikFirmwareDevice;

// The upgrade procedures of the interfaces reached by a USB cable the handheld and the Strano
// datalogger. Each is one
// step of work on the device, run on the firmware manager's worker: true when it is finished (it reported its
// result), false when it stamped the device and sent it into its boot loader (or on to its next stage), from
// which it comes back for the next step. The only progress kept between steps is the device's
// second-stage flag; every failure is logged and reported, and final.

// The procedure of the device id; an id without one is finished at once.
bool DispatchFirmwareUpgrade(OrvikFirmwareDevice& device, uint32_t deviceId);
// Device id 9, by its first record: the sensor-bus flash for type 11, the PSoC boot loader for 25.
bool DispatchBrenxLinkUpgrade(OrvikFirmwareDevice& device);

bool RunSensorBusFlashProcedure(OrvikFirmwareDevice& device);
bool RunPsocBootloaderProcedure(OrvikFirmwareDevice& device);
bool RunBleBridgeProcedure(OrvikFirmwareDevice& device);
bool RunUniversalInterfaceProcedure(OrvikFirmwareDevice& device);
bool RunGorlamProcedure(OrvikFirmwareDevice& device);
bool RunFennetProcedure(OrvikFirmwareDevice& device);
// The handheld: stamped and restarted, its images from its extended boot loader, then restarted into
// its new firmware for the datasheets.
bool RunHandheldProcedure(OrvikFirmwareDevice& device);
// The Strano datalogger drops to its bare USB controller (product 8497), which takes the rest.
bool RunStranoProcedure(OrvikFirmwareDevice& device);
// A wireless sensor (ids 1024 to 1279 with a Bluetooth LE driver): over the air in one step, or on its
// USB cable through its boot loader, its USB bridge and then its own image.
bool RunWirelessSensorProcedure(OrvikFirmwareDevice& device);
bool RunWirelessSensorUsbProcedure(OrvikFirmwareDevice& device);
// Cuts a second-generation wireless image of exactly 0xB0000 bytes behind its last used byte below
// 0xAF000, to the next 4 KiB, and moves the block from 0xAF000 there; false (logged) for another size.
bool CutWirelessImage(QByteArray& image);
// The older Skerrit2 procedure that goes on to its Bluetooth module once the module stage is set.
bool RunSkerrit2ModuleProcedure(OrvikFirmwareDevice& device);

// Puts the dispatch into the firmware manager's procedure table for every id that has a procedure.
void RegisterFirmwareProcedures();
