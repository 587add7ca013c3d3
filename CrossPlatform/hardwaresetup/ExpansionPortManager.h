#pragma once
#include "CrossPlatform/hardwaresetup/ExpansionPortVisibilityArgs.h"
#include "CrossPlatform/hardwaresetup/RQ940ExpansionPort.h"
#include "framework/core/events/ZOneArgEventBase.h"

#include <QList>

class QMouseEvent;
class QPainter;

// The process-wide keeper of the expansion-port panels: it creates, finds, moves, paints, hit-tests
// and deletes them and keeps whether each is shown. It is itself the event through which drawings
// learn that the panel of an interface was shown or hidden; listeners subscribe to the manager. An
// interface has at most one panel in practice; lookups take the first of the interface, setters act on
// all of them. Made on first use and kept for the rest of the run. Main thread only.
class ExpansionPortManager : public ZOneArgEventBase<ExpansionPortVisibilityArgs&>
{
public:
    static ExpansionPortManager& Instance();

    // A new panel, shown, after the others.
    RQ940ExpansionPort* CreatePanel(const RQ940ExpansionPort::ChannelRects& channels,
        Korvel::IInterface* iface, const QPoint& origin, int width);
    bool HasPanel(Korvel::IInterface* iface) const;
    RQ940ExpansionPort* FindPanel(Korvel::IInterface* iface) const;
    bool IsPanelVisible(Korvel::IInterface* iface) const;
    // Paints, in creation order, the shown panels of the interface.
    void PaintPanels(Korvel::IInterface* iface, QPainter& painter) const;
    // Notes what PaintPanels would show.
    void AddPanelKeys(Korvel::IInterface* iface, DrawingPaintKey& key) const;
    // The interface whose panel lies under the press while that interface shows its expansion port,
    // whether or not the panel itself is marked shown; null and found false otherwise.
    Korvel::IInterface* PanelAt(const QMouseEvent& event, bool& found) const;
    // Marks the interface's panels, then tells the listeners, even when it has no panel yet.
    void SetPanelVisible(Korvel::IInterface* iface, bool visible);
    void SetPanelChannels(Korvel::IInterface* iface, const RQ940ExpansionPort::ChannelRects& channels);
    void SetPanelTop(Korvel::IInterface* iface, int top);
    // The panels of that interface only: another interface's panel stays.
    void DeletePanels(Korvel::IInterface* iface);
    // Every panel, and the digital output tool's rows (the tool is made when the page tool manager
    // has none yet).
    void DeleteAllPanels();
    int PanelCount() const { return mPanels.size(); }

private:
    ExpansionPortManager() = default;
    ~ExpansionPortManager() override;

    QList<RQ940ExpansionPort*> mPanels;
};
