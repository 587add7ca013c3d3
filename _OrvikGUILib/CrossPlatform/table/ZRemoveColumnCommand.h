#pragma once
#include "_OrvikGUILib/CrossPlatform/table/ZBaseColumnCommand.h"

#include <QPair>

// Removes the selected columns; undo inserts as many columns again where they were and gives every
// column its width back. The columns' contents are the display's to keep. GUI thread.
class ZRemoveColumnCommand : public ZBaseColumnCommand
{
public:
    ZRemoveColumnCommand(ZTableSection* section, bool trackCurrentCell, const QString& text);

    void redo() override;
    void undo() override;

private:
    // Back on the tracked row when the change moved the current cell off it.
    void ReselectRow(int row, int column);

    // (width, user-sized) of every column before the removal.
    QVector<QPair<double, bool>> mWidths;
};
