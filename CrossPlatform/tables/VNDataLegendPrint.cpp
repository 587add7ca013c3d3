#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/VNDataLegendContent.h"
#include "CrossPlatform/tables/VNDataLegendHeader.h"
#include "CrossPlatform/tables/VNDataLegendIndexTable.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZReadoutArranger.h"

#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>

// A sheet shows no scroll bar: the printed legend lists every row. Its blocks stand side by side, each
// with the measurements' names above its rows, as many as the data area needs; when even one row per
// block would not fit, the legend prints smaller, as much as it must.

QSizeF VNDataLegend::PrintSize(int blocks, int rows) const
{
    const double block = mIndexTable->GetGridRect().width() + mIndexGap + mContent->GetGridRect().width();
    const double rowHeight = GetRowCount() > 0 ? mContent->GetGridRect().height() / GetRowCount() : 0.0;
    return QSizeF(mLeftMargin + blocks * block + (blocks - 1) * mRightMargin + mRightMargin,
        mTopMargin + mHeader->GetGridRect().height() + mHeaderGap + rows * rowHeight + mBottomMargin);
}

void VNDataLegend::BeginPrintLayout()
{
    const QRectF area = GetDataAreaRect();
    const int rows = GetRowCount();
    if (mPrint.active || !isVisible() || rows == 0 || GetColumnCount() == 0 || area.isEmpty())
        return;
    mPrint = PrintLayout();
    mPrint.active = true;
    mPrint.screenGeometry = geometry();
    for (QGraphicsItem* part :
        { static_cast<QGraphicsItem*>(mHeader), static_cast<QGraphicsItem*>(mIndexTable),
            static_cast<QGraphicsItem*>(mContent), static_cast<QGraphicsItem*>(mScrollBarProxy) }) {
        if (part->isVisible()) {
            mPrint.hidden << part;
            part->hide();
        }
    }
    // The fewest blocks at full size, or the largest drawing of any number of them.
    mPrint.scale = 0.0;
    for (int blocks = 1; blocks <= rows; ++blocks) {
        const int perBlock = (rows + blocks - 1) / blocks;
        const QSizeF size = PrintSize(blocks, perBlock);
        const double scale = std::min({ 1.0, area.width() / size.width(), area.height() / size.height() });
        if (scale > mPrint.scale + 1e-9) {
            mPrint.scale = scale;
            mPrint.blocks = blocks;
            mPrint.rowsPerBlock = perBlock;
        }
        if (scale >= 1.0)
            break;
    }
    // Where the screen's legend stands, moved in as far as the larger one must; the pane's arrangement
    // then places it off the points and the read-outs the sheet shows, smaller (down to half) where the
    // area has no room for it.
    mPrint.fullScale = mPrint.scale;
    PlaceAs(QRectF(pos(), PrintSize(mPrint.blocks, mPrint.rowsPerBlock) * mPrint.scale));
    if (ZReadoutArranger* arranger = ZReadoutArranger::Of(this))
        arranger->ArrangeNow(true);
    update();
}

void VNDataLegend::EndPrintLayout()
{
    if (!mPrint.active)
        return;
    const PrintLayout printed = mPrint;
    mPrint = PrintLayout();
    for (QGraphicsItem* part : printed.hidden)
        part->show();
    PlaceAs(printed.screenGeometry);
    update();
}

void VNDataLegend::PlaceAs(const QRectF& geometry)
{
    // Sized first: the place is checked against the data area with the legend's size at the time.
    const bool layout = mLayoutInProgress;
    mLayoutInProgress = true;
    resize(geometry.size());
    setPos(geometry.topLeft());
    mLayoutInProgress = layout;
}

void VNDataLegend::PaintPrintLayout(QPainter* painter) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setPen(Qt::black);
    painter->setBrush(Qt::white);
    painter->drawRect(rect());
    painter->scale(mPrint.scale, mPrint.scale);

    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    const double indexWidth = mIndexTable->GetGridRect().width();
    const double headerHeight = mHeader->GetGridRect().height();
    const double rowHeight = rows > 0 ? mContent->GetGridRect().height() / rows : 0.0;
    const double block = indexWidth + mIndexGap + mContent->GetGridRect().width();
    QStyleOptionGraphicsItem option;
    for (int b = 0; b < mPrint.blocks; ++b) {
        const double left = rect().left() / mPrint.scale + mLeftMargin + b * (block + mRightMargin);
        const double top = rect().top() / mPrint.scale + mTopMargin;
        painter->setPen(Qt::black);
        painter->setBrush(Qt::white);
        painter->drawRect(QRectF(left, top, indexWidth - 1.0, headerHeight - 1.0));
        double x = left + indexWidth + mIndexGap;
        painter->setFont(mHeader->GetFont());
        for (int column = 0; column < columns; ++column) {
            const QRectF cell(x, top, mContent->GetColumnWidth(column), headerHeight);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(cell);
            painter->drawText(cell, Qt::AlignCenter, mHeader->GetCellText(0, column));
            x += cell.width();
        }
        for (int line = 0; line < mPrint.rowsPerBlock; ++line) {
            const int row = b * mPrint.rowsPerBlock + line;
            if (row >= rows)
                break;
            const double y = top + headerHeight + mHeaderGap + line * rowHeight;
            const QRectF name(left, y, indexWidth, rowHeight);
            painter->setPen(Qt::black);
            painter->setBrush(Qt::NoBrush);
            painter->setFont(mIndexTable->GetFont());
            painter->drawRect(name);
            painter->drawText(name, Qt::AlignCenter, mIndexTable->GetCellText(row, 0));
            x = left + indexWidth + mIndexGap;
            for (int column = 0; column < columns; ++column) {
                const QRectF cell(x, y, mContent->GetColumnWidth(column), rowHeight);
                painter->setPen(Qt::black);
                painter->setBrush(Qt::NoBrush);
                painter->drawRect(cell);
                auto* symbol = qobject_cast<ZDataSymbolDelegate*>(mContent->GetCellWidget(row, column));
                // A cleared cell keeps its hidden symbol item; it shows nothing.
                if (symbol && !mContent->GetCellInfo(row, column).token.GetEUID().isNull()) {
                    painter->save();
                    painter->translate(cell.center() - symbol->rect().center());
                    symbol->paint(painter, &option, nullptr);
                    painter->restore();
                }
                x += cell.width();
            }
        }
    }
    painter->restore();
}
