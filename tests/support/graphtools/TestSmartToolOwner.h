#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphToolFactory.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolOwner.h"
#include "tests/support/graphtools/RecordingGraphTool.h"

#include <QDomElement>
#include <QMap>

#include <functional>

// A factory of test tools by kind: each kind has a creator of the test's choice; unknown kinds give null.
class TestGraphToolFactory : public ZGraphToolFactory
{
public:
    using Creator = std::function<ZGraphTool*(ZPlotArea*)>;

    ZGraphTool* CreateTool(int kind, const QList<ZDataToken>& arguments) override
    {
        mLastArguments = arguments;
        return mCreators.contains(kind) ? mCreators[kind](nullptr) : nullptr;
    }
    ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant&) override
    {
        return mCreators.contains(kind) ? mCreators[kind](plotArea) : nullptr;
    }

    QMap<int, Creator> mCreators;
    QList<ZDataToken> mLastArguments;
};

// The product's side of a tool owner for the framework's tests: creation through the factory, removal
// that keeps the tool, and reading "SmartToolOwner" back through the factory's kind 1 on the listed
// plot areas, one tool per family element "TestTool".
class TestSmartToolOwner : public ZSmartToolOwner
{
public:
    explicit TestSmartToolOwner(ZGraphVisualLayerer* layerer = nullptr)
        : ZSmartToolOwner(layerer)
    {
    }

    void CreateToolWithUndo(int kind, ZPlotArea* plotArea, const QVariant& argument) override
    {
        CreateToolOnPlotArea(kind, plotArea, argument);
    }
    void CreateToolFromNearestPoint(int kind, ZPlotArea* plotArea, const ZData::ZFindNearestPointEventArgs&) override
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
        for (int index = 0; !area.isNull(); ++index, area = area.nextSiblingElement(QStringLiteral("PlotArea"))) {
            ZPlotArea* plotArea = mPlotAreas.value(index);
            for (QDomElement family = area.firstChildElement(QStringLiteral("TestTool")); !family.isNull();
                 family = family.nextSiblingElement(QStringLiteral("TestTool"))) {
                if (ZGraphTool* tool = CreateToolOnPlotArea(1, plotArea, QVariant()))
                    tool->ReadSettings(family);
            }
        }
    }
    void OnToolRemovalRequested(ZGraphTool* tool) override { RemoveTool(tool); }

    // The plot areas OpenTools assigns the "PlotArea" elements to, in order.
    QList<ZPlotArea*> mPlotAreas;
};

// A recording tool that wraps its settings in a "TestTool" element, as tool families do.
class SavingTestTool : public RecordingGraphTool
{
public:
    using RecordingGraphTool::RecordingGraphTool;

    void WriteSettings(QDomNode& parent) override
    {
        QDomElement family = parent.ownerDocument().createElement(QStringLiteral("TestTool"));
        ZGraphTool::WriteSettings(family);
        family.setAttribute(QStringLiteral("Name"), objectName());
        parent.appendChild(family);
    }
    void ReadSettings(const QDomNode& parent) override
    {
        ZGraphTool::ReadSettings(parent);
        setObjectName(parent.toElement().attribute(QStringLiteral("Name")));
    }
};
