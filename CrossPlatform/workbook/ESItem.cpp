/*
 * Turns the image, item and cell sizes set from outside into rectangles in item coordinates, and
 * tracks whether the pointer is over the item. The picture takes the top of the item and the text
 * hangs directly below it; the two together decide hover. Fitting measures the text against its
 * rectangle and lowers the size of mFont, so sizes, font and text must be set before FitText. The
 * methods reach one another through virtual calls, so an override of TextWidth or TextRect changes
 * fitting and hover too.
 */
#include "CrossPlatform/workbook/ESItem.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double FitTolerance = 2.2e-16;
constexpr int SmallestPixelSize = 10;
constexpr int SmallestPointSize = 8;

} // namespace

ESItem::ESItem(QGraphicsItem* parent, QGraphicsScene* scene)
    : QGraphicsObject(parent)
    , mScene(scene)
{
    ResetPens();
    setAcceptHoverEvents(true);
}

void ESItem::ResetPens()
{
    mOutlinePen = QPen(Qt::darkGray);
    mOutlinePen.setCosmetic(true);
    mOutlinePen.setWidth(0);
    mHoverOutlinePen = QPen(QBrush(Qt::darkGray), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    mHoverOutlinePen.setCosmetic(true);
    mTextPen = QPen(QColor(51, 51, 51));
    mTextPen.setCosmetic(true);
}

void ESItem::SetFont(const QFont& font)
{
    prepareGeometryChange();
    mFont = font;
}

QRectF ESItem::boundingRect() const
{
    return QRectF(QPointF(), mItemSize);
}

QRectF ESItem::ItemRect() const
{
    return ImageRect().united(TextRect());
}

QRectF ESItem::ImageRect() const
{
    QRectF rect = boundingRect();
    rect.setHeight(mImageSize.height());
    return rect;
}

QRectF ESItem::TextRect() const
{
    QRectF rect = boundingRect();
    rect.setTop(mImageSize.height());
    const QFontMetricsF metrics(mFont);
    // The height is that of the unwrapped text, doubled when the text with its margins is wider
    // than the picture. It is never more than doubled, however long the text.
    double height = TextHeight(mText, rect, mFont) + metrics.leading();
    if (TextWidth(mText, rect, mFont) > mImageSize.width())
        height *= 2;
    rect.setHeight(height);
    return rect;
}

QRectF ESItem::CellRect() const
{
    QRectF rect = boundingRect();
    // A cell wider than the item gives a negative shift: an item 100 wide and a cell 120 wide put
    // the left edge at -10.
    const double shift = (rect.width() - mCellSize.width()) / 2;
    rect.setSize(mCellSize);
    rect.translate(shift, 0);
    return rect;
}

int ESItem::TextMargin() const
{
    return QFontMetrics(mFont).height() / 2;
}

double ESItem::SceneAspectRatio() const
{
    if (!mScene || mScene->sceneRect().height() <= 0)
        return 1;
    return mScene->sceneRect().width() / mScene->sceneRect().height();
}

double ESItem::TextHeight(const QString& text, const QRectF& rect, const QFont& font) const
{
    const QFontMetricsF metrics(font);
    const QRect bounds
        = QFontMetrics(font).boundingRect(rect.toRect(), int(Qt::AlignLeft | Qt::AlignTop), text);
    return bounds.height() + std::max(metrics.leading(), 2.0);
}

double ESItem::TextWidth(const QString& text, const QRectF& rect, const QFont& font) const
{
    const QRect bounds
        = QFontMetrics(font).boundingRect(rect.toRect(), int(Qt::AlignLeft | Qt::AlignTop), text);
    return bounds.width() + 2.0 * TextMargin();
}

double ESItem::TextBlockHeight(const QString& text, const QRectF& rect, const QFont& font) const
{
    const double height = TextHeight(text, rect, font);
    const double width = TextWidth(text, rect, font);
    if (rect.width() <= 0 || width <= rect.width())
        return height;
    // In a rect 100 wide, a text 250 wide counts as three lines, and so does one of 450, because
    // of the cap.
    return height * std::min(3.0, std::ceil(width / rect.width()));
}

void ESItem::SetCellSize(double width, double height)
{
    mCellSize = QSizeF(std::max(0.0, width), std::max(0.0, height));
}

void ESItem::SetItemSize(double width, double height)
{
    // The scene indexes the item by boundingRect, which returns mItemSize, so it must be told
    // before the size changes.
    prepareGeometryChange();
    mItemSize = QSizeF(width, height);
    update();
}

int ESItem::FontSize(const QFont& font, int& minimum)
{
    if (font.pixelSize() > 0) {
        minimum = SmallestPixelSize;
        return font.pixelSize();
    }
    minimum = SmallestPointSize;
    return font.pointSize();
}

void ESItem::SetFontSize(QFont& font, int size)
{
    if (font.pixelSize() > 0)
        font.setPixelSize(size);
    else
        font.setPointSize(size);
}

void ESItem::ShrinkToLines(const QRectF& area, int lineLimit)
{
    int minimum = 0;
    int size = FontSize(mFont, minimum);
    if (mFont.pixelSize() <= 0 && size < SmallestPointSize) {
        mFont.setPointSize(16);
        return;
    }
    const int margin = TextMargin();
    const QRectF rect = area.adjusted(margin, 0, -margin, 0);
    if (rect.width() <= 0)
        return;
    double width = TextWidth(mText, rect, mFont);
    // The line budget is set once, from the width before shrinking. A text 250 wide in a width of
    // 100 asks for three lines; a limit of 2 cuts that to two, and the font shrinks until the text
    // is at most 200 wide or the minimum is reached. A text without a space gets one line.
    double budget = mText.contains(QLatin1Char(' ')) ? std::ceil(width / rect.width()) : 1;
    budget = std::max(1.0, std::min(budget, double(lineLimit)));
    while (width - rect.width() * budget > FitTolerance && size > minimum) {
        SetFontSize(mFont, --size);
        width = TextWidth(mText, rect, mFont);
    }
}

void ESItem::FitText()
{
    ShrinkToLines(TextRect(), FitLineLimit());
}

void ESItem::PreparePainter(QPainter& painter, double opacity) const
{
    painter.setOpacity(opacity);
    // The exact comparison works because hoverMoveEvent stores the literal 1.0.
    painter.setPen(mHoverOpacity == 1.0 ? mHoverOutlinePen : mOutlinePen);
}

void ESItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
    // The pointer can be inside boundingRect yet outside ItemRect, so the test is repeated on each
    // move.
    if (ItemRect().contains(event->pos())) {
        mHoverOpacity = 1.0;
        update();
        setCursor(Qt::PointingHandCursor);
    } else if (mHoverOpacity != IdleOpacity) {
        mHoverOpacity = IdleOpacity;
        update();
        setCursor(Qt::ArrowCursor);
    }
}

void ESItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
    mHoverOpacity = IdleOpacity;
    update();
}

void ESItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    event->ignore();
}
