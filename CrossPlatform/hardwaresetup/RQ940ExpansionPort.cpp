/*
 * Paints the expansion panel from rectangles worked out ahead of time, through a cached picture
 * where the painter allows it. Paint compares a key of everything the picture shows with the key
 * of the last one and runs PaintBody again only on a difference; PaintBody in turn calls
 * PaintChannels, which takes its analog texts from AnalogLabels. The vertical place lives in mTop,
 * and MoveToTop renews the rectangles and gradients that depend on it. Whatever new state the
 * painting reads must also go into PictureKey, or the old picture stays on screen.
 */
#include "CrossPlatform/hardwaresetup/RQ940ExpansionPort.h"

#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/hardwaresetup/RingPixmaps.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/interfaces/universal/RQ940Interface.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ExpansionPortTitleTextId = 16518;
constexpr int HeadingTextId = 16519;
constexpr int NumberedChannelTextId = 16520;
constexpr int NamedChannelTextId = 16521;
const QString PanelFontFamily = QStringLiteral("DejaVu Sans");
// Room above and below the box for texts that reach past it.
constexpr int PictureMargin = 40;

// Only the interface with a rear expansion unit answers; every other interface has none attached.
RQ940Interface* ExpansionInterface(Korvel::IInterface* iface)
{
    return dynamic_cast<RQ940Interface*>(iface);
}

QFont PanelFont(double points, int weight)
{
    // The size is cut to whole points, not rounded: 7 points at a scale of 1.25 is 8.75 and gives
    // 8.
    QFont font(PanelFontFamily, static_cast<int>(points), weight);
    return font;
}

} // namespace

// The origin is the picture's, and the panel starts DropBelowPicture lower: an origin at y 20 puts
// the top at 270. The steps depend on each other: the scale sets the fonts, the title font sets
// the title's size, and that size sets its rectangle.
RQ940ExpansionPort::RQ940ExpansionPort(
    const ChannelRects& channels, Korvel::IInterface* iface, const QPoint& origin, int width)
    : QWidget(nullptr)
    , mInterface(iface)
    , mChannelRects(channels)
    , mOrigin(origin.x(), origin.y() + DropBelowPicture)
    , mTop(origin.y() + DropBelowPicture)
    , mWidth(width)
{
    if (IGUIAppearance* appearance = VelmarinAppearance::Instance())
        mScale = appearance->GetScaleFactor();
    mTitle = ZResourceManager::GetString(ExpansionPortTitleTextId);
    RQ940Interface* expansion = ExpansionInterface(iface);
    // One less than the offset, so that printed numbers start at 1: with an offset of 8 the base
    // is 7, and channel 8 is labelled 8 - 7 = 1. Any other interface counts as offset 0.
    mChannelBase = (expansion ? expansion->GetExpansionChannelOffset() : 0) - 1;
    mHeadingFont = PanelFont(8 * mScale, QFont::Bold);
    mTitleFont = PanelFont(9 * mScale, QFont::Bold);
    // Measured once: every relayout moves the panel, and shaping the text costs more than the move.
    // The advance and line height, not the ink's tight box: drawn into the tight box the title wraps
    // and loses its end.
    const QFontMetrics titleMetrics(mTitleFont);
    mTitleBounds = QRect(0, 0, titleMetrics.horizontalAdvance(mTitle), titleMetrics.height());
    mTitleRect = TitleRectAt(mTop);
    mPanelRect = QRect(mOrigin.x(), mTop, mWidth, PanelHeight);
    BuildGradients(mPanelRect);
    mLabelFont = PanelFont(7 * mScale, QFont::Normal);
    mLabelPen.setColor(Qt::black);
}

RQ940ExpansionPort::~RQ940ExpansionPort() = default;

QRect RQ940ExpansionPort::TitleRectAt(int top) const
{
    const QRect& bounds = mTitleBounds;
    // Right-aligned with the box and lying across its top edge, with 2 pixels of room on each
    // side. For origin x 10, width 300, a text of 80 by 15 and top 270, the rectangle starts at
    // (230, 260) and grows to (228, 258) with size 84 by 19.
    return QRect(mOrigin.x() + mWidth - bounds.width(), top - 10, bounds.width(), bounds.height())
        .adjusted(-2, -2, 2, 2);
}

