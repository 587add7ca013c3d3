#pragma once
#include "CrossPlatform/outputs/IDigitalOutputWidgetControls.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFrame>
#include <QPointer>

#include <utility>
#include <vector>

class DigitalOutputWidget;
class ExpandableWidget;
class QUuid;
class QVBoxLayout;
namespace Korvel {
class ExpansionPortActivatedEventArgs;
class IKorvel;
class IOutput;
class OutputChangedEventArgs;
} // namespace Korvel

// The list of collapsible expansion-port panels of the digital output tool, one per interface, in the
// order they were made. A panel comes with its port's activation and hides with its deactivation; the
// header's expand and collapse go through undoable commands. Main thread.
class DigitalOutputWidgetContainer : public QFrame,
                                     public IDigitalOutputWidgetControls,
                                     public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit DigitalOutputWidgetContainer(QWidget* parent = nullptr);
    ~DigitalOutputWidgetContainer() override;

    // IDigitalOutputWidgetControls
    void ShowExpansionPort(Korvel::IInterface* iface) override;
    void HideExpansionPort(Korvel::IInterface* iface) override;

    // The panel of that EUID, else the first one; null without panels.
    ExpandableWidget* FindExpansionPort(const QUuid& euid) const;
    // The panel of exactly that EUID, or null.
    ExpandableWidget* FindExactExpansionPort(const QUuid& euid) const;
    // In the order of creation.
    std::vector<ExpandableWidget*> GetExpansionPorts() const;
    void RemoveAllExpansionPorts();
    // The panel's content when it is a DigitalOutputWidget.
    static DigitalOutputWidget* ContentOf(ExpandableWidget* panel);

public slots:
    void SlotButtonToggled(bool toggled);

private:
    void OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnExpansionPortActivated(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void Subscribe(bool subscribe);
    ExpandableWidget* PanelOf(Korvel::IInterface* iface) const;

    QVBoxLayout* mPanelList = nullptr;
    std::vector<std::pair<Korvel::IInterface*, QPointer<ExpandableWidget>>> mPanels;
};
