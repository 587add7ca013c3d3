#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZAdapterToken.h"

#include <QPointer>
#include <QUndoCommand>

class ZPlotArea;

// An adapter (a quick calculation) on the independent data of a display: redo has the plot area's
// owner pass the new description to every plot area, undo the description that puts back what the
// independent axis's input carried at construction. No text: it runs inside the caller's macro. Does
// nothing once the plot area or its independent axis is gone.
class ZRedoUndoPlotAreaAdapterChange : public QUndoCommand
{
public:
    ZRedoUndoPlotAreaAdapterChange(ZPlotArea* plotArea, const ZAdapterToken& newAdapter);

    void redo() override;
    void undo() override;

    const ZAdapterToken& GetNewDescription() const { return mNewDescription; }
    const ZAdapterToken& GetOldDescription() const { return mOldDescription; }

private:
    void Apply(const ZAdapterToken& description);

    QPointer<ZPlotArea> mPlotArea;
    ZAdapterToken mNewDescription;
    ZAdapterToken mOldDescription { ZAdapterToken::KindNone, 0, 0, 0.0, 0.0, QVariant() };
};
