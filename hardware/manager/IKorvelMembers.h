/*
 * Holds two lists as macros that take another macro, X, and apply it to each entry, so one list
 * can yield different code at each use. IKorvel passes an X that turns X(OnError,
 * HubEvent<ErrorEventArgs>) into the member "HubEvent<ErrorEventArgs> OnError;". Names are looked
 * up where the list is expanded, so this header needs no includes, but the place of use must have
 * declared the argument classes and event aliases. Each line except a list's last must end in a
 * backslash, and a line comment inside a list would swallow all entries after it.
 */
#pragma once

// The hub's events and operations, each in its one order. IKorvel declares its members from these two
// lists, so the order of its events (and with it their construction and reverse destruction) and the
// order of its operation table cannot drift from them.
//   KORVEL_EVENTS:     X(name, event type)
//   KORVEL_OPERATIONS: X(result, name, (parameters)), with qualified names, so that the implementation
//                      can declare its overrides from the list too.

#define KORVEL_EVENTS(X)                                                                                     \
    X(OnSamplingStopped, SamplingStoppedEvent)                                                               \
    X(OnError, HubEvent<ErrorEventArgs>)                                                                     \
    X(OnHardwareReset, HubNotice)                                                                            \
    X(OnStartupPollsDone, HubNotice)                                                                         \
    X(OnInterfacesLoaded, HubNotice)                                                                         \
    X(OnSuspendEnded, HubNotice)                                                                             \
    X(OnInterfaceSupportQuery, HubEvent<InterfaceSupportQueryEventArgs>)                                     \
    X(OnSensorSupportQuery, HubEvent<SensorSupportQueryEventArgs>)                                           \
    X(OnInterfaceAdded, HubEvent<InterfaceEventArgs>)                                                        \
    X(OnInterfaceRemoved, HubEvent<InterfaceRemovedEventArgs>)                                               \
    X(OnInterfaceConnected, HubEvent<InterfaceEventArgs>)                                                    \
    X(OnInterfaceDisconnected, HubEvent<InterfaceEventArgs>)                                                 \
    X(OnInterfaceSubtypeChanged, HubEvent<InterfaceSubtypeChangedEventArgs>)                                 \
    X(OnInterfaceNameChanged, HubEvent<InterfaceEventArgs>)                                                  \
    X(OnInterfaceMatchQuery, HubEvent<InterfaceMatchQueryEventArgs>)                                         \
    X(OnInterfaceMatchComplete, HubEvent<InterfaceMatchCompleteEventArgs>)                                   \
    X(OnInterfaceMatchFailed, HubEvent<InterfaceMatchFailedEventArgs>)                                       \
    X(OnOrvcodeStatusChanged, HubEvent<OrvcodeStatusChangedEventArgs>)                                       \
    X(OnSensorAdded, HubEvent<SensorEventArgs>)                                                              \
    X(OnSensorPlacementPending, HubEvent<SensorEventArgs>)                                                   \
    X(OnSensorRemoved, HubEvent<SensorEventArgs>)                                                            \
    X(OnSensorRestored, HubEvent<SensorEventArgs>)                                                           \
    X(OnSensorConnected, HubEvent<SensorEventArgs>)                                                          \
    X(OnSensorDisconnected, HubEvent<SensorEventArgs>)                                                       \
    X(OnSensorTurnedOn, HubEvent<SensorEventArgs>)                                                           \
    X(OnSensorTurnedOff, HubEvent<SensorEventArgs>)                                                          \
    X(OnSensorNameChanged, HubEvent<SensorEventArgs>)                                                        \
    X(OnSensorDisplayNameChanged, HubEvent<SensorEventArgs>)                                                 \
    X(OnSensorSampleRateReset, HubEvent<SensorEventArgs>)                                                    \
    X(OnSensorSampleRateChanged, HubEvent<SensorEventArgs>)                                                  \
    X(OnSensorConstantChanged, HubEvent<SensorConstantEventArgs>)                                            \
    X(OnSensorRangeChanged, HubEvent<SensorConstantEventArgs>)                                               \
    X(OnProbeChanged, HubEvent<ProbeEventArgs>)                                                              \
    X(OnSensorRemoveQuery, HubEvent<SensorQueryEventArgs>)                                                   \
    X(OnSensorAddQuery, HubEvent<SensorQueryEventArgs>)                                                      \
    X(OnInterfaceQuery, HubEvent<InterfaceQueryEventArgs>)                                                   \
    X(OnInterfaceRemoveQuery, HubEvent<InterfaceQueryEventArgs>)                                             \
    X(OnOutputRemoveQuery, HubEvent<OutputQueryEventArgs>)                                                   \
    X(OnAccessoryRemoveQuery, HubEvent<AccessoryQueryEventArgs>)                                             \
    X(OnVideoSensorAdded, HubEvent<VideoSensorEventArgs>)                                                    \
    X(OnVideoSensorRemoved, HubEvent<VideoSensorRemovedEventArgs>)                                           \
    X(OnVideoSensorRestored, HubEvent<VideoSensorEventArgs>)                                                 \
    X(OnVideoSensorQuery, HubEvent<VideoSensorQueryEventArgs>)                                               \
    X(OnVideoSensorConnected, HubEvent<VideoSensorConnectionEventArgs>)                                      \
    X(OnVideoSensorDisconnected, HubEvent<VideoSensorConnectionEventArgs>)                                   \
    X(OnVideoSensorTurnedOn, HubEvent<VideoSensorEventArgs>)                                                 \
    X(OnVideoSensorTurnedOff, HubEvent<VideoSensorEventArgs>)                                                \
    X(OnVideoSensorNameChanged, HubEvent<VideoSensorEventArgs>)                                              \
    X(OnMeasurementAdded, HubEvent<MeasurementAddedEventArgs>)                                               \
    X(OnMeasurementRemoved, HubEvent<MeasurementRemovedEventArgs>)                                           \
    X(OnMeasurementRestored, HubEvent<MeasurementEventArgs>)                                                 \
    X(OnMeasurementReattached, HubEvent<MeasurementEventArgs>)                                               \
    X(OnMeasurementDetached, HubEvent<MeasurementEventArgs>)                                                 \
    X(OnMeasurementConnected, HubEvent<MeasurementEventArgs>)                                                \
    X(OnMeasurementDisconnected, HubEvent<MeasurementEventArgs>)                                             \
    X(OnMeasurementNameChanged, HubEvent<MeasurementEventArgs>)                                              \
    X(OnMeasurementRemoveQuery, HubEvent<MeasurementQueryEventArgs>)                                         \
    X(OnSensorMeasurementsAdding, HubEvent<SensorEventArgs>)                                                 \
    X(OnSensorMeasurementsAdded, HubEvent<SensorEventArgs>)                                                  \
    X(OnSensorMeasurementsRemoving, HubEvent<SensorEventArgs>)                                               \
    X(OnSensorMeasurementsRemoved, HubEvent<SensorEventArgs>)                                                \
    X(OnVideoMeasurementAdded, HubEvent<VideoMeasurementEventArgs>)                                          \
    X(OnVideoMeasurementRemoved, HubEvent<VideoMeasurementRemovedEventArgs>)                                 \
    X(OnVideoMeasurementRestored, HubEvent<VideoMeasurementEventArgs>)                                       \
    X(OnChannelConnected, HubEvent<ChannelEventArgs>)                                                        \
    X(OnChannelDisconnected, HubEvent<ChannelEventArgs>)                                                     \
    X(OnDigitalEvent, HubEvent<DigitalEventArgs>)                                                            \
    X(OnDownloadLoggedDataQuery, HubEvent<DownloadLoggedDataQueryArgs>)                                      \
    X(OnStartLoggedDataRun, HubEvent<StartLoggedDataRunArgs>)                                                \
    X(OnEndLoggedDataRun, HubEvent<EndLoggedDataRunArgs>)                                                    \
    X(OnTriggerArmed, IntNotice)                                                                             \
    X(OnTriggerFired, IntNotice)                                                                             \
    X(OnFrameComplete, IntNotice)                                                                            \
    X(OnBLETimeSynced, HubEvent<BLETimeSynceEventArgs>)                                                      \
    X(OnComputerInterfaceRemoved, HubEvent<ComputerInterfaceRemovedEventArgs>)                               \
    X(OnCustomTimerAdded, HubEvent<CustomerTimerEventArgs>)                                                  \
    X(OnCustomTimerRemoved, HubEvent<CustomerTimerEventArgs>)                                                \
    X(OnCustomTimerChanged, HubEvent<CustomerTimerEventArgs>)                                                \
    X(OnExpansionPortActivated, HubEvent<ExpansionPortActivatedEventArgs>)                                   \
    X(OnExpansionPortLoaded, HubEvent<ExpansionPortActivatedEventArgs>)                                      \
    X(OnOutputAdded, OutputEvent<OutputChangedEventArgs>)                                                    \
    X(OnOutputRemoved, OutputEvent<OutputChangedEventArgs>)                                                  \
    X(OnOutputActivated, OutputEvent<OutputChangedEventArgs>)                                                \
    X(OnOutputDeactivated, OutputEvent<OutputChangedEventArgs>)                                              \
    X(OnOutputEnabledChanged, OutputEvent<OutputChangedEventArgs>)                                           \
    X(OnOutputNameChanged, OutputEvent<OutputNameChangedEventArgs>)                                          \
    X(OnOutputDisplayNameChanged, OutputEvent<OutputChangedEventArgs>)                                       \
    X(OnAccessoryAdded, HubEvent<AccessoryChangedEventArgs>)                                                 \
    X(OnAccessoryRemoved, HubEvent<AccessoryChangedEventArgs>)                                               \
    X(OnAccessoryActivated, HubEvent<AccessoryChangedEventArgs>)                                             \
    X(OnAccessoryDeactivated, HubEvent<AccessoryChangedEventArgs>)                                           \
    X(OnAccessoryDisplayNameChanged, HubEvent<AccessoryChangedEventArgs>)                                    \
    X(OnMeltTempCommand, HubEvent<MeltTempCommandEventArgs>)                                                 \
    X(OnStressStrainUsageChanged, HubEvent<StressStrainUsageChangedEventArgs>)                               \
    X(OnWatchedMeasurementEvent, HubEvent<InterfaceEventArgs>)                                               \
    X(OnInterfaceStateChanged, HubEvent<InterfaceStateChangedEventArgs>)                                     \
    X(OnSensorCleared, HubEvent<SensorClearedEventArgs>)                                                     \
    X(OnCustomTimerUpdated, HubEvent<CustomerTimerEventArgs>)                                                \
    X(OnChannelSwapped, HubEvent<ChannelSwappedEventArgs>)                                                   \
    X(OnPolynomialCalibrationChanged, HubEvent<PolynomialCalibrationChangedEventArgs>)                       \
    X(OnBatteryStatusChanged, HubEvent<BatteryStatusChangedEventArgs>)                                       \
    X(OnConnectAndHarvestDataQuery, HubEvent<ConnectAndHarvestDataQueryEventArgs>)                           \
    X(OnHarvestDataProgress, HubEvent<HarvestDataProgressEventArgs>)                                         \
    X(OnSensorZeroed, HubEvent<SensorEventArgs>)                                                             \
    X(OnSensorZeroCleared, HubEvent<SensorEventArgs>)

