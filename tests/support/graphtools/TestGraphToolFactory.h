#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphToolFactory.h"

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
