#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QPointF>
#include <QString>

class ZAttachableAnnotation;
class ZTwoDimensionDataRender;

namespace ZData {
class IDataBundle2D;
}

// What the multi-plot-area coordinates tool keeps of one data series: the readout box beside the
// series' value at the tool's x, the last nearest-point answer and the snapping state. Owned by the
// tool, which deletes the annotation with it. Positions are in the plot area's coordinates unless
// named otherwise. Main thread only.
struct BundleReadout
{
    // What the next interpolation answer is for.
    enum RequestKind { CollectValue = 0, ShowValue = 1, ShowStepValue = 3 };

    ZData::IDataBundle2D* bundle = nullptr;
    ZAttachableAnnotation* annotation = nullptr;
    // In pixels of the plot area's data area.
    QPointF searchPoint;
    ZData::ZFindNearestPointEventArgs nearest;
    ZTwoDimensionDataRender* renderer = nullptr;
    bool snapped = false;
    QPointF lastSnapPos;
    QPointF pointPos;
    QPointF markerPos;
    int requestKind = CollectValue;
    ZNumberFormatter formatter;
    double shownValue = 0.0;
    bool visible = true;
    int currentIndex = 0;
    QString name;
};
