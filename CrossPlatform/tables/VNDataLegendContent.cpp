/*
 * Paints the legend's symbol cells and offers the colour and properties of one data set. Painting
 * also manages the symbol items: the background step hides those of rows scrolled out, and lays
 * out and shows those that come into view. A right press stores the token of the pressed symbol
 * and builds a property adapter for its data set; the colour property then works from the token
 * and the properties dialog from the adapter. The width comes from the grid, while the legend caps
 * the height.
 */
#include "CrossPlatform/tables/VNDataLegendContent.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/propertyadapters/PropertyDataSetAdapter.h"
#include "CrossPlatform/tables/VNDataLegend.h"
#include "CrossPlatform/tables/ZDataSymbolDelegate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QGraphicsSceneEvent>
#include <QPainter>
#include <algorithm>

namespace {

// Null without a repository, for a token with no source id, and for a source that is unknown or
// not a measurement: dynamic_cast gives null for a null pointer as well as for another type, so
// one test covers both.
ZDataSet* FindLegendDataSet(const ZDataToken& token)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository || token.GetEUID().isNull())
        return nullptr;
    auto* measurement = dynamic_cast<ZData::IDataMeasurement*>(repository->FindDataSource(token.GetEUID()));
    return measurement ? measurement->GetDataSet(token.GetDataSetID()) : nullptr;
}

// The caller owns the adapter; mousePressEvent keeps it in mPropertyAdapter.
QObject* CreateDataSetPropertyAdapter(ZDataSet& dataSet)
{
    return new PropertyDataSetAdapter(static_cast<ZData::IDataInfo*>(&dataSet));
}

} // namespace

VNDataLegendContent::VNDataLegendContent(VNDataLegend* legend)
    : ZTableSection(legend, true, true)
    , mLegend(legend)
{
    SetStretchColumns(false);
    setAttribute(Qt::WA_NoSystemBackground);
    SetGridColor(Qt::black);
    // Of the many symbol items only the visible rows' are shown, each laid out as it is shown.
    SetLayoutHiddenCellWidgets(false);
    // A symbol item draws only inside the rows the section shows.
    setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    // Emitting the Properties property's NOTIFY signal is what opens the dialog.
    connect(this, &VNDataLegendContent::SignalPropertiesTriggered, this,
        &VNDataLegendContent::SlotPropertiesTriggered);
}

VNDataLegendContent::~VNDataLegendContent()
{
    delete mPropertyAdapter;
}

void VNDataLegendContent::SetCellText(int row, int column, const QString& text)
{
    ZTableSection::SetCellText(row, column, text);
    FitColumnToContents(column, 5);
}

// As wide as all columns, but only as high as the legend grants. The index table reckons its
// height the same way, so with equal rows the two sections end at the same row.
QRectF VNDataLegendContent::GetPreferredRect() const
{
    const QRectF grid = GetGridRect();
    return QRectF(rect().topLeft(), QSizeF(grid.width(), mLegend->GetSectionHeight(grid.height())));
}

// The event is raised even when the height came out unchanged, so a handler must not take it as
// proof of a new size.
void VNDataLegendContent::FitHeightToDataArea()
{
    resize(size().width(), mLegend->GetSectionHeight(GetGridRect().height()));
    SizeChangedEvent.Raise(*this);
}

// Runs per cell and decides whether the cell's symbol item is visible. After a scroll the items
// are therefore right only once their rows have been painted again.
void VNDataLegendContent::PaintRowBackground(
    QPainter* painter, int row, int column, const QRectF& cellRect, const ZTableSupport::CellFormat&)
{
    QGraphicsWidget* item = GetCellWidget(row, column);
    if (row < GetFirstVisibleRow(true) || row > GetLastVisibleRow(true)) {
        painter->eraseRect(cellRect);
        if (item)
            item->hide();
        return;
    }
    auto* delegate = qobject_cast<ZDataSymbolDelegate*>(item);
    // A cleared cell keeps its hidden delegate until a data set is shown there again.
    if (item && !item->isVisibleTo(this)
        && (!delegate || !GetCellInfo(row, column).token.GetEUID().isNull())) {
        // Hidden items are left out of the section's layout, so this one may still have the
        // geometry of an earlier scroll position. It is laid out before it is shown.
        LayoutCellWidget(row, column);
        item->show();
    }
    // Only symbol cells are tinted, as the colour comes from the delegate. An alpha of 25 out of
    // 255 is about a tenth, which leaves the symbol readable.
    if (delegate && IsCellSelected(row, column)) {
        QColor tint = delegate->GetSymbolColor();
        tint.setAlpha(25);
        painter->setPen(Qt::NoPen);
        painter->setBrush(tint);
        painter->drawRect(cellRect);
    }
}

