#pragma once
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QMap>
#include <QPair>
#include <QUuid>
#include <QVector>

#include <vector>

class FirmwareUpgradeManager;
class InstructionTextLabel;
class InterfaceWidgetContainer;
class OrvikFirmwareUpgradeStatusEventArgs;
class QVBoxLayout;
class SensorWidgetContainer;
class SetupInterfaceInfo;
namespace Korvel {
class AccessoryChangedEventArgs;
class ChannelEventArgs;
class ComputerInterfaceRemovedEventArgs;
class CustomerTimerEventArgs;
class ExpansionPortActivatedEventArgs;
class IInterface;
class IInterfaceChannel;
class IKorvel;
class IOutput;
class ISensor;
class IVideoSensor;
class InterfaceEventArgs;
class InterfaceRemovedEventArgs;
class OutputChangedEventArgs;
class ProbeEventArgs;
class SensorEventArgs;
class VideoSensorEventArgs;
class VideoSensorRemovedEventArgs;
} // namespace Korvel

// The heart of the hardware set-up panel: one block per interface the hub announced, in the order
// they came, and below them the rows of the sensors the experiment keeps while their devices are
// absent. It follows the hub's events and the firmware upgrades, chooses the instruction text of the
// view above it and runs a title's request to remove its interface. It owns the blocks' records; the
// blocks go with the next turn of the event loop, since a handler may still run on them. Main thread.
class HardwareSetupMainWidget : public QFrame, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit HardwareSetupMainWidget(QWidget* parent);
    ~HardwareSetupMainWidget() override;

    void UpdateInstructionalText();
    void RebuildDisconnectedSensors();
    // The experiment closed: every block and record goes.
    void Clear();
    // The block that shows the channel: a port of the digital adapters is shown by the adapter's host.
    InterfaceWidgetContainer* FindBlockForChannel(Korvel::IInterfaceChannel* channel) const;
    InterfaceWidgetContainer* FindBlock(Korvel::IInterface* iface) const { return mBlocks.value(iface); }
    // The blocks in the order they stand.
    QList<InterfaceWidgetContainer*> GetBlocks() const;
    const std::vector<SetupInterfaceInfo*>& GetInterfaceInfos() const { return mInterfaceInfos; }
    SensorWidgetContainer* GetDisconnectedSensors() const { return mDisconnectedSensors; }
    InstructionTextLabel* GetDisplacedLabel() const { return mDisplacedLabel; }
    // How often the list of absent sensors was built again, for the benchmark.
    int GetDisconnectedRebuildCount() const { return mDisconnectedRebuilds; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void SignalUpdateInstructionalText(const QString& text);

public slots:
    void SlotRemoveInterface(SetupInterfaceInfo* iface);

private:
    void Subscribe(bool subscribe);
    // Refresh after a change: the instruction text, then the absent sensors.
    void Refresh();
    InterfaceWidgetContainer* MakeBlock(SetupInterfaceInfo* info);
    void DropBlock(InterfaceWidgetContainer* block);
    InterfaceWidgetContainer* TakeBlock(Korvel::IInterface* iface);
    SetupInterfaceInfo* FindInfo(Korvel::IInterface* iface) const;
    void DeleteInfo(SetupInterfaceInfo* info);
    bool HasSeveralWiredInterfaces(Korvel::IInterface* iface, bool countIt) const;
    void RefreshWiredInterfaceNames();
    // The interface whose block shows a timer's first channel.
    Korvel::IInterface* TimerBlockInterface(const Korvel::CustomerTimerEventArgs& args) const;
    InterfaceWidgetContainer* SensorBlock(Korvel::ISensor* sensor) const;
    void AddSensorRow(InterfaceWidgetContainer* block, Korvel::ISensor* sensor);
    void PairPhotogates(Korvel::ISensor* sensor);
    InterfaceWidgetContainer* ComputerBlock(Korvel::IInterface* computer);
    bool IsDisconnectedSensor(Korvel::ISensor* sensor) const;

    void OnInterfaceAdded(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceRemoved(Korvel::IKorvel& hub, Korvel::InterfaceRemovedEventArgs& args);
    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceConnection(Korvel::IInterface* iface, bool connected);
    void OnSensorAdded(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRemoved(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorRestored(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorConnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void OnSensorDisconnected(Korvel::IKorvel& hub, Korvel::SensorEventArgs& args);
    void AddSensor(Korvel::ISensor* sensor);
    void OnOutputAdded(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputRemoved(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnAccessoryAdded(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    void OnAccessoryRemoved(Korvel::IKorvel& hub, Korvel::AccessoryChangedEventArgs& args);
    void OnProbeChanged(Korvel::IKorvel& hub, Korvel::ProbeEventArgs& args);
    void OnChannelChanged(Korvel::IKorvel& hub, Korvel::ChannelEventArgs& args);
    void OnChannel(Korvel::IInterfaceChannel* channel);
    void OnVideoSensorAdded(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void OnVideoSensorRemoved(Korvel::IKorvel& hub, Korvel::VideoSensorRemovedEventArgs& args);
    void OnVideoSensorAttached(Korvel::IKorvel& hub, Korvel::VideoSensorEventArgs& args);
    void AddCamera(Korvel::IVideoSensor* camera, bool withRecord);
    void OnComputerInterfaceRemoved(Korvel::IKorvel& hub, Korvel::ComputerInterfaceRemovedEventArgs& args);
    void OnCustomTimerAdded(Korvel::IKorvel& hub, Korvel::CustomerTimerEventArgs& args);
    void OnCustomTimerRemoved(Korvel::IKorvel& hub, Korvel::CustomerTimerEventArgs& args);
    void OnExpansionPortActivated(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnExpansionPortRestored(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnExpansionPort(Korvel::IInterface* iface);
    void OnFirmwareUpgradeStatus(FirmwareUpgradeManager& manager, OrvikFirmwareUpgradeStatusEventArgs& args);

    QVBoxLayout* mLayout = nullptr;
    QVBoxLayout* mBlockLayout = nullptr;
    std::vector<SetupInterfaceInfo*> mInterfaceInfos;
    QMap<Korvel::IInterface*, InterfaceWidgetContainer*> mBlocks;
    InstructionTextLabel* mDisplacedLabel = nullptr;
    SensorWidgetContainer* mDisconnectedSensors = nullptr;
    // The output-changed handler runs on the main thread and may be reached again from inside its
    // own refresh; a plain lock would wait for itself there.
    bool mInOutputChanged = false;
    int mDisconnectedRebuilds = 0;
    // The absent sensors the rows show now.
    QVector<QPair<Korvel::ISensor*, QUuid>> mShownDisconnected;
    bool mDisconnectedBuilt = false;
};
