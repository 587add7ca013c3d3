#include "CrossPlatform/tables/VNTrialContentTable.h"

#include "CrossPlatform/tables/VNTrialTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"

#include <QPainter>
#include <QPen>

VNTrialContentTable::VNTrialContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle)
    : VNDataContentTable(parent, bundle, false)
{
}

bool VNTrialContentTable::IsCellEditable(int row, int column) const
{
    if (mTable && !mTable->IsTrialCellEditable(row, column))
        return false;
    return VNDataContentTable::IsCellEditable(row, column);
}

int VNTrialContentTable::CreateCopyIndexInput()
{
    ZData::IDataBundlenD* bundle = GetBundle();
    if (!mTable || !bundle)
        return -1;
    const ZDataToken token = mTable->TrialNumberExportToken();
    if (token.GetEUID().isNull())
        return -1;
    return bundle->AddInput(token);
}

void VNTrialContentTable::OnSelectionChanged()
{
    VNDataContentTable::OnSelectionChanged();
    if (mTable)
        mTable->OnCurrentCellChanged();
}

bool VNTrialContentTable::GetFrameRect(QRectF& rect) const
{
    int first = 0;
    int last = 0;
    if (!mTable || GetColumnCount() == 0 || !mTable->GetCurrentTrialRows(first, last))
        return false;
    const QRectF firstCell = GetCellRect(ZTableSupport::Cell(first, 0));
    const QRectF lastCell = GetCellRect(ZTableSupport::Cell(last, GetColumnCount() - 1));
    // At row 0 the top line is drawn one unit lower so that it stays inside the section.
    const double a = first == 0 ? 1.0 : 0.0;
    rect = QRectF(
        QPointF(firstCell.left(), firstCell.top() + a), QPointF(lastCell.right() - 1, lastCell.bottom()));
    return true;
}

void VNTrialContentTable::PaintOverlay(QPainter* painter)
{
    VNDataContentTable::PaintOverlay(painter);
    QRectF frame;
    if (!painter || !GetFrameRect(frame))
        return;
    QPen pen(mTable->GetSelectedTrialBorderColor(), FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    pen.setCosmetic(true);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (mTable->GetTrialIndexColumn()) {
        // The index section draws the left edge.
        const QPointF points[]
            = { frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft() };
        painter->drawPolyline(points, 4);
    } else {
        painter->drawRect(frame);
    }
    painter->restore();
}
