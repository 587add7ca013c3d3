#pragma once
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCoordinatesToolGeometry.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class ZCoordinatesTool;
class ZLinearAxis;

// The release of a coordinates marker dragged onto data: the first redo pins the marker's centre to
// the data point in axis units and records where the parts then stand; later redos and the undo put
// the recorded geometry and text back. The association itself stays. Does nothing once the tool is gone.
class UndoCoordinatesToolMouseRelease : public QUndoCommand
{
public:
    UndoCoordinatesToolMouseRelease(ZCoordinatesTool* tool, const ZCoordinatesToolGeometry& before,
        const QPointF& boxCentreBefore, const QPointF& dataPoint, const QString& textBefore,
        ZLinearAxis* verticalAxis);

    void redo() override;
    void undo() override;

    const ZCoordinatesToolGeometry& GetGeometryAfter() const { return mAfter; }
    const QString& GetTextAfter() const { return mTextAfter; }

private:
    QPointer<ZCoordinatesTool> mTool;
    ZCoordinatesToolGeometry mBefore;
    QPointF mBoxCentreBefore;
    QPointF mDataPoint;
    bool mFirstRedo = true;
    QString mTextBefore;
    QString mTextAfter;
    ZCoordinatesToolGeometry mAfter;
    QPointer<ZLinearAxis> mVerticalAxis;
};
