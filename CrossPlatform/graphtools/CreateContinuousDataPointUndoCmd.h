#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"

#include <QUndoCommand>
#include <QUuid>
#include <QVector>

namespace ZData {
class IDataBundle2D;
}

// The points of one move of a free-hand prediction stroke: redo appends them to the bundle's
// prediction run as one block, undo removes the block appended last. The bundle is found again by
// its id, so a bundle that went meanwhile is skipped. Main thread only.
class CreateContinuousDataPointUndoCmd : public QUndoCommand
{
public:
    // The vectors are taken over: a caller that gives them up hands them on without a copy.
    CreateContinuousDataPointUndoCmd(
        ZData::IDataBundle2D* bundle, QVector<ZDataValue> x, QVector<ZDataValue> y, const QString& text);

    void redo() override;
    void undo() override;

    const QVector<ZDataValue>& GetX() const { return mX; }
    const QVector<ZDataValue>& GetY() const { return mY; }

private:
    ZData::IDataBundle2D* FindBundle() const;

    QUuid mBundleId;
    QVector<ZDataValue> mX;
    QVector<ZDataValue> mY;
};
