#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "framework/core/events/ZEventArgs.h"

#include <QVector>

class ZPointPredictionDrawingTool;

namespace ZData {
class IDataBundle2D;
}

// The first point of a point prediction, handed to the tool's owner, which creates the prediction
// data set with it. One x and one y value.
class AddFirstPointPredictionEventArgs : public ZEventArgs
{
public:
    AddFirstPointPredictionEventArgs(ZPointPredictionDrawingTool* tool, ZData::IDataBundle2D* bundle,
        const QVector<ZDataValue>& x, const QVector<ZDataValue>& y)
        : mTool(tool)
        , mBundle(bundle)
        , mX(x)
        , mY(y)
    {
    }

    ZPointPredictionDrawingTool* mTool;
    ZData::IDataBundle2D* mBundle;
    QVector<ZDataValue> mX;
    QVector<ZDataValue> mY;
};
