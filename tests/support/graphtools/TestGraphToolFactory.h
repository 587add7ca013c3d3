#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphToolFactory.h"

#include <QMap>

#include <functional>

// A factory of test tools by kind: each kind has a creator of the test's choice, given the (first)
// plot area, or a creator given the whole list of plot areas for the tools that span several;
// unknown kinds give null.
class TestGraphToolFactory : public ZGraphToolFactory
{
public:
    using Creator = std::function<ZGraphTool*(ZPlotArea*)>;
    using SpanCreator = std::function<ZGraphTool*(const QList<ZPlotArea*>&)>;

    ZGraphTool* CreateTool(int kind, const QList<ZPlotArea*>& plotAreas) override
    {
        mLastArguments = plotAreas;
        if (mSpanCreators.contains(kind))
            return mSpanCreators[kind](plotAreas);
        return mCreators.contains(kind) ? mCreators[kind](nullptr) : nullptr;
    }
    ZGraphTool* CreateToolOnPlotArea(int kind, ZPlotArea* plotArea, const QVariant&) override
    {
        return mCreators.contains(kind) ? mCreators[kind](plotArea) : nullptr;
    }

    QMap<int, Creator> mCreators;
    QMap<int, SpanCreator> mSpanCreators;
    QList<ZPlotArea*> mLastArguments;
};
