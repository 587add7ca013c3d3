#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ISmartToolOwner.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QFont>
#include <QHash>
#include <QList>
#include <QMetaObject>

class QUuid;
class ZGraphToolFactory;

// Keeps the tools of one graph display in creation order, makes them through the product's factory,
// passes the display's notifications on to every tool or to the focused one, hands focus between
// multi-plot-area tools and saves the tools grouped by plot area. The owner deletes its tools, each
// after DetachFromGraph; one deleted elsewhere leaves the list. Every walk over the tools goes over a copy of
// the list, so that a tool may add or remove tools meanwhile. Main thread only.
class ZSmartToolOwner : public ISmartToolOwner, public ZEventHandlerHost
{
public:
    static const char* const ElementName;
    static const char* const PlotAreaElementName;

    explicit ZSmartToolOwner(ZGraphVisualLayerer* layerer);
    ~ZSmartToolOwner() override;
    ZSmartToolOwner(const ZSmartToolOwner&) = delete;
    ZSmartToolOwner& operator=(const ZSmartToolOwner&) = delete;

    const QList<ZGraphTool*>& GetTools() const { return mTools; }
    ZGraphToolFactory* GetFactory() const { return mFactory; }
    // Not owned.
    void SetFactory(ZGraphToolFactory* factory) { mFactory = factory; }

    void ClearAllFloatingButtons();
    void HideAllControlPoints();
    void HideControlPointsExcept(ZGraphTool* tool);
    // The owner's broadcast of one value with two flags.
    void BroadcastToTools(int value, bool first, bool second);

    // Null without a factory or for a kind it cannot make; the tool made is appended.
    ZGraphTool* CreateTool(int kind, const QList<ZPlotArea*>& plotAreas) override;
    ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument) override;
    QVariantList CollectToolList(int) override { return QVariantList(); }
    void ApplyToolList(const QVariantList&, int) override { }
    // The first focused tool in list order.
    ZGraphTool* GetFocusedTool() override;
    bool IsToolItem(QGraphicsItem* item) override;
    void BeforeToolFocusChanged(ToolFocusChangedEventArgs&) override { }
    // No "SmartToolOwner" without tools; a tool whose plot area is not listed is logged and not written.
    void Save(QDomNode& parent, const QList<ZPlotArea*>& plotAreas) override;
    // The focused tool's key release; the event is then accepted.
    void ForwardKeyRelease(QKeyEvent* event) override;
    bool CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>& items) override;
    // The focused tool's property-panel objects; false when no tool has the focus.
    bool CollectFocusedToolPropertyObjects(QList<QPair<QObject*, bool>>& objects);
    void AddTool(ZGraphTool* tool) override;
    void RemoveTool(ZGraphTool* tool) override;
    void SetFont(const QFont& font) override;
    QFont GetFont() const override { return mFont; }
    void RefreshTools() override;
    void UpdateTools() override;
    void SetDataActive(const ZDataToken& token, bool active, bool flag) override;
    ZGraphTool* GetCurrentTool() const override { return mCurrentTool; }
    void SetCurrentTool(ZGraphTool* tool) override { mCurrentTool = tool; }
    // A gained focus is taken from every other multi-plot-area tool; OnToolActivated then hears of the
    // change, gained or lost.
    void OnToolFocusChanged(ToolFocusChangedEventArgs& arguments) override;
    virtual void OnToolActivated(ToolFocusChangedEventArgs& arguments) { (void)arguments; }
    ZGraphVisualLayerer* GetLayerer() const override { return mLayerer; }
    int GetToolCount() const override { return mTools.size(); }
    void NotifyLayoutChanged() override;
    void NotifyTools() override;
    void NotifyPlotAreasChanged();
    void NotifyDataSetVisibility(const QUuid& dataSet, bool shown);

protected:
    QFont mFont;
    ZGraphToolFactory* mFactory = nullptr;
    QList<ZGraphTool*> mTools;
    ZGraphVisualLayerer* mLayerer;
    ZGraphTool* mCurrentTool = nullptr;

private:
    void Watch(ZGraphTool* tool);
    void Unwatch(ZGraphTool* tool);
    void OnToolDestroyed(ZGraphTool* tool);

    // A listed tool deleted by its scene parent leaves the list.
    QHash<ZGraphTool*, QMetaObject::Connection> mWatches;
};
