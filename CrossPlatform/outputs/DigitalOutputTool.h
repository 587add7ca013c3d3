#pragma once
#include "CrossPlatform/workbook/KeptSectionPageTool.h"

#include <memory>
#include <vector>

class QStackedLayout;
class QUuid;
class QVBoxLayout;
class ZToolButtonControllerWithIcon;

namespace Korvel {
class ExpansionPortActivatedEventArgs;
class IInterface;
class IKorvel;
class IOutput;
class InterfaceEventArgs;
class OutputChangedEventArgs;
class OutputNameChangedEventArgs;
} // namespace Korvel

// The digital output page tool: an instruction text while no digital output is on, otherwise one
// collapsible panel per interface whose expansion port is active, with a row per digital output of it
// shown while that output is on. Shared by every page and owned by the page tool manager; the palette
// of the shown page adopts it. Its "DigitalOutputInstance" children of the manager's section are kept
// as read and written back. Main thread only.
class DigitalOutputTool : public KeptSectionPageTool
{
    Q_OBJECT

public:
    DigitalOutputTool();
    ~DigitalOutputTool() override;

    // Forgets the kept elements and the panels.
    void ResetTool() override;
    void InitializeFrame() override;

    // Deletes every panel with its rows.
    void ClearExpansionPorts();
    // Removes every output row from the tool and forgets it; the expansion-port blocks of the set-up
    // panel call it when they clear their own.
    void ClearOutputRows();

    // The interface's panel is shown, made when it has none; hiding keeps it for the next show.
    void ShowExpansionPort(Korvel::IInterface* iface);
    void HideExpansionPort(Korvel::IInterface* iface);
    // The panel of the interface with the EUID, else the first one (null when there is none).
    QWidget* FindExpansionPort(const QUuid& euid) const;

    // 0: the instruction text, 1: the panels.
    int GetCurrentPage() const;
    int GetOutputRowCount() const;

private:
    struct Panel;

    Panel* FindPanel(const QUuid& euid) const;
    Panel* PanelOf(Korvel::IInterface* iface) const;
    void Subscribe(bool subscribe);
    void OnOutputOnChanged(Korvel::IOutput& output, Korvel::OutputChangedEventArgs& args);
    void OnOutputNameChanged(Korvel::IOutput& output, Korvel::OutputNameChangedEventArgs& args);
    void OnExpansionPortActivated(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnExpansionPortLoaded(Korvel::IKorvel& hub, Korvel::ExpansionPortActivatedEventArgs& args);
    void OnInterfaceConnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void OnInterfaceDisconnected(Korvel::IKorvel& hub, Korvel::InterfaceEventArgs& args);
    void UpdateInterfaceReadiness(Korvel::IInterface* iface, bool connected);
    static void ShowPortWarning(bool show, ZToolButtonControllerWithIcon* button);
    static void SetOutputsEnabled(Panel& panel, bool enabled);
    void ShowRowOf(Korvel::IOutput& output, Korvel::IInterface* iface);

    QStackedLayout* mPages = nullptr;
    QWidget* mContainer = nullptr;
    QVBoxLayout* mPanelList = nullptr;
    // In the order of creation.
    std::vector<std::unique_ptr<Panel>> mPanels;
};