void RQ940ExpansionPort::BuildGradients(const QRect& box)
{
    // Both ends share one x, so the shading runs straight down. The points are drawing
    // coordinates, not relative to the box, which is why a moved box needs its gradients built
    // again.
    mBodyGradient = QLinearGradient(box.topRight(), box.bottomRight());
    mBodyGradient.setColorAt(0.005, Qt::darkGray);
    mBodyGradient.setColorAt(0.1, QColor(QStringLiteral("#E6E7E8")));
    mBodyGradient.setColorAt(0.2, QColor(QStringLiteral("#F8F8F8")));
    mBodyGradient.setColorAt(0.3, Qt::lightGray);
    mBodyGradient.setColorAt(0.85, Qt::darkGray);
    mBodyGradient.setColorAt(1.0, QColor(QStringLiteral("#666666")));
    const int x = box.left() + 40;
    // Covers the 40 pixels below the box's middle, where the inner outline lies; above the start
    // the first colour simply continues.
    mOutlineGradient = QLinearGradient(x, box.center().y(), x, box.center().y() + 40);
    mOutlineGradient.setColorAt(0, Qt::lightGray);
    mOutlineGradient.setColorAt(1.0, QColor(QStringLiteral("#333333")));
}

void RQ940ExpansionPort::MoveToTop(int top)
{
    // Every relayout moves the panel, mostly to where it is.
    if (top == mTop)
        return;
    // Only mTop changes; mOrigin keeps its first y and serves for x alone. The channels'
    // rectangles do not move along and must be set through SetChannelRects.
    mTop = top;
    mTitleRect = TitleRectAt(top);
    mPanelRect = QRect(mOrigin.x(), top, mWidth, PanelHeight);
    BuildGradients(mPanelRect);
}

void RQ940ExpansionPort::Paint(QPainter& painter)
{
    // Texts and curves cost far more than copying their picture, and the drawing repaints the panel
    // after every hardware change: the picture is made again only when what it shows changes.
    QPaintDevice* device = painter.device();
    const QTransform& transform = painter.transform();
    // The picture is made at one pixel per unit, so it is used only for a device ratio of 1 and a
    // shift by whole pixels. Scaling, rotation or an offset such as 0.5 would blur it, and the
    // panel is then painted directly.
    const bool plain = device && device->devicePixelRatioF() == 1.0
        && transform.type() <= QTransform::TxTranslate && transform.dx() == std::round(transform.dx())
        && transform.dy() == std::round(transform.dy());
    if (!plain) {
        PaintBody(painter);
        return;
    }
    // Spans the device's width and PictureMargin above and below title and box. With the title's
    // top at 258 and the box's bottom at 369, it starts at 218 and is 369 - 258 + 80 = 191 high.
    // The width is at least 1 so that the pixmap is not null.
    const QRect area(0, qMin(mTitleRect.top(), mPanelRect.top()) - PictureMargin, qMax(device->width(), 1),
        mPanelRect.bottom() - qMin(mTitleRect.top(), mPanelRect.top()) + 2 * PictureMargin);
    DrawingPaintKey key = PictureKey(QGuiApplication::layoutDirection() == Qt::RightToLeft);
    // The area is compared as well as the key, since a change in the device's width alters the
    // area but not the key.
    if (mPicture.isNull() || area != mPictureRect || key != mPictureKey) {
        mPicture = QPixmap(area.size());
        mPicture.fill(Qt::transparent);
        QPainter drawer(&mPicture);
        // Maps the area's corner to the pixmap's (0, 0), so that PaintBody can use the same
        // drawing coordinates as on the direct path.
        drawer.translate(-area.topLeft());
        // The inner box is drawn with whatever brush the painter has, so an empty one leaves it an
        // outline.
        drawer.setBrush(Qt::NoBrush);
        PaintBody(drawer);
        // Painting must end before the pixmap is drawn from.
        drawer.end();
        mPictureRect = area;
        mPictureKey = std::move(key);
    }
    painter.drawPixmap(area.topLeft(), mPicture);
}

