#pragma once
#include "CrossPlatform/graph/VNLineGraph.h"

// The line graph that the internal display entry names. Its own renderer and observer handling come
// later; until then it is a line graph under its own class name. Main thread only.
class VNSelvakSpecialLineGraph : public VNLineGraph
{
    Q_OBJECT

public:
    explicit VNSelvakSpecialLineGraph(QGraphicsItem* parent = nullptr);
    ~VNSelvakSpecialLineGraph() override;

    static QObject* Create();
};
