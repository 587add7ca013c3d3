#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZScaleSnapshot.h"

#include <QPointer>
#include <QString>
#include <QUndoCommand>

class ZPlotArea;

// The plot area's independent measurement changed; undo also gives the independent axis back its
// scales. Once the plot area is gone the step does nothing.
class ZRedoUndoIndependentMeasurementChange : public QUndoCommand
{
public:
    // A null old token stands for what the independent axis shows now.
    ZRedoUndoIndependentMeasurementChange(
        ZPlotArea* plotArea, const ZDataToken& newToken, const ZDataToken& oldToken);

    void redo() override;
    void undo() override;

    const ZDataToken& GetOldToken() const { return mOldToken; }

private:
    QPointer<ZPlotArea> mPlotArea;
    ZDataToken mOldToken;
    ZDataToken mNewToken;
    QString mOldName;
    ZScaleSnapshot mScalesBefore;
};
