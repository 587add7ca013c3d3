#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QPointer>
#include <QUndoCommand>
#include <QUuid>
#include <QVector>

class ZPointPredictionDrawingTool;

namespace ZData {
class IDataBundle2D;
}

// The points one click adds to a prediction: redo appends them to the prediction bundle (after the
// first run, the data set removed last is restored first and the tool made active again); undo takes
// the last append off, and with the tool's last committed point removes the prediction data set and
// deactivates the tool. The bundle is found again by its id; with the tool or the bundle gone the
// command does nothing. The last results are the bundle's codes.
class CreateDataPointUndoCommand : public QUndoCommand
{
public:
    CreateDataPointUndoCommand(ZPointPredictionDrawingTool* owner, ZData::IDataBundle2D* bundle,
        const QVector<ZDataValue>& x, const QVector<ZDataValue>& y, const QString& text);

    void redo() override;
    void undo() override;

    const QVector<ZDataValue>& GetX() const { return mX; }
    const QVector<ZDataValue>& GetY() const { return mY; }
    int GetLastResult() const { return mLastResult; }

private:
    ZData::IDataBundle2D* FindBundle() const;

    QPointer<ZPointPredictionDrawingTool> mOwner;
    QUuid mBundleId;
    QVector<ZDataValue> mX;
    QVector<ZDataValue> mY;
    bool mFirstRedo = true;
    int mLastResult = 0;
};