// With IKorvel's X, the entry X(bool, IsSampling, ()) becomes "virtual bool IsSampling() = 0;".
// The parameter list keeps its own parentheses so that its commas stay within one macro argument.
// Angle brackets give no such protection: a result type with a bare comma, such as a map of two
// types, would split into two arguments and needs an alias. SensorChannelMap stands unqualified
// because it is a member of IKorvel, visible in the class and those derived from it.
// OnBLEInterfaceConnected is an operation to call, not an event, despite its prefix. A new entry
// here must be implemented by every concrete hub.
#define KORVEL_OPERATIONS(X)                                                                                 \
    X(int, GetStatus, ())                                                                                    \
    X(int, StartSampling, (bool restart))                                                                    \
    X(int, StopSampling, (bool raiseEvent, bool restart))                                                    \
    X(bool, IsSampling, ())                                                                                  \
    X(QDateTime, GetStartTime, ())                                                                           \
    X(bool, SetWatchedMeasurement, (const QUuid& measurement))                                               \
    X(bool, ClearWatchedMeasurement, ())                                                                     \
    X(QUuid, GetWatchedMeasurement, ())                                                                      \
    X(bool, ExportLoggedData, (const QVector<Korvel::ISensor*>& sensors, bool flag))                         \
    X(bool, HasMixedWirelessLinks, ())                                                                       \
    X(bool, IsInterfaceSupported, (int type))                                                                \
    X(Korvel::IInterface*, RestoreInterface, (Korvel::IInterface * iface, SensorChannelMap sensors))         \
    X(Korvel::IInterface*, AddInterface, (int type, int subtype))                                            \
    X(Korvel::IInterface*, CreateBLEInterface,                                                               \
        (int type, int subtype, const QString& portName, bool useMatcher, bool matcherFlag))                 \
    X(Korvel::IOutput*, AddCartOutputAccessory, (int kind, Korvel::IInterface* iface))                       \
    X(bool, AttachCartAccessory, (int kind, Korvel::IInterface* iface))                                      \
    X(bool, RemoveCartAccessory, (int kind, Korvel::IInterface* iface))                                      \
    X(void, RemoveInterfaceWithSensors,                                                                      \
        (Korvel::IInterface * iface, SensorChannelMap sensors, bool disconnect))                             \
    X(void, RemoveInterface, (Korvel::IInterface * iface, bool disconnect, bool keepForReset))               \
    X(OrvikSensor*, CreateSensorFromXml, (const QDomElement& element))                                       \
    X(OrvikSensor*, AddUnconnectedSensor, (int sensorId))                                                    \
    X(bool, UnplugSensor, (Korvel::ISensor * sensor, bool keep, Korvel::IInterfaceChannel* probeChannel))    \
    X(bool, RemoveSensor, (Korvel::ISensor * sensor, bool keep, Korvel::IInterfaceChannel* probeChannel))    \
    X(bool, DeleteRemovedSensor, (const QUuid& euid))                                                        \
    X(bool, PlaceSensor,                                                                                     \
        (Korvel::ISensor * sensor, Korvel::IInterface * iface,                                               \
            QVector<Korvel::IInterfaceChannel*> channels))                                                   \
    X(bool, RestoreSensor, (Korvel::ISensor * sensor))                                                       \
    X(VideoSensor*, AddVideoFileSensor, (const QUuid& euid, bool on, bool announce))                         \
    X(VideoSensor*, AddVideoSnapshotSensor, (const QUuid& euid, bool on, bool announce))                     \
    X(bool, RemoveVideoSensor, (const QUuid& euid, bool keep))                                               \
    X(bool, RestoreVideoSensor, (Korvel::IVideoSensor * sensor, bool a, bool b, bool c))                     \
    X(Korvel::IVideoSensor*, FindRemovedVideoSensor, (const QUuid& euid))                                    \
    X(Korvel::IVideoSensor*, FindVideoSensor, (const QUuid& euid))                                           \
    X(QUuid, GetSoundInputDevice, ())                                                                        \
    X(void, SetSoundInputDevice, (const QUuid& device))                                                      \
    X(bool, RemoveAccessory, (Korvel::IOutput * output, bool keep))                                          \
    X(bool, DeleteRemovedAccessory, (const QUuid& euid))                                                     \
    X(bool, RestoreAccessory, (Korvel::IOutput * output))                                                    \
    X(QVector<Korvel::IInterface*>, GetInterfaces, ())                                                       \
    X(OrvikDigitalInterface*, GetDigitalInterface, ())                                                       \
    X(QVector<Korvel::ISensor*>, GetSensors, ())                                                             \
    X(bool, AreAllSensorsOff, ())                                                                            \
    X(bool, IsSensorRegistered, (const QUuid& euid, Korvel::ISensor* sensor))                                \
    X(QVector<Korvel::ISensor*>, GetConnectedSensors, ())                                                    \
    X(QVector<Korvel::ISensor*>, GetActiveSensors, ())                                                       \
    X(QVector<Korvel::ISensor*>, GetConnectedSensorsExceptAdapters, ())                                      \
    X(QVector<Korvel::ISensor*>, GetSensorsExceptAdapters, ())                                               \
    X(QVector<Korvel::ISensor*>, GetSampledSensors, ())                                                      \
    X(QVector<Korvel::ISensor*>, GetUnconnectedSensors, ())                                                  \
    X(Korvel::ISensor*, FindSensorById, (int sensorId))                                                      \
    X(Korvel::ISensor*, FindSensorByEuid, (const QUuid& euid))                                               \
    X(Korvel::IMeasurement*, FindMeasurementByEuid, (const QUuid& euid))                                     \
    X(Korvel::IOutput*, FindOutputByEuid, (const QUuid& euid))                                               \
    X(Korvel::IInterface*, GetInterfaceByEUID, (const QUuid& euid))                                          \
    X(Korvel::IInterface*, GetInterfaceByPortName, (const QString& portName))                                \
    X(QVector<Korvel::IVideoSensor*>, GetVideoSensors, ())                                                   \
    X(QVector<Korvel::IVideoSensor*>, GetComputerVideoSensors, ())                                           \
    X(QVector<Korvel::IVideoSensor*>, GetBoundComputerVideoSensors, ())                                      \
    X(QVector<Korvel::IMeasurement*>, GetMeasurements, ())                                                   \
    X(Korvel::IFrameMode*, GetTriggerState, ())                                                              \
    X(void, SetSamplingStopFlag, (bool stop))                                                                \
    X(void, DetectSerialDevices, ())                                                                         \
    X(void, SetLoadMode, (bool holdPolling, bool dropPendingSensors))                                        \
    X(void, SetDropPendingSensors, (bool drop))                                                              \
    X(void, ClearLoadMode, ())                                                                               \
    X(int, Load, (const QDomElement& hardware))                                                              \
    X(int, Save, (QDomElement & hardware))                                                                   \
    X(void, ResetHardware, ())                                                                               \
    X(bool, IsSensorNameInUse, (const QString& name))                                                        \
    X(bool, HasDuplicateSensor, (int sensorId))                                                              \
    X(bool, HasSensorOnTwoInterfaces, (int sensorId))                                                        \
    X(bool, IsTolvaneHardwareMode, ())                                                                       \
    X(Korvel::IInterfaceChannel*, FindFreeChannel, (int kind))                                               \
    X(Korvel::IInterfaceChannel*, FindFreeAdapterPortChannel, ())                                            \
    X(QVector<Korvel::IInterfaceChannel*>, GetChannelsWithSensorId, (int sensorId))                          \
    X(QVector<Korvel::IInterfaceChannel*>, GetSensorChannels, (Korvel::ISensor * sensor))                    \
    X(bool, HasExpansionPortMode, ())                                                                        \
    X(void, SetOutputsDcVoltage, (Korvel::IInterface * iface, double volts))                                 \
    X(bool, NeedsPhotogateSpacing,                                                                           \
        (QVector<Korvel::IInterfaceChannel*> channels, int sensorId, int measurementId, double* spacing))    \
    X(QVector<Korvel::IInterfaceChannel*>, GetChannelsOfCustomTimer, (Korvel::ICustomTimer * timer))         \
    X(Korvel::IInterfaceChannel*, FindChannelOfOutput, (Korvel::IOutput * output))                           \
    X(QVector<Korvel::IOutput*>, GetOutputsOfKind, (int kind, QVector<Korvel::IInterface*>& interfaces))     \
    X(void, DeleteDigitalInterface, ())                                                                      \
    X(void, SetNoUnitText, (const QString& text))                                                            \
    X(void, SetInputNamePattern, (const QString& pattern))                                                   \
    X(void, SetUsbPortName, (const QString& text))                                                           \
    X(void, SetNoUsbPortName, (const QString& text))                                                         \
    X(void, SetGatePortTemplate, (const QString& pattern))                                                   \
    X(QString, GetUsbPortName, ())                                                                           \
    X(QString, GetNoUsbPortName, ())                                                                         \
    X(QString, GetGatePortTemplate, ())                                                                      \
    X(void, GetSoundSampleRates, (QVector<int> & rates))                                                     \
    X(void, GetAvailableConnections, (Korvel::IInterface * iface, QList<ConnectionPort> & ports))            \
    X(bool, IsBLEDongleAvailable, ())                                                                        \
    X(bool, StartScanning, ())                                                                               \
    X(bool, StopScanning, ())                                                                                \
    X(bool, CanScanThroughBridge, ())                                                                        \
    X(void, ConnectNamedDevice, (const QString& name))                                                       \
    X(bool, IsKnownUsbDevicePresent, ())                                                                     \
    X(bool, ReleaseUsbDevices, ())                                                                           \
    X(bool, HasStandardBLEInterface, ())                                                                     \
    X(bool, SyncBLETime, ())                                                                                 \
    X(bool, IsDigitalOutputEnabled, ())                                                                      \
    X(bool, AddRememberedName, (const QString& name))                                                        \
    X(bool, RemoveRememberedName, (const QString& name))                                                     \
    X(bool, ContainsRememberedName, (const QString& name))                                                   \
    X(void, PollForConnections, ())                                                                          \
    X(void, StartTimers, ())                                                                                 \
    X(void, StopTimers, ())                                                                                  \
    X(bool, IsPolling, ())                                                                                   \
    X(bool, DisconnectSensor, (Korvel::ISensor * sensor, bool keep))                                         \
    X(bool, RemoveAdapterPortSensors, (Korvel::IInterfaceChannel * channel))                                 \
    X(OrvikSensor*, CreateUnconnectedSensor, (int sensorId))                                                 \
    X(void, OnBLEInterfaceConnected, (Korvel::IInterface * iface, bool connected))                           \
    X(OrvikVideo::ZVideoServices*, GetVideoServices, ())                                                     \
    X(void, SetVideoServices, (OrvikVideo::ZVideoServices * services))                                       \
    X(void, Suspend, ())                                                                                     \
    X(void, Resume, ())                                                                                      \
    X(IDerivativeSettings*, GetDerivativeSettings, ())                                                       \
    X(void, SetDerivativeSettings, (const IDerivativeSettings& settings))
