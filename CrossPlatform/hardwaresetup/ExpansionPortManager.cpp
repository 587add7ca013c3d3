/*
 * Owns the expansion-port panels in one list, in creation order, and serves requests by walking it
 * and comparing interfaces. Painting and key noting pick panels by the same test, while a change
 * of visibility is also raised as an event to the listeners. Panels live until DeletePanels or
 * DeleteAllPanels removes them, so a pointer from CreatePanel or FindPanel must not be kept beyond
 * that.
 */
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"

#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "hardware/manager/IInterface.h"

#include <QMouseEvent>
#include <QPainter>

#include <utility>

ExpansionPortManager& ExpansionPortManager::Instance()
{
    // Never destroyed: the panels are widgets, which must not outlive the application object's end
    // in a destructor that runs after it.
    static ExpansionPortManager* manager = new ExpansionPortManager;
    return *manager;
}

ExpansionPortManager::~ExpansionPortManager()
{
    // The list is emptied before the panels go, so nothing called meanwhile can find a
    // half-deleted one.
    qDeleteAll(std::exchange(mPanels, {}));
}

RQ940ExpansionPort* ExpansionPortManager::CreatePanel(const RQ940ExpansionPort::ChannelRects& channels,
    Korvel::IInterface* iface, const QPoint& origin, int width)
{
    auto* panel = new RQ940ExpansionPort(channels, iface, origin, width);
    // Marked on the panel directly, so creating one raises no event; an earlier panel of the
    // interface is left in place.
    panel->SetShown(true);
    mPanels.append(panel);
    return panel;
}

bool ExpansionPortManager::HasPanel(Korvel::IInterface* iface) const
{
    return FindPanel(iface) != nullptr;
}

RQ940ExpansionPort* ExpansionPortManager::FindPanel(Korvel::IInterface* iface) const
{
    for (RQ940ExpansionPort* panel : mPanels) {
        if (panel->GetInterface() == iface)
            return panel;
    }
    return nullptr;
}

bool ExpansionPortManager::IsPanelVisible(Korvel::IInterface* iface) const
{
    const RQ940ExpansionPort* panel = FindPanel(iface);
    return panel && panel->IsShown();
}

void ExpansionPortManager::PaintPanels(Korvel::IInterface* iface, QPainter& painter) const
{
    for (RQ940ExpansionPort* panel : mPanels) {
        if (panel->GetInterface() == iface && panel->IsShown())
            panel->Paint(painter);
    }
}

void ExpansionPortManager::AddPanelKeys(Korvel::IInterface* iface, DrawingPaintKey& key) const
{
    for (RQ940ExpansionPort* panel : mPanels) {
        // This test has to match the one in PaintPanels, or a panel could appear or vanish without
        // changing the key.
        if (panel->GetInterface() == iface && panel->IsShown()) {
            // The address tells a panel from another one with the same picture.
            key.Add(reinterpret_cast<qintptr>(panel));
            panel->AddPictureKey(key);
        }
    }
}

Korvel::IInterface* ExpansionPortManager::PanelAt(const QMouseEvent& event, bool& found) const
{
    for (RQ940ExpansionPort* panel : mPanels) {
        Korvel::IInterface* iface = panel->GetInterface();
        // The press position and the panel rectangles must be in the same coordinates. Where
        // panels overlap, the one created first wins.
        if (iface && iface->IsExpansionPortActive() && panel->GetPanelRect().contains(event.pos())) {
            found = true;
            return iface;
        }
    }
    found = false;
    return nullptr;
}

void ExpansionPortManager::SetPanelVisible(Korvel::IInterface* iface, bool visible)
{
    // All panels are marked before the event, so a listener that asks IsPanelVisible gets the new
    // state.
    for (RQ940ExpansionPort* panel : mPanels) {
        if (panel->GetInterface() == iface)
            panel->SetShown(visible);
    }
    if (!iface)
        return;
    // The argument lives on the stack and is passed by reference, so a listener must not keep it
    // after the call.
    ExpansionPortVisibilityArgs arguments(iface, visible);
    Raise(arguments);
}

void ExpansionPortManager::SetPanelChannels(
    Korvel::IInterface* iface, const RQ940ExpansionPort::ChannelRects& channels)
{
    for (RQ940ExpansionPort* panel : mPanels) {
        if (panel->GetInterface() == iface)
            panel->SetChannelRects(channels);
    }
}

void ExpansionPortManager::SetPanelTop(Korvel::IInterface* iface, int top)
{
    for (RQ940ExpansionPort* panel : mPanels) {
        if (panel->GetInterface() == iface)
            panel->MoveToTop(top);
    }
}

void ExpansionPortManager::DeletePanels(Korvel::IInterface* iface)
{
    // Runs from the back, because takeAt moves later entries down: removing index 1 of three
    // shifts only index 2, which has been seen already.
    for (int i = mPanels.size() - 1; i >= 0; --i) {
        if (mPanels[i]->GetInterface() == iface)
            delete mPanels.takeAt(i);
    }
}

void ExpansionPortManager::DeleteAllPanels()
{
    // Emptied first, so a lookup made while the panels are being deleted finds none.
    const QList<RQ940ExpansionPort*> panels = std::exchange(mPanels, {});
    qDeleteAll(panels);
    // The digital output tool's rows belong to the ports just dropped.
    if (PageToolManager* tools = PageToolManager::Instance())
        tools->GetDigitalOutputTool()->ClearOutputRows();
}
