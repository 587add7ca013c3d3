/*
 * A purely abstract interface without state: everything but the destructor must be supplied by the
 * implementing class. Tools can be asked for on one plot area, from a found point or across
 * several plot areas, and afterwards the display passes on layout, key, focus, font and data
 * changes through the same object. The types in the signatures are only declared here, so code
 * that uses their members includes their headers itself.
 */
#pragma once
#include <QFont>
#include <QGraphicsItem>
#include <QList>
#include <QPair>
#include <QVariant>

class QDomElement;
class QDomNode;
class QKeyEvent;
class ToolFocusChangedEventArgs;
class ZDataToken;
class ZGraphTool;
class ZGraphVisualLayerer;
class ZPlotArea;

namespace ZData {
class ZFindNearestPointEventArgs;
}

// How a graph display drives the tools on its plot areas. Tool kinds are the product's numbers; the
// argument lists are handed to the product's factory unchanged.
class ISmartToolOwner
{
public:
    // Returns no tool, unlike CreateTool and CreateToolOnPlotArea, so a caller that needs the
    // object at once uses one of those.
    virtual void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) = 0;
    virtual void CreateToolFromNearestPoint(
        int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs& point)
        = 0;
    // A tool spanning the plot areas (display order).
    virtual ZGraphTool* CreateTool(int kind, const QList<ZPlotArea*>& plotAreas) = 0;
    virtual ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant& argument) = 0;
    virtual void SetToolsZValue() = 0;
    virtual void ForwardFirstToolHook() = 0;
    virtual void ForwardSecondToolHook(int first, int second, int third) = 0;
    virtual void AddPlotAreaToTools(ZPlotArea* plotArea) = 0;
    virtual void RemovePlotAreaFromTools(ZPlotArea* plotArea) = 0;
    virtual QVariantList CollectToolList(int argument) = 0;
    virtual void ApplyToolList(const QVariantList& list, int argument) = 0;
    virtual bool IsOwnItem(QGraphicsItem* item) = 0;
    virtual ZGraphTool* GetFocusedTool() = 0;
    virtual bool IsToolItem(QGraphicsItem* item) = 0;
    // Like OnToolFocusChanged, takes the arguments by non-const reference, so an implementation
    // can write into them for the caller to read.
    virtual void BeforeToolFocusChanged(ToolFocusChangedEventArgs& arguments) = 0;
    virtual void Save(QDomNode& parent, const QList<ZPlotArea*>& plotAreas) = 0;
    virtual void OpenTools(const QDomElement& element) = 0;
    virtual void ForwardKeyRelease(QKeyEvent* event) = 0;
    // The list is filled in place, apart from the bool returned.
    virtual bool CollectFocusItems(QList<QPair<QGraphicsItem*, bool>>& items) = 0;
    virtual void AddTool(ZGraphTool* tool) = 0;
    virtual void RemoveTool(ZGraphTool* tool) = 0;
    virtual void SetFont(const QFont& font) = 0;
    virtual QFont GetFont() const = 0;
    virtual void RefreshTools() = 0;
    virtual void UpdateTools() = 0;
    virtual void SetDataActive(const ZDataToken& token, bool active, bool flag) = 0;
    virtual ZGraphTool* GetCurrentTool() const = 0;
    virtual void SetCurrentTool(ZGraphTool* tool) = 0;
    virtual void OnToolRemovalRequested(ZGraphTool* tool) = 0;
    virtual void OnToolFocusChanged(ToolFocusChangedEventArgs& arguments) = 0;
    virtual ZGraphVisualLayerer* GetLayerer() const = 0;
    virtual int GetToolCount() const = 0;
    virtual void NotifyLayoutChanged() = 0;
    virtual void NotifyTools() = 0;

protected:
    // Protected and not virtual: an implementation cannot be deleted through this interface, so
    // its lifetime is managed through its own type.
    ~ISmartToolOwner() = default;
};
