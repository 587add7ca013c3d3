#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QUndoCommand>

class Workbook;
class WorkbookPageContentScene;

// A change of the workbook's page format. The first redo lets the appearance recover its fonts; undo
// applies the old format without scaling the items and gives every page's items the geometries they
// had when the command was built.
class ChangePageFormatCommand : public QUndoCommand
{
public:
    ChangePageFormatCommand(Workbook* workbook, const ZListType& oldFormat, const ZListType& newFormat);

    void redo() override;
    void undo() override;

private:
    static WorkbookPageContentScene* SceneAt(const Workbook& workbook, int index);

    QPointer<Workbook> mWorkbook;
    // Per tab, the geometries of its page's items in the scene's item order.
    QList<QList<QRectF>> mGeometries;
    ZListType mOldFormat;
    ZListType mNewFormat;
    bool mFirstRedo = true;
};