void VNDataLegendContent::PaintCells(QPainter* painter)
{
    painter->setFont(GetFont());
    painter->setPen(Qt::black);
    painter->setBrush(Qt::NoBrush);
    // Clamped so that a negative first row never reaches PaintCellAt. When the last row is below
    // the first, the inner loop draws nothing.
    const int first = std::max(0, GetFirstVisibleRow(true));
    const int last = GetLastVisibleRow(true);
    const QRectF visible = rect();
    for (int column = 0; column < GetColumnCount(); ++column) {
        const ZTableSupport::CellFormat format = GetColumnFormat(column);
        for (int row = first; row <= last; ++row) {
            // A true result ends this column only; the next column starts again at the first
            // visible row.
            if (PaintCellAt(painter, row, column, format, visible))
                break;
        }
    }
}

// A right press is kept from the base section and only picks the data set for the menu. Every
// press is accepted, since one left unaccepted would pass on to the legend beneath, which starts a
// drag on a left press.
void VNDataLegendContent::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    mLegend->ClearHeaderHighlight();
    if (!(event->buttons() & Qt::RightButton)) {
        ZTableSection::mousePressEvent(event);
        event->accept();
        return;
    }
    const ZTableSupport::Cell cell = GetCellAt(event->pos());
    if (auto* delegate = qobject_cast<ZDataSymbolDelegate*>(GetCellWidget(cell.row, cell.column))) {
        mCurrentToken = delegate->mToken;
        if (ZDataSet* dataSet = FindCurrentDataSet()) {
            QObject* adapter = CreateDataSetPropertyAdapter(*dataSet);
            delete mPropertyAdapter;
            mPropertyAdapter = adapter;
        }
    }
    event->accept();
}

void VNDataLegendContent::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    ZTableSection::mouseMoveEvent(event);
    event->accept();
}

void VNDataLegendContent::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    ZTableSection::mouseReleaseEvent(event);
    event->accept();
}

// Works on the token that the right press stored beforehand. Without a workspace the event is
// ignored, so an item beneath may still answer it.
void VNDataLegendContent::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        event->ignore();
        return;
    }
    workspace->ShowPropertyContextMenu({ this });
    event->accept();
}

// Describes one property, by name, as XML. A name other than the two handled here gets just the
// default facing of 5.
QString VNDataLegendContent::GetMetaData(const QString& propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetFacing(5);
    if (propertyName == QLatin1String("RunColor")) {
        data.SetDisplayName(ZResourceManager::GetString(10603));
        data.SetVisible(true);
        data.SetEnabled(true);
    } else if (propertyName == QLatin1String("Properties")) {
        const QString text = ZResourceManager::GetString(12820);
        data.SetDisplayName(text);
        data.SetToolTip(text);
        data.SetWhatsThis(text);
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetFacing(4);
        data.SetMenuSeparatorBefore(true);
        data.SetUserControlledUndoCommand(false);
    }
    return data.ToXml();
}

// Looked up by token at each use instead of keeping a pointer, so a data set that has left the
// repository is found missing rather than reached through a stale pointer.
ZDataSet* VNDataLegendContent::FindCurrentDataSet() const
{
    return FindLegendDataSet(mCurrentToken);
}

QColor VNDataLegendContent::GetRunColor() const
{
    ZDataSet* dataSet = FindCurrentDataSet();
    return dataSet ? QColor::fromRgba(dataSet->GetColor()) : QColor();
}

void VNDataLegendContent::SetRunColor(const QColor& colour)
{
    ZDataSet* dataSet = FindCurrentDataSet();
    if (!dataSet)
        return;
    // Changes a copy of the whole symbol and sets it back, so everything but the colour stays as
    // it was. rgba() here and fromRgba() in GetRunColor both carry the alpha.
    ZDataSymbol symbol = dataSet->GetSymbol();
    symbol.SetColor(colour.rgba());
    dataSet->SetSymbol(symbol);
}

// Does nothing until a right press has found a data set and built its adapter. The adapter stays
// owned by this section while the dialog uses it.
void VNDataLegendContent::SlotPropertiesTriggered()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!mPropertyAdapter || !workspace)
        return;
    workspace->ShowItemPropertyDialog(this, { qMakePair(mPropertyAdapter, 0) }, QRectF(), QUuid());
}
