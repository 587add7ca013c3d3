#pragma once
#include "CrossPlatform/workbook/WorkbookItemCommand.h"

// One completed move (kind 0) or resize (any other kind) of workbook items. It is built when the
// change begins and pushed when it ends, with the items already in place: the first redo does
// nothing. Never merges.
class ChangeItemGeometryCommand : public WorkbookItemCommand
{
public:
    explicit ChangeItemGeometryCommand(WorkbookPageContentScene* scene);

    void SetKind(int kind) { mKind = kind; }
    int GetKind() const { return mKind; }
    // The text of a resize (10131) or of a move (10127).
    void UpdateText() override;
    // Records the item's geometries and its selection now, replacing an earlier record of the item.
    void AddItem(WorkbookItem* item, const QRectF& oldGeometry, const QRectF& newGeometry);
    // The recorded old geometry; a null rectangle for an item without a record.
    QRectF GetOldGeometry(WorkbookItem* item) const;
    QString GetGeometryText() const;

    int id() const override { return mKind == 0 ? 3 : 4; }
    bool mergeWith(const QUndoCommand*) override { return false; }
    void undo() override;
    void redo() override;

private:
    void ApplyGeometries(bool newGeometries);

    int mKind = -1;
};
