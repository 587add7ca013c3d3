#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundleOwner.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"

#include <QList>
#include <QPair>

class QGraphicsItem;
class QObject;
class ZDataToken;
class ZPlotArea;
class ZRenderSet;
class ZSpanMultiplePlotAreaTool;

namespace ZData {
class ZFindNearestPointEventArgs;
}

// The product's owner of a graph's tools. The tool kinds themselves come with their own subsystem;
// until then every creation is refused with a log line and the notifications reach no tool.
// Main thread only.
class VNSmartToolOwner : public ZSmartToolOwner, public ZData::IDataBundleOwner
{
public:
    explicit VNSmartToolOwner(ZGraphVisualLayerer* layerer);
    ~VNSmartToolOwner() override;

    // Kinds 1 text annotation, 2 coordinates, 3 slope, 5 vertical hand, 7 multi-plot-area coordinates,
    // 9 single-run selection, 10 free-form prediction, 11 point prediction, 12 coordinates (second
    // variant), 13 tangent line. Null when the kind cannot be made.
    virtual ZGraphTool* CreateToolOfKind(int kind, const QList<ZDataToken>& tokens);
    // A tool made by the owner's creation; added to the list.
    virtual void ToolCreated(ZGraphTool* tool, int kind);
    virtual void NearestPointFoundForTools(const ZData::ZFindNearestPointEventArgs& point);

    // The tools drawn inside a plot area leave the list with the plot area (each detached from the
    // graph) and come back with it (each reattached).
    virtual QList<ZGraphTool*> DetachToolsOf(ZPlotArea* plotArea);
    // The listed tool that the item is, or lies inside; null for any other item.
    ZGraphTool* ToolOfItem(const QGraphicsItem* item) const;
    // Deletes the tool that the item belongs to and answers whether there was one. Selection tools are
    // left to the renderers whose selections they show.
    bool DeleteToolOfItem(const QGraphicsItem* item);
    // Takes a tool that spans plot areas off them and off the list as one undo step; the tool lives
    // on for the undo. Nothing for null.
    void DeleteMultiPlotAreaTool(ZSpanMultiplePlotAreaTool* tool);
    // The objects of the tool that the focus item belongs to; false when none were appended.
    bool AppendFocusedToolObjects(const QGraphicsItem* focus, QList<QPair<QObject*, bool>>& objects) const;
    virtual void ReattachToolsTo(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea);
    virtual ZPlotArea* ActivePlotAreaForTools() const { return nullptr; }
    virtual void SetInteractionSuspended(bool suspended) { (void)suspended; }

    // Notifications the display passes on.
    virtual void OnPlotAreaAdded(ZPlotArea*) { }
    virtual void OnPlotAreaRemoved(ZPlotArea*) { }
    virtual void OnActivePlotAreaChanged() { }
    virtual void OnKeyRelease() { }
    virtual void OnDataTokenNotification(const ZDataToken&) { }
    virtual void OnPlotAreaInsertRequested() { }
    virtual void OnRenderSetChanged(ZRenderSet*, int, const ZDataToken&) { }
    virtual void OnToolOwnerNotification(ZPlotArea*, int, const ZDataToken&) { }

    // ISmartToolOwner. Creation is refused like CreateToolOfKind; OpenTools reads nothing yet.
    void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) override;
    void CreateToolFromNearestPoint(
        int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point) override;
    void SetToolsZValue() override;
    void ForwardFirstToolHook() override;
    void ForwardSecondToolHook(int first, int second, int third) override;
    void AddPlotAreaToTools(ZPlotArea* plotArea) override;
    void RemovePlotAreaFromTools(ZPlotArea* plotArea) override;
    bool IsOwnItem(QGraphicsItem* item) override;
    void OpenTools(const QDomElement& element) override;
    // Takes the tool off the list; the tool's scene item keeps it.
    void OnToolRemovalRequested(ZGraphTool* tool) override;

    // ZData::IDataBundleOwner
    QString GetOwnerName() const override;
    bool WantsSnapshotTimeOffset() const override { return false; }
    bool AcceptsSourceReplacement(const QUuid&) const override { return false; }
};
