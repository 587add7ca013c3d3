#pragma once
#include "CrossPlatform/properties/ZListType.h"

#include <QPointer>
#include <QUndoCommand>

class Workbook;

// A change of the workbook's page format. The first redo lets the appearance recover its fonts; undo
// applies the old format without scaling the items.
class ChangePageFormatCommand : public QUndoCommand
{
public:
    ChangePageFormatCommand(Workbook* workbook, const ZListType& oldFormat, const ZListType& newFormat);

    void redo() override;
    void undo() override;

private:
    QPointer<Workbook> mWorkbook;
    ZListType mOldFormat;
    ZListType mNewFormat;
    bool mFirstRedo = true;
};