DrawingPaintKey RQ940ExpansionPort::PictureKey(bool rightToLeft) const
{
    // The scale and the fonts are left out because they are fixed at construction; the texts are
    // looked up afresh, so a change of language renews the picture.
    RQ940Interface* expansion = ExpansionInterface(mInterface);
    DrawingPaintKey key;
    key.Add(mPanelRect);
    key.Add(mTitleRect);
    key.Add(mTitle);
    key.Add(mChannelBase);
    key.Add(rightToLeft ? 1 : 0);
    key.Add(expansion && expansion->IsExpansionAccessoryPresent() ? 1 : 0);
    key.Add(ZResourceManager::GetString(HeadingTextId));
    key.Add(ZResourceManager::GetString(NamedChannelTextId));
    key.Add(ZResourceManager::GetString(NumberedChannelTextId));
    for (auto it = mChannelRects.constBegin(); it != mChannelRects.constEnd(); ++it) {
        Korvel::IInterfaceChannel* channel = it.key();
        key.Add(it.value());
        if (!channel) {
            // A null channel still has a ring but no label. The -1 cannot be mistaken for the kind
            // value below, which runs from 0 to 3.
            key.Add(-1);
            continue;
        }
        // Packs the two kinds into one number: 1 for analog, 2 for digital, 3 for both.
        key.Add(
            (channel->IsExpansionAnalogChannel() ? 1 : 0) + (channel->IsExpansionDigitalChannel() ? 2 : 0));
        key.Add(channel->GetChannelNumber());
        key.Add(channel->GetDisplayName());
    }
    return key;
}

void RQ940ExpansionPort::AddPictureKey(DrawingPaintKey& key) const
{
    // The outer picture contains this panel, so its key has to differ whenever this panel's would.
    key.Append(PictureKey(QGuiApplication::layoutDirection() == Qt::RightToLeft));
}

void RQ940ExpansionPort::PaintBody(QPainter& painter)
{
    // The body's pen, brush and antialiasing are undone before the channels are painted, which
    // start from the caller's settings.
    painter.save();
    painter.setPen(Qt::lightGray);
    painter.setBrush(mBodyGradient);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawRoundedRect(mPanelRect, 20, 15, Qt::AbsoluteSize);
    painter.setPen(Qt::black);
    painter.setFont(mTitleFont);
    painter.drawText(QRectF(mTitleRect), Qt::AlignCenter | Qt::TextSingleLine, mTitle);
    painter.restore();

    RQ940Interface* expansion = ExpansionInterface(mInterface);
    // An interface of another class fails the cast and gets the warning too. The test mirrors
    // GetWarningRect, so the rectangle is not empty here.
    if (!expansion || !expansion->IsExpansionAccessoryPresent()) {
        const QPixmap warning = DrawingIcons::ByFileName(QStringLiteral("general_Warning.ico"))
                                    .pixmap(16, 16, QIcon::Normal, QIcon::Off);
        painter.drawPixmap(GetWarningRect().topLeft(), warning);
    }

    painter.save();
    PaintChannels(painter);
    painter.restore();
}

QRect RQ940ExpansionPort::HeadingRect() const
{
    // Ends just above the inner box, which starts at 52 below the top. The width is never under
    // 40, which leaves a narrow panel room to wrap: 300 gives 260, while 60 gives 40 instead of
    // 20.
    return QRect(mOrigin.x() + 30, mTop + 5, std::max(mWidth - 40, 40), 45);
}

QVector<RQ940ExpansionPort::Label> RQ940ExpansionPort::AnalogLabels() const
{
    // The analog inputs' names share their interface's words: each port shows what sets it apart,
    // within the room up to its neighbour.
    QVector<Label> labels;
    QStringList names;
    for (auto it = mChannelRects.constBegin(); it != mChannelRects.constEnd(); ++it) {
        Korvel::IInterfaceChannel* channel = it.key();
        if (!channel || !channel->IsExpansionAnalogChannel())
            continue;
        const QString name = ZResourceManager::GetString(NamedChannelTextId).arg(channel->GetDisplayName());
        labels.append({ channel, it.value(), name });
        names << name;
    }
    QStringList common = names.isEmpty() ? QStringList() : names.first().split(QLatin1Char(' '));
    for (const QString& name : names) {
        const QStringList words = name.split(QLatin1Char(' '));
        int shared = 0;
        // Stops one word short of each name's end, so no label loses its last word. "Analog Input
        // A" and "Analog Input B" share two words and become "A" and "B".
        while (shared < common.size() && shared < words.size() - 1 && common[shared] == words[shared])
            ++shared;
        common = common.mid(0, shared);
    }
    // The ports sit closer than a label is wide: the labels take two rows in turn, each as wide as
    // the room to its nearest neighbour in its row.
    std::sort(labels.begin(), labels.end(),
        [](const Label& a, const Label& b) { return a.mRect.center().x() < b.mRect.center().x(); });
    const QFontMetrics metrics(mLabelFont);
    constexpr int Rows = 2;
    constexpr int WidestLabel = 60;
    QVector<int> centres;
    for (const Label& label : labels)
        centres << label.mRect.center().x();
    for (int i = 0; i < labels.size(); ++i) {
        Label& label = labels[i];
        int room = WidestLabel;
        // With centres 100, 130 and 160, the first and third labels get 160 - 100 - 2 = 58 each,
        // and the middle one, alone in its row, gets 60. The 2 keeps a gap between them.
        if (i >= Rows)
            room = std::min(room, centres[i] - centres[i - Rows] - 2);
        if (i + Rows < labels.size())
            room = std::min(room, centres[i + Rows] - centres[i] - 2);
        // A single name shares all but its last word with itself, so it is kept whole instead of
        // being cut.
        if (names.size() > 1)
            label.mText = label.mText.split(QLatin1Char(' ')).mid(common.size()).join(QLatin1Char(' '));
        label.mText = metrics.elidedText(label.mText, Qt::ElideRight, room);
        // Copied first, because the port's rectangle is about to be replaced by the label's.
        const QRect port = label.mRect;
        // Odd places sit one line lower than even ones, and the width is the same room the text
        // was shortened to.
        label.mRect = QRect(
            centres[i] - room / 2, port.bottom() + 2 + (i % Rows) * metrics.height(), room, metrics.height());
    }
    return labels;
}

