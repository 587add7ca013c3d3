#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"

#include "framework/constants/DisplayConstants.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

namespace {

const bool specialLineGraphRegistered = NamedCreatorRegistry::Instance().Register(
    DisplayClassNames::SpecialLineGraphClass, &VNSelvakSpecialLineGraph::Create);

} // namespace

VNSelvakSpecialLineGraph::VNSelvakSpecialLineGraph(QGraphicsItem* parent)
    : VNLineGraph(parent)
{
}

VNSelvakSpecialLineGraph::~VNSelvakSpecialLineGraph() = default;

QObject* VNSelvakSpecialLineGraph::Create()
{
    return new VNSelvakSpecialLineGraph(nullptr);
}
