#pragma once
#include "CrossPlatform/tables/VNDataContentTable.h"

class VNTrialTable;

// The cells of a trial table: the trial table's edit rule on top of the framework's, the frame around
// the current trial's rows, the trial-number column that copying adds, and the current-cell news the
// table keeps its current trial by. Owned by the trial table; the bundle is not owned. GUI thread.
class VNTrialContentTable : public VNDataContentTable
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 3;

    VNTrialContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle);

    void SetTable(VNTrialTable* table) { mTable = table; }
    VNTrialTable* GetTable() const { return mTable; }

    bool IsCellEditable(int row, int column) const override;
    int CreateCopyIndexInput() override;
    // The rectangle the current-trial frame is drawn on, in section coordinates; false without one.
    bool GetFrameRect(QRectF& rect) const;

protected:
    void OnSelectionChanged() override;
    void PaintOverlay(QPainter* painter) override;

private:
    VNTrialTable* mTable = nullptr;
};
