/*
 * Turns user input on one column into calls on its owner: a left click selects the column, and
 * selector requests and drops are passed on with the column's index. The owner makes the changes
 * that concern the whole meter, so every call out relies on the index last set through
 * SetColumnIndex. A reordering drag carries that index and the meter's identity in its payload,
 * which is checked again on the drop before it becomes a move.
 */
#include "CrossPlatform/meters/VNBarMeterColumn.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikGUILib/CrossPlatform/meters/IBarMeterColumnOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/constants/DisplayConstants.h"

#include <QDataStream>
#include <QDomElement>
#include <QGraphicsSceneDragDropEvent>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QPainter>
#include <QtDebug>

namespace {
constexpr int ColumnSelectorFlags = 4;
const QColor ColumnSelectedStart(255, 255, 255, 100);
const QColor ColumnSelectedEnd(150, 150, 150, 100);
} // namespace

VNBarMeterColumn::VNBarMeterColumn(
    QGraphicsItem* parent, IBarMeterColumnOwner* owner, const QUuid& dragIdentity)
    : ZDataBarMeterColumn(parent, owner)
    , mDragIdentity(dragIdentity)
{
    // Both set-up calls run here, after the base class is constructed, because only then do
    // virtual calls reach this class's overrides such as CreateDataSelector.
    InitializeBundle();
    SetUpDataSelector();
    setAcceptDrops(true);
}

ZDataSelectorGraphicsItem* VNBarMeterColumn::CreateDataSelector()
{
    auto* selector = new VNDataSelector(this, ColumnSelectorFlags);
    selector->SetUnitsSuppressed(true);
    return selector;
}

// Both elements are written even when the bundle or selector is missing, in which case they stay
// empty. The node must already belong to a document, which creates the new elements.
void VNBarMeterColumn::Save(QDomNode& node)
{
    QDomDocument document = node.ownerDocument();
    QDomElement bundle = document.createElement(QStringLiteral("DataBundle"));
    if (mBundle)
        mBundle->Save(bundle);
    node.appendChild(bundle);
    QDomElement picker = document.createElement(QStringLiteral("MeasurementPicker"));
    if (mSelector)
        mSelector->Save(picker);
    node.appendChild(picker);
}

// An absent element leaves the matching part as it was; nothing is reset.
void VNBarMeterColumn::Load(QDomNode& node)
{
    QDomElement bundle = node.firstChildElement(QStringLiteral("DataBundle"));
    if (!bundle.isNull() && mBundle)
        mBundle->Load(bundle);
    QDomElement picker = node.firstChildElement(QStringLiteral("MeasurementPicker"));
    if (!picker.isNull() && mSelector)
        mSelector->Load(picker);
}

QMimeData* VNBarMeterColumn::CreateDragMimeData()
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // ReadDraggedIndex reads the same two values in the same order and widths, so change both
    // together.
    stream << qint32(mColumnIndex) << mDragIdentity;
    auto* mime = new QMimeData;
    mime->setData(DisplayMimeFormats::BarMeterColumnFormat, bytes);
    return mime;
}

bool VNBarMeterColumn::ReadDraggedIndex(const QMimeData* mime, int& index) const
{
    if (!mime || !mime->hasFormat(DisplayMimeFormats::BarMeterColumnFormat))
        return false;
    QDataStream stream(mime->data(DisplayMimeFormats::BarMeterColumnFormat));
    qint32 source = -1;
    QUuid identity;
    stream >> source >> identity;
    const int count = mOwner ? mOwner->GetColumnCount() : 0;
    // The stream status has to be tested as well as the range: a failed integer read leaves 0,
    // which would pass as the first column. With four columns, 0 to 3 are accepted.
    if (stream.status() != QDataStream::Ok || identity != mDragIdentity || source < 0 || source >= count) {
        qWarning().noquote() << QStringLiteral("VNBarMeterColumn: a dragged column that is no column of this "
                                               "bar meter is refused (index %1)")
                                    .arg(source);
        return false;
    }
    index = source;
    return true;
}

// Besides returning the side, this shows the drop indicator through the owner. A horizontal layout
// compares y, the other one x. With the centre at 50, a pointer at 49 gives DropBefore and one at
// 50 gives DropAfter.
int VNBarMeterColumn::GetDropSide(QGraphicsSceneDragDropEvent* event)
{
    const bool horizontal = mOwner && mOwner->IsHorizontal();
    const QPointF centre = rect().center();
    const double pointer = horizontal ? event->pos().y() : event->pos().x();
    const int side = pointer < (horizontal ? centre.y() : centre.x()) ? DropBefore : DropAfter;
    if (mOwner)
        mOwner->ShowDropIndicator(mColumnIndex, side);
    return side;
}

void VNBarMeterColumn::HandleDrop(QGraphicsSceneDragDropEvent* event)
{
    int source = -1;
    if (!ReadDraggedIndex(event->mimeData(), source) || !mOwner)
        return;
    const int target = mColumnIndex;
    const int side = mDropHighlight;
    // The destination counts positions with the source already taken out. Dragging column 1 onto
    // column 4 gives 4 for the far side and 3 for the near side; dragging 4 onto 1 gives 1 before
    // it and 2 after it. Drops that would leave the order unchanged return early.
    int destination = target;
    if (target == source)
        return;
    if (target > source) {
        if (side != DropAfter) {
            if (target == source + 1)
                return;
            destination = target - 1;
        }
    } else if (side == DropAfter) {
        if (target == source - 1)
            return;
        destination = target + 1;
    }
    mOwner->MoveColumn(source, destination);
}

void VNBarMeterColumn::ApplyFontAppearance()
{
    IGUIAppearance* appearance = VelmarinAppearance::Instance();
    if (!appearance)
        return;
    setFont(appearance->GetDisplayFont());
    if (mSelector)
        mSelector->setFont(appearance->GetDisplayFont());
}

void VNBarMeterColumn::SlotUserRequestMeasurementChange(IDataSelector*, ZDataToken& token)
{
    // The bundle is only read here; the owner receives the old and requested tokens and decides
    // whether the change happens.
    const ZDataToken current = mBundle ? mBundle->GetInputToken(0) : ZDataToken();
    if (mOwner)
        mOwner->ChangeColumnMeasurement(mColumnIndex, current, token);
}

void VNBarMeterColumn::SlotUserRequestUnitChange(IDataSelector* selector, ZData::UnitType::Enum unit)
{
    // Taken before the base class handles the request, so that the owner is told the unit from
    // before the change.
    const ZDataToken current = mBundle ? mBundle->GetInputToken(0) : ZDataToken();
    ZDataBarMeterColumn::SlotUserRequestUnitChange(selector, unit);
    if (mOwner)
        mOwner->ChangeColumnUnit(mColumnIndex, current.GetUnitType(), int(unit));
}

void VNBarMeterColumn::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ZDataBarMeterColumn::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && mOwner)
        mOwner->SelectColumn(mColumnIndex);
}

void VNBarMeterColumn::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The translucent mark is drawn before the base class paints, so the column's own drawing lies
    // on top of it. Saving and restoring the painter keeps the pen and brush from leaking into
    // that drawing.
    if (mSelected) {
        const QRectF area = rect();
        const bool horizontal = mOwner && mOwner->IsHorizontal();
        QLinearGradient gradient(area.topLeft(), horizontal ? area.topRight() : area.bottomLeft());
        gradient.setColorAt(0.0, ColumnSelectedStart);
        gradient.setColorAt(1.0, ColumnSelectedEnd);
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(gradient);
        painter->drawRect(area);
        painter->restore();
    }
    ZDataBarMeterColumn::paint(painter, option, widget);
}
