#include "CrossPlatform/workbook/ESEntryButtonItem.h"

#include "CrossPlatform/workbook/EBDropDownItem.h"
#include "CrossPlatform/workbook/StartScreenFonts.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QIcon>
#include <QPainter>
#include <QRadialGradient>

namespace {

const QColor ShadowColour(63, 63, 63, 180);

bool TakesBusy(int id)
{
    return id == 1 || id == 2 || id == 10 || id == 12;
}

} // namespace

ESEntryButtonItem::ESEntryButtonItem(QGraphicsItem* parent, QGraphicsScene* scene)
    : EBItem(parent, scene)
{
    mFont = StartScreenFonts::ButtonFont();
}

ESEntryButtonItem::~ESEntryButtonItem()
{
    DeleteDropDownItems();
}

void ESEntryButtonItem::MeasureLabel(double& height, double& width) const
{
    QRectF picture = boundingRect();
    picture.setHeight(mImageSize.height());
    height = TextHeight(mText, picture, mFont);
    width = TextWidth(mText, picture, mFont);
}

QRectF ESEntryButtonItem::TextRect() const
{
    double height = 0;
    double width = 0;
    MeasureLabel(height, width);
    const QRectF box = boundingRect();
    const double rowWidth = box.width() - (mDropDownItems.size() >= 2 ? height : 0);
    return QRectF(box.left(), mImageSize.height(), rowWidth, width > rowWidth ? 2 * height : height);
}

QRectF ESEntryButtonItem::DropDownArrowRect() const
{
    if (mDropDownItems.size() < 2)
        return QRectF();
    double side = 0;
    double width = 0;
    MeasureLabel(side, width);
    const QRectF box = boundingRect();
    return QRectF(
        box.right() - side, mImageSize.height(), side, width > box.width() - side ? 2 * side : side);
}

QRectF ESEntryButtonItem::ItemRect() const
{
    QRectF rect = ImageRect().united(TextRect());
    const QRectF arrow = DropDownArrowRect();
    return arrow.isEmpty() ? rect : rect.united(arrow);
}

QRectF ESEntryButtonItem::LabelRow() const
{
    const QRectF arrow = DropDownArrowRect();
    return arrow.isEmpty() ? TextRect() : TextRect().united(arrow);
}

void ESEntryButtonItem::ApplyEnabled()
{
    setEnabled(!mBusy && !mUnavailable);
}

void ESEntryButtonItem::SetBusy(bool busy)
{
    if (TakesBusy(mId)) {
        mBusy = busy;
        mClickAsImage = busy;
        ApplyEnabled();
    } else if (mId == EntryButtonID::ContinuousSensor) {
        mClickAsImage = busy;
    }
    update();
}

void ESEntryButtonItem::SetUnavailable(bool unavailable)
{
    mUnavailable = unavailable;
    if (mId == EntryButtonID::LinearEquation)
        ApplyEnabled();
    update();
}

bool ESEntryButtonItem::IsDropDownOpen() const
{
    return !mDropDownItems.isEmpty() && mDropDownItems.first()->isVisible();
}

void ESEntryButtonItem::LayoutDropDown()
{
    if (mDropDownItems.size() < 2)
        return;
    const QRectF label = TextRect();
    const int margin = TextMargin();
    const QRectF measure = label.adjusted(margin, 0, -margin, 0);
    QRectF row = LabelRow();
    double top = label.bottom();
    for (EBDropDownItem* item : qAsConst(mDropDownItems)) {
        row.moveTop(top);
        row.setHeight(item->TextBlockHeight(item->GetText(), measure, item->GetFont()));
        item->setPos(row.topLeft());
        item->SetItemSize(row.width(), row.height());
        item->SetImageSize(row.width() + 5, row.height() + 5);
        const QSizeF cell = CellRect().size();
        item->SetCellSize(cell.width(), cell.height());
        item->SetHorizontalGap(0);
        item->SetVerticalGap(0);
        item->FitText();
        item->hide();
        top = row.bottom();
    }
}

void ESEntryButtonItem::ToggleDropDown()
{
    for (EBDropDownItem* item : qAsConst(mDropDownItems))
        item->setVisible(!item->isVisible());
    setZValue(IsDropDownOpen() ? 1 : 0);
}

void ESEntryButtonItem::CloseDropDown()
{
    if (IsDropDownOpen())
        ToggleDropDown();
}

