/*
 * Pins the hub interface's declaration: the names and order of its events and operations, and the
 * exact argument types of a sample of events. The event and operation lists are macros that apply
 * another macro to each entry, so the two helpers expand them with a macro that records names, and
 * the test compares the result with golden lists written out by hand. The static assertions work
 * at compile time, so a changed event type stops the build before a test can run. Adding, renaming
 * or moving an entry means changing the golden list and the expected count along with it.
 */
#include "framework/core/events/ZEventArgs.h"
#include "hardware/manager/IKorvel.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <type_traits>

namespace {

// Builds the list by expanding KORVEL_EVENTS inside the function body, so each declared event
// becomes one append statement. The names come out in the order of the macro list, which is what
// makes the order testable at all.
QStringList DeclaredHubEvents()
{
    QStringList names;
// The # operator turns the entry's name into text as it is spelled in the list. The type is taken
// as an argument only because the list passes it; the static assertions further down look at
// types.
#define KORVEL_EVENT_NAME(name, type) names.append(QStringLiteral(#name));
    KORVEL_EVENTS(KORVEL_EVENT_NAME)
#undef KORVEL_EVENT_NAME
    return names;
}

// Works as DeclaredHubEvents does, for the operations. The helper macro is undefined straight
// after its use, so its name does not stay defined for the rest of the file.
QStringList DeclaredHubOperations()
{
    QStringList names;
// Takes three arguments to match the entries of KORVEL_OPERATIONS but keeps only the name. A
// changed result type or parameter list therefore leaves this list as it was, while a renamed or
// moved operation shows up.
#define KORVEL_OPERATION_NAME(result, name, parameters) names.append(QStringLiteral(#name));
    KORVEL_OPERATIONS(KORVEL_OPERATION_NAME)
#undef KORVEL_OPERATION_NAME
    return names;
}

// The hub's events as subscribers know them, in member order.
const QStringList GoldenHubEvents = { "OnSamplingStopped", "OnError", "OnHardwareReset", "OnStartupPollsDone",
    "OnInterfacesLoaded", "OnSuspendEnded", "OnInterfaceSupportQuery", "OnSensorSupportQuery",
    "OnInterfaceAdded", "OnInterfaceRemoved", "OnInterfaceConnected", "OnInterfaceDisconnected",
    "OnInterfaceSubtypeChanged", "OnInterfaceNameChanged", "OnInterfaceMatchQuery",
    "OnInterfaceMatchComplete", "OnInterfaceMatchFailed", "OnOrvcodeStatusChanged", "OnSensorAdded",
    "OnSensorPlacementPending", "OnSensorRemoved", "OnSensorRestored", "OnSensorConnected",
    "OnSensorDisconnected", "OnSensorTurnedOn", "OnSensorTurnedOff", "OnSensorNameChanged",
    "OnSensorDisplayNameChanged", "OnSensorSampleRateReset", "OnSensorSampleRateChanged",
    "OnSensorConstantChanged", "OnSensorRangeChanged", "OnProbeChanged", "OnSensorRemoveQuery",
    "OnSensorAddQuery", "OnInterfaceQuery", "OnInterfaceRemoveQuery", "OnOutputRemoveQuery",
    "OnAccessoryRemoveQuery", "OnVideoSensorAdded", "OnVideoSensorRemoved", "OnVideoSensorRestored",
    "OnVideoSensorQuery", "OnVideoSensorConnected", "OnVideoSensorDisconnected", "OnVideoSensorTurnedOn",
    "OnVideoSensorTurnedOff", "OnVideoSensorNameChanged", "OnMeasurementAdded", "OnMeasurementRemoved",
    "OnMeasurementRestored", "OnMeasurementReattached", "OnMeasurementDetached", "OnMeasurementConnected",
    "OnMeasurementDisconnected", "OnMeasurementNameChanged", "OnMeasurementRemoveQuery",
    "OnSensorMeasurementsAdding", "OnSensorMeasurementsAdded", "OnSensorMeasurementsRemoving",
    "OnSensorMeasurementsRemoved", "OnVideoMeasurementAdded", "OnVideoMeasurementRemoved",
    "OnVideoMeasurementRestored", "OnChannelConnected", "OnChannelDisconnected", "OnDigitalEvent",
    "OnDownloadLoggedDataQuery", "OnStartLoggedDataRun", "OnEndLoggedDataRun", "OnTriggerArmed",
    "OnTriggerFired", "OnFrameComplete", "OnBLETimeSynced", "OnComputerInterfaceRemoved",
    "OnCustomTimerAdded", "OnCustomTimerRemoved", "OnCustomTimerChanged", "OnExpansionPortActivated",
    "OnExpansionPortLoaded", "OnOutputAdded", "OnOutputRemoved", "OnOutputActivated", "OnOutputDeactivated",
    "OnOutputEnabledChanged", "OnOutputNameChanged", "OnOutputDisplayNameChanged", "OnAccessoryAdded",
    "OnAccessoryRemoved", "OnAccessoryActivated", "OnAccessoryDeactivated", "OnAccessoryDisplayNameChanged",
    "OnMeltTempCommand", "OnStressStrainUsageChanged", "OnWatchedMeasurementEvent", "OnInterfaceStateChanged",
    "OnSensorCleared", "OnCustomTimerUpdated", "OnChannelSwapped", "OnPolynomialCalibrationChanged",
    "OnBatteryStatusChanged", "OnConnectAndHarvestDataQuery", "OnHarvestDataProgress", "OnSensorZeroed",
    "OnSensorZeroCleared" };

// The hub's operations in the order of its virtual table (the destructor follows them).
const QStringList GoldenHubOperations = { "GetStatus", "StartSampling", "StopSampling", "IsSampling",
    "GetStartTime", "SetWatchedMeasurement", "ClearWatchedMeasurement", "GetWatchedMeasurement",
    "ExportLoggedData", "HasMixedWirelessLinks", "IsInterfaceSupported", "RestoreInterface", "AddInterface",
    "CreateBLEInterface", "AddCartOutputAccessory", "AttachCartAccessory", "RemoveCartAccessory",
    "RemoveInterfaceWithSensors", "RemoveInterface", "CreateSensorFromXml", "AddUnconnectedSensor",
    "UnplugSensor", "RemoveSensor", "DeleteRemovedSensor", "PlaceSensor", "RestoreSensor",
    "AddVideoFileSensor", "AddVideoSnapshotSensor", "RemoveVideoSensor", "RestoreVideoSensor",
    "FindRemovedVideoSensor", "FindVideoSensor", "GetSoundInputDevice", "SetSoundInputDevice",
    "RemoveAccessory", "DeleteRemovedAccessory", "RestoreAccessory", "GetInterfaces", "GetDigitalInterface",
    "GetSensors", "AreAllSensorsOff", "IsSensorRegistered", "GetConnectedSensors", "GetActiveSensors",
    "GetConnectedSensorsExceptAdapters", "GetSensorsExceptAdapters", "GetSampledSensors",
    "GetUnconnectedSensors", "FindSensorById", "FindSensorByEuid", "FindMeasurementByEuid",
    "FindOutputByEuid", "GetInterfaceByEUID", "GetInterfaceByPortName", "GetVideoSensors",
    "GetComputerVideoSensors", "GetBoundComputerVideoSensors", "GetMeasurements", "GetTriggerState",
    "SetSamplingStopFlag", "DetectSerialDevices", "SetLoadMode", "SetDropPendingSensors", "ClearLoadMode",
    "Load", "Save", "ResetHardware", "IsSensorNameInUse", "HasDuplicateSensor", "HasSensorOnTwoInterfaces",
    "IsTolvaneHardwareMode", "FindFreeChannel", "FindFreeAdapterPortChannel", "GetChannelsWithSensorId",
    "GetSensorChannels", "HasExpansionPortMode", "SetOutputsDcVoltage", "NeedsPhotogateSpacing",
    "GetChannelsOfCustomTimer", "FindChannelOfOutput", "GetOutputsOfKind", "DeleteDigitalInterface",
    "SetNoUnitText", "SetInputNamePattern", "SetUsbPortName", "SetNoUsbPortName", "SetGatePortTemplate",
    "GetUsbPortName", "GetNoUsbPortName", "GetGatePortTemplate", "GetSoundSampleRates",
    "GetAvailableConnections", "IsBLEDongleAvailable", "StartScanning", "StopScanning",
    "CanScanThroughBridge", "ConnectNamedDevice", "IsKnownUsbDevicePresent", "ReleaseUsbDevices",
    "HasStandardBLEInterface", "SyncBLETime", "IsDigitalOutputEnabled", "AddRememberedName",
    "RemoveRememberedName", "ContainsRememberedName", "PollForConnections", "StartTimers", "StopTimers",
    "IsPolling", "DisconnectSensor", "RemoveAdapterPortSensors", "CreateUnconnectedSensor",
    "OnBLEInterfaceConnected", "GetVideoServices", "SetVideoServices", "Suspend", "Resume",
    "GetDerivativeSettings", "SetDerivativeSettings" };

using Hub = Korvel::IKorvel;

// The five shapes of event: hub and record, output and record, the hub alone, an integer alone, and
// the sampling-stopped event with its shared empty record.
static_assert(std::is_same_v<decltype(Hub::OnSamplingStopped), ZEvent<Hub&, const ZEventArgs&>>);
// The record is a non-const reference here, unlike the one of OnSamplingStopped, so a handler can
// write into it. is_same_v compares exactly: adding a const or dropping a reference fails the
// assertion.
static_assert(std::is_same_v<decltype(Hub::OnError), ZEvent<Hub&, Korvel::ErrorEventArgs&>>);
// With the hub as the only argument, a handler takes one parameter; a two-argument handler would
// not match this event.
static_assert(std::is_same_v<decltype(Hub::OnHardwareReset), ZEvent<Hub&>>);
static_assert(std::is_same_v<decltype(Hub::OnSuspendEnded), ZEvent<Hub&>>);
// Subscribers get only the number and no hub, so a handler that needs the hub has to hold its own
// reference to it.
static_assert(std::is_same_v<decltype(Hub::OnTriggerArmed), ZEvent<int>>);
static_assert(std::is_same_v<decltype(Hub::OnFrameComplete), ZEvent<int>>);
// For output events the first argument is the output itself and not the hub. A handler written for
// the hub's other events does not fit here.
static_assert(
    std::is_same_v<decltype(Hub::OnOutputAdded), ZEvent<Korvel::IOutput&, Korvel::OutputChangedEventArgs&>>);
static_assert(std::is_same_v<decltype(Hub::OnOutputDisplayNameChanged),
    ZEvent<Korvel::IOutput&, Korvel::OutputChangedEventArgs&>>);
// Accessory events pass the hub first, although the output events, which look alike, pass the
// output.
static_assert(
    std::is_same_v<decltype(Hub::OnAccessoryAdded), ZEvent<Hub&, Korvel::AccessoryChangedEventArgs&>>);
static_assert(
    std::is_same_v<decltype(Hub::OnWatchedMeasurementEvent), ZEvent<Hub&, Korvel::InterfaceEventArgs&>>);
static_assert(std::is_same_v<decltype(Hub::OnSensorZeroed), ZEvent<Hub&, Korvel::SensorEventArgs&>>);
static_assert(std::is_same_v<decltype(Hub::OnSensorZeroCleared), ZEvent<Hub&, Korvel::SensorEventArgs&>>);
// The hub can only be used through a derived class, because at least one operation stays pure
// virtual.
static_assert(std::is_abstract_v<Hub>);
// Deleting a derived hub through an IKorvel pointer is defined only with a virtual destructor.
static_assert(std::has_virtual_destructor_v<Hub>);

} // namespace

// Compares names by position and with case. Swapping OnTriggerArmed and OnTriggerFired, for
// example, keeps the count at 105 but fails the comparison of the lists.
TEST(HubDeclarationTest, EventsAndOperationsAreDeclaredInTheirFixedOrder)
{
    const QStringList events = DeclaredHubEvents();
    // The count is checked apart from the contents, so an added or lost entry is reported as a
    // plain number beside the long list difference. EXPECT lets the test go on, so both lists are
    // checked even if the events differ.
    EXPECT_EQ(events.size(), 105);
    EXPECT_EQ(events, GoldenHubEvents);
    const QStringList operations = DeclaredHubOperations();
    EXPECT_EQ(operations.size(), 119);
    // The order matters beyond style: these are virtual functions, and callers built against
    // another order would reach the wrong entry of the table.
    EXPECT_EQ(operations, GoldenHubOperations);
}
