#pragma once
#include "CrossPlatform/graph/VNLineGraph.h"

// The line graph that the internal display entry names: its render sets show calibration runs only.
// Its own renderer and observer handling come later. Main thread only.
class VNSelvakSpecialLineGraph : public VNLineGraph
{
    Q_OBJECT

public:
    explicit VNSelvakSpecialLineGraph(QGraphicsItem* parent = nullptr);
    ~VNSelvakSpecialLineGraph() override;

    static QObject* Create();
};
