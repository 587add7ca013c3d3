/*
 * Draws clickable text with a square icon and keeps the hover and press state its look depends on.
 * The mouse and hover handlers record that state in two flags, which paint() reads to choose the
 * icon mode and the pen. Both constructors go through Initialize() for the shared defaults, while
 * ApplyAppearance() is a separate step they do not take. The height drives the horizontal
 * arrangement, because sizeHint() and paint() both give the icon a square of that side.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"

#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr double TextButtonFontFactor = 1.5;
constexpr double TextButtonFrameRadius = 10;
constexpr double TextButtonUnderlineDrop = 2;

} // namespace

ZTextButton::ZTextButton(QGraphicsItem* parent, const QString& text, const QIcon& icon)
    : ZTextElement(text, parent)
{
    Initialize(icon);
}

ZTextButton::ZTextButton(QGraphicsItem* parent)
    : ZTextElement(QString(), parent)
{
    Initialize(QIcon());
    SetColor(Qt::black);
}

void ZTextButton::Initialize(const QIcon& icon)
{
    mIcon = icon;
    setCursor(Qt::PointingHandCursor);
    SetColor(Qt::black);
    // Comes after SetColor(), because SetOpacity() reads the text colour back and writes the alpha
    // into it.
    SetOpacity(DefaultOpacity);
    SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    updateGeometry();
    update();
    SetMargin(DefaultMargin);
    setAcceptHoverEvents(true);
}

void ZTextButton::SetOpacity(int percent)
{
    percent = std::clamp(percent, 0, 100);
    // mOpacity starts at 255, outside the clamped range, so the first call gets past this test and
    // really sets the alpha.
    if (percent == mOpacity)
        return;
    mOpacity = percent;
    // Integer division rounds down: 65 percent gives 16575 / 100 = 165.
    const int alpha = percent * 255 / 100;
    QColor text = GetColor();
    text.setAlpha(alpha);
    SetColor(text);
    mHoverColor.setAlpha(alpha);
    update();
}

void ZTextButton::ApplyAppearance()
{
    // Without an appearance the current font stays; the rest of the look is still applied.
    if (const IGUIAppearance* appearance = VelmarinAppearance::Instance())
        SetFont(appearance->ScaledFont(appearance->GetDefaultFont(), TextButtonFontFactor));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    SetFrameVisible(true);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    // paint() replaces this alignment with the element's own, so the wrap mode is what it takes
    // from the option.
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SetTextOption(option);
}

QSizeF ZTextButton::GetIconSize() const
{
    return QSizeF(size().height(), size().height());
}

QSizeF ZTextButton::sizeHint(Qt::SizeHint which, const QSizeF& constraint) const
{
    QSizeF hint = ZTextElement::sizeHint(which, constraint);
    const double side = qRound(size().height());
    // For a text hint of 80 by 20, a height of 40 and a margin of 15, the result is 135 by 40.
    hint.setWidth(hint.width() + side + GetMargin());
    hint.setHeight(std::max(side, hint.height()));
    return hint;
}

void ZTextButton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->save();
    const QRectF area = rect();
    const double margin = GetMargin();
    const QRectF textBounds = QFontMetricsF(font()).boundingRect(area, int(GetAlignment()), GetText());
    const int side = qRound(area.height());
    const double half = margin / 2;
    const bool rightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    const double shift = rightToLeft ? area.width() - side - half : 0;

    QRect iconRect = area.toRect();
    iconRect.setWidth(side);
    // Half a margin is cut from each side. With a height of 40 and a margin of 15, left to right,
    // the square from 0 to 40 shrinks to 7 to 33.
    iconRect.adjust(int(half + shift), int(half), int(shift - half), int(-half));
    // A low button can leave no room: with a margin of 15, a height of 14 or less gives an empty
    // rectangle and no icon is drawn.
    if (!mIcon.isNull() && !iconRect.isEmpty()) {
        const QIcon::Mode mode = mPressed ? QIcon::Selected : (mHovered ? QIcon::Active : QIcon::Normal);
        painter->drawPixmap(iconRect, mIcon.pixmap(iconRect.size(), mode, QIcon::On));
    }

    painter->setBrush(Qt::NoBrush);
    // Frame, text and underline share this pen, so they change colour together on hover.
    painter->setPen(mHovered ? mHoverColor : GetColor());
    painter->setFont(font());
    if (IsFrameVisible())
        painter->drawRoundedRect(area, TextButtonFrameRadius, TextButtonFrameRadius);

    // The icon's square plus a margin is kept free on the leading side. At 200 by 40 with a margin
    // of 15, the text spans 55 to 185, or 15 to 145 when mirrored.
    QRectF textRect = rightToLeft ? area.adjusted(margin, margin, -(side + margin), -margin)
                                  : area.adjusted(side + margin, margin, -margin, -margin);
    Qt::Alignment alignment = GetAlignment();
    // Only left alignment is mirrored; the vertical flags and a centred alignment pass through
    // unchanged.
    if (rightToLeft && alignment != 0 && (alignment & Qt::AlignLeft))
        alignment = (alignment & ~Qt::AlignLeft) | Qt::AlignRight;
    QTextOption option = GetTextOption();
    option.setAlignment(alignment);
    painter->drawText(textRect, GetText(), option);
    if (IsUnderlined()) {
        const QPointF drop(0, TextButtonUnderlineDrop);
        painter->drawLine(textBounds.bottomLeft() + drop, textBounds.bottomRight() + drop);
    }
    painter->restore();
}

void ZTextButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    mHovered = true;
    ZTextElement::hoverEnterEvent(event);
}

void ZTextButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    // Leaving while pressed takes the click back.
    mPressed = false;
    mHovered = false;
    ZTextElement::hoverLeaveEvent(event);
}

void ZTextButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        ZTextElement::mousePressEvent(event);
        return;
    }
    // Accepting the left press makes the scene send the matching release to this item.
    mPressed = true;
    event->accept();
}

void ZTextButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (!mPressed) {
        ZTextElement::mouseReleaseEvent(event);
        return;
    }
    // The flags are reset before the signal, so a slot that asks IsPressed() already gets false.
    mPressed = false;
    mHovered = false;
    update();
    emit clicked();
}