void ESEntryButtonItem::DeleteDropDownItems()
{
    qDeleteAll(mDropDownItems);
    mDropDownItems.clear();
}

double ESEntryButtonItem::ArrowInset() const
{
    return mArrowHovered && !mClickAsImage && !mUnavailable ? 0.1 : 0.2;
}

int ESEntryButtonItem::ArrowGrey() const
{
    return mClickAsImage || mUnavailable ? 238 : 206;
}

void ESEntryButtonItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    const bool hovered = mHoverOpacity == 1.0;
    const QRectF item = ItemRect();
    const double s = hovered ? 4.5 : 3;
    painter->setPen(Qt::transparent);
    painter->setBrush(ShadowColour);
    painter->drawRect(QRectF(item.left() + s, item.bottom(), item.width() - s, s));
    painter->drawRect(QRectF(item.right(), item.top() + s, s, item.height()));

    PreparePainter(*painter, isEnabled() ? mHoverOpacity : 0.5);
    painter->setBrush(Qt::NoBrush);
    const QRectF label = LabelRow();
    if (mDropDownItems.size() >= 2 && hovered)
        painter->fillRect(label, QColor(240, 240, 240, 180));
    painter->drawLine(label.topLeft(), label.bottomLeft());
    painter->drawLine(label.bottomLeft(), label.bottomRight());
    painter->drawLine(label.bottomRight(), label.topRight());

    const QPen outline = painter->pen();
    const int margin = TextMargin();
    painter->setFont(mFont);
    painter->setPen(mTextPen);
    painter->drawText(TextRect().adjusted(margin, 0, -margin, 0),
        int(Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap), mText);
    painter->setPen(outline);

    const QRectF picture = ImageRect();
    painter->drawRect(picture);
    const QRect whole = picture.toRect();
    const double opacity = painter->opacity();
    for (int i = 0; i < mImages.size(); ++i) {
        if (i == 0) {
            QRadialGradient gradient(whole.center(), whole.width() / 2.0);
            gradient.setColorAt(0, QColor(0xEA, 0xEA, 0xEA));
            gradient.setColorAt(1, QColor(0xCA, 0xCA, 0xCA));
            painter->setOpacity(1);
            painter->fillRect(whole, gradient);
        }
        painter->setOpacity(mHoverOpacity);
        painter->drawRect(whole);
        painter->setOpacity(1);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        QIcon(mImages.at(i)).paint(painter, whole, Qt::AlignCenter, QIcon::Normal, QIcon::Off);
    }
    painter->setOpacity(opacity);

    const QRectF arrow = DropDownArrowRect();
    if (!arrow.isEmpty()) {
        const double w = arrow.width();
        const double inset = ArrowInset();
        const QPointF corners[] = { QPointF(arrow.left() + w * inset, arrow.top() + w * inset),
            QPointF(arrow.left() + w / 2, arrow.top() + w * (1 - inset) - w * inset),
            QPointF(arrow.right() - w * inset, arrow.top() + w * inset) };
        const int grey = ArrowGrey();
        painter->setBrush(QColor(grey, grey, grey));
        painter->drawPolygon(corners, 3);
    }
}

void ESEntryButtonItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    if (DropDownArrowRect().contains(event->pos())) {
        mArrowHovered = true;
        update();
        setCursor(Qt::PointingHandCursor);
        return;
    }
    mArrowHovered = false;
    ESItem::hoverMoveEvent(event);
}

void ESEntryButtonItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    mArrowHovered = false;
    ESItem::hoverLeaveEvent(event);
}

void ESEntryButtonItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    const QPointF at = event->pos();
    if (event->button() != Qt::LeftButton || !ItemRect().contains(at) || mBusy || mUnavailable) {
        event->ignore();
        return;
    }
    const bool onLabel = TextRect().contains(at);
    if (!mClickAsImage && (onLabel || DropDownArrowRect().contains(at))) {
        if (mDropDownItems.size() >= 2) {
            ToggleDropDown();
            emit DropDownClicked(this);
        } else if (mDropDownItems.size() == 1) {
            emit EntryButtonClicked(mId, mDropDownItems.first()->GetFilePath());
        } else {
            EmitPlainClick();
        }
        return;
    }
    if (onLabel || ImageRect().contains(at)) {
        if (mDropDownItems.isEmpty())
            EmitPlainClick();
        else
            emit EntryButtonClicked(mId, mDropDownItems.first()->GetFilePath());
    }
}