QRect RQ940ExpansionPort::GetWarningRect() const
{
    RQ940Interface* expansion = ExpansionInterface(mInterface);
    if (expansion && expansion->IsExpansionAccessoryPresent())
        return QRect();
    // Ends right where the title begins: a title starting at x 228 puts the mark at 212 to 227.
    // The rectangle is empty while a unit is attached, so callers must expect that.
    return QRect(mTitleRect.left() - 16, mTitleRect.top() - 2, 16, 16);
}

void RQ940ExpansionPort::PaintChannels(QPainter& painter)
{
    const int x = mOrigin.x();
    painter.setFont(mHeadingFont);
    // Wrapped inside the panel, above the row of ports.
    painter.drawText(QRectF(HeadingRect()), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
        ZResourceManager::GetString(HeadingTextId));

    QPainterPath inner;
    // A fixed 290 wide whatever the panel's width, and it ends 96 below the top, inside the
    // panel's height of 100.
    inner.addRoundedRect(QRectF(x + 5, mTop + 52, 290, 44), 15, 15);
    painter.setPen(QPen(QBrush(mOutlineGradient), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(inner);

    painter.setPen(QPen(Qt::yellow));
    // Worked out once for all channels, since each label's text and width depend on the others.
    const QVector<Label> labels = AnalogLabels();
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    for (auto it = mChannelRects.constBegin(); it != mChannelRects.constEnd(); ++it) {
        Korvel::IInterfaceChannel* channel = it.key();
        const QRect port = it.value();
        RingPixmaps::DrawEllipse(painter, port);
        if (!channel)
            continue;
        if (channel->IsExpansionAnalogChannel()) {
            // Font and pen are put back after each label, so that the next ring meets the yellow
            // pen again.
            painter.save();
            painter.setFont(mLabelFont);
            painter.setPen(mLabelPen);
            painter.setRenderHint(QPainter::Antialiasing, true);
            for (const Label& label : labels) {
                if (label.mChannel == channel)
                    painter.drawText(
                        label.mRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, label.mText);
            }
            painter.restore();
        }
        // Not an alternative to the analog case: a channel that reports both kinds gets both
        // labels.
        if (channel->IsExpansionDigitalChannel()) {
            // Starts 5 pixels left of the port and above it; a right-to-left layout raises the
            // text 4 pixels more and aligns it to the right.
            const QRect label = rightToLeft ? QRect(port.x() - 5, port.y() - 24, 30, 50)
                                            : QRect(port.x() - 5, port.y() - 20, 30, 50);
            painter.save();
            painter.setFont(mLabelFont);
            painter.setPen(mLabelPen);
            painter.setRenderHint(QPainter::Antialiasing, true);
            // With a base of 7, channel 10 reads as number 3.
            painter.drawText(label, (rightToLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::TextWrapAnywhere,
                ZResourceManager::GetString(NumberedChannelTextId)
                    .arg(channel->GetChannelNumber() - mChannelBase));
            painter.restore();
        }
    }
}
