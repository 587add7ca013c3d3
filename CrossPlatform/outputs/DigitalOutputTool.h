#pragma once
#include "CrossPlatform/workbook/WorkbookPageTool.h"
#include "framework/core/xml/ISavable.h"

class DigitalOutputWidgetContainer;
class QStackedLayout;
class QUuid;
class ZToolButtonControllerWithIcon;

namespace Korvel {
class ExpansionPortActivatedEventArgs;
class IInterface;
class IKorvel;
class IOutput;
class InterfaceEventArgs;
class OutputChangedEventArgs;
} // namespace Korvel

// The digital output page tool: an instruction text while no digital output is on, otherwise the list
// of expansion-port panels, one per interface whose port is active. It marks a panel whose port is not
// ready and locks its rows, and saves one "DigitalOutputInstance" per panel in the page tool manager's
// section. Shared by every page and owned by the page tool manager. Main thread only.
class DigitalOutputTool : public WorkbookPageTool, public ISavable
{
    Q_OBJECT

public:
    DigitalOutputTool();
    ~DigitalOutputTool() override;

    // Removes every panel.
    void ResetTool() override;
    void InitializeFrame() override;

    void ClearExpansionPorts();
    // The expansion-port blocks of the set-up panel call it when they clear their own.
    void ClearOutputRows();

    // The panel of the interface with the EUID, else the first one (null when there is none).
    QWidget* FindExpansionPort(const QUuid& euid) const;
    DigitalOutputWidgetContainer* GetContainer() const { return mContainer; }

    // 0: the instruction text, 1: the panels.
    int GetCurrentPage() const;
    int GetOutputRowCount() const;

    void Save(QDomElement& element) override;
    // Writes no hardware.
    void Load(QDomElement& element) override;

private:
    void Subscribe(bool subscribe);
    void OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnExpansionPortActivated(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnExpansionPortLoaded(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void UpdateInterfaceReadiness(Korvel::IInterface* iface, bool connected);
    // Marks the interface's own panel; events of interfaces without one change nothing.
    void MarkReadiness(Korvel::IInterface* iface, bool ready);
    static void ShowPortWarning(bool show, ZToolButtonControllerWithIcon* button);

    QStackedLayout* mPages = nullptr;
    DigitalOutputWidgetContainer* mContainer = nullptr;
};
