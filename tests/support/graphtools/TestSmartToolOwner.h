#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "tests/support/graphtools/TestGraphToolFactory.h"
#include "tests/support/graphtools/TestToolPresenceCommand.h"

#include <QDomElement>

// The product's side of a tool owner for the framework's tests: creation through the factory (with undo
// as well), undoable removal that keeps the tool, and reading "SmartToolOwner" back through the factory's
// kind 1 on the listed plot areas, one tool per family element "TestTool".
class TestSmartToolOwner : public ZSmartToolOwner
{
public:
    explicit TestSmartToolOwner(ZGraphVisualLayerer* layerer = nullptr)
        : ZSmartToolOwner(layerer)
    {
    }

    void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) override
    {
        if (ZGraphTool* tool
            = GetFactory() ? GetFactory()->CreateToolOnPlotArea(kind, plotArea, argument) : nullptr)
            ZUndoStack::Instance()->Push(new TestToolPresenceCommand(this, tool, true));
    }
    void CreateToolFromNearestPoint(
        int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs&) override
    {
        CreateToolOnPlotArea(kind, plotArea, QVariant());
    }
    void SetToolsZValue() override { }
    void ForwardFirstToolHook() override { }
    void ForwardSecondToolHook(int, int, int) override { }
    void AddPlotAreaToTools(ZPlotArea*) override { }
    void RemovePlotAreaFromTools(ZPlotArea*) override { }
    bool IsOwnItem(QGraphicsItem* item) override { return IsToolItem(item); }
    void OpenTools(const QDomElement& element) override
    {
        QDomElement area = element.firstChildElement(QStringLiteral("PlotArea"));
        for (int index = 0; !area.isNull();
             ++index, area = area.nextSiblingElement(QStringLiteral("PlotArea"))) {
            ZPlotArea* plotArea = mPlotAreas.value(index);
            for (QDomElement family = area.firstChildElement(QStringLiteral("TestTool")); !family.isNull();
                 family = family.nextSiblingElement(QStringLiteral("TestTool"))) {
                if (ZGraphTool* tool = CreateToolOnPlotArea(1, plotArea, QVariant()))
                    tool->ReadSettings(family);
            }
        }
    }
    void OnToolRemovalRequested(ZGraphTool* tool) override
    {
        ZUndoStack::Instance()->Push(new TestToolPresenceCommand(this, tool, false));
    }

    // The plot areas OpenTools assigns the "PlotArea" elements to, in order.
    QList<ZPlotArea*> mPlotAreas;
};
