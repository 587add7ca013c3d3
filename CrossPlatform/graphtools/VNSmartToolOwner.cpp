#include "CrossPlatform/graphtools/VNSmartToolOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

#include <QtDebug>

VNSmartToolOwner::VNSmartToolOwner(ZGraphVisualLayerer* layerer)
    : ZSmartToolOwner(layerer)
{
}

VNSmartToolOwner::~VNSmartToolOwner() = default;

ZGraphTool* VNSmartToolOwner::CreateToolOfKind(int kind, const QList<ZDataToken>& tokens)
{
    // Stand-in until the graph tools exist: no kind can be made yet.
    qInfo() << "VNSmartToolOwner: graph tool of kind" << kind << "for" << tokens.size()
            << "data tokens not available";
    return nullptr;
}

void VNSmartToolOwner::NearestPointFoundForTools(const ZData::ZFindNearestPointEventArgs& point)
{
    (void)point;
}

QList<ZGraphTool*> VNSmartToolOwner::DetachToolsOf(ZPlotArea* plotArea)
{
    (void)plotArea;
    return {};
}

void VNSmartToolOwner::ReattachToolsTo(const QList<ZGraphTool*>& tools, ZPlotArea* plotArea)
{
    (void)tools;
    (void)plotArea;
}

QString VNSmartToolOwner::GetOwnerName() const
{
    return QStringLiteral("VNSmartToolOwner");
}
