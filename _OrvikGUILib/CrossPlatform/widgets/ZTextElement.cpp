#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLineImage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextLinePlace.h"

#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTextLayout>
#include <QThread>

#include <utility>
#include <vector>

namespace {

constexpr qreal TextElementMaximumExtent = 16777215;
constexpr int TextElementStartPixelSize = 12;
constexpr int TextElementBoldWeight = 75;
constexpr int TextElementNormalWeight = 50;
constexpr qreal TextElementUnderlineDrop = 2;

// A line as wide as this is never broken, as QPainter::drawText lays out unwrapped text.
constexpr qreal UnbrokenLineWidth = 0x01000000;

// The resolution of a font that was not made for a device.
int DefaultFontDpi()
{
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 100;
}

// One line of left-to-right text in a plain font: drawText lays it out alone, with no breaks, tabs,
// length variants or decorations to add.
bool IsPlainLine(const QString& text, const QTextOption& option, const QFont& font)
{
    if (text.isEmpty() || option.wrapMode() != QTextOption::NoWrap
        || option.textDirection() == Qt::RightToLeft || text.isRightToLeft() || font.underline()
        || font.strikeOut() || font.overline())
        return false;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t')
            || c == QChar(ushort(0x9c)) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// Lines laid out lately, shared by the elements that show the same text in the same font: series
// recorded together show the same times and counts in boxes of their own, and laying a text out is
// the dear part of showing it.
struct SharedLayout
{
    QString mText;
    QFont mFont;
    int mDpi = 0;
    Qt::LayoutDirection mDirection = Qt::LayoutDirectionAuto;
    QTextOption::Flags mFlags;
    bool mDesignMetrics = false;
    std::shared_ptr<const QTextLayout> mLayout;

    bool Is(const QString& text, const QFont& font, int dpi, const QTextOption& option) const
    {
        return mDpi == dpi && mDirection == option.textDirection() && mFlags == option.flags()
            && mDesignMetrics == option.useDesignMetrics() && mText == text && mFont == font;
    }
};

constexpr int SharedLayoutCount = 64;

struct SharedLayoutStore
{
    std::vector<SharedLayout> mLayouts;
    const QCoreApplication* mEmptiedWith = nullptr;
};

SharedLayoutStore& SharedLayouts()
{
    // Never destroyed: it is emptied as each application goes, while its fonts still exist.
    static SharedLayoutStore* store = new SharedLayoutStore();
    return *store;
}

// The store on the application's thread, where the graphics items live; none elsewhere.
std::vector<SharedLayout>* SharedLayoutsHere()
{
    const QCoreApplication* application = QCoreApplication::instance();
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    SharedLayoutStore& store = SharedLayouts();
    if (store.mEmptiedWith != application) {
        store.mEmptiedWith = application;
        qAddPostRoutine([] {
            SharedLayouts().mLayouts.clear();
            SharedLayouts().mEmptiedWith = nullptr;
        });
    }
    return &store.mLayouts;
}

std::shared_ptr<const QTextLayout> SharedLineLayout(
    const QString& text, const QFont& font, int dpi, const QTextOption& option)
{
    const std::vector<SharedLayout>* layouts = SharedLayoutsHere();
    if (!layouts)
        return nullptr;
    for (const SharedLayout& shared : *layouts) {
        if (shared.Is(text, font, dpi, option))
            return shared.mLayout;
    }
    return nullptr;
}

void KeepSharedLineLayout(const QString& text, const QFont& font, int dpi, const QTextOption& option,
    const std::shared_ptr<const QTextLayout>& layout)
{
    std::vector<SharedLayout>* layouts = SharedLayoutsHere();
    if (!layouts)
        return;
    // The oldest goes first.
    if (int(layouts->size()) >= SharedLayoutCount)
        layouts->erase(layouts->begin());
    layouts->push_back(
        { text, font, dpi, option.textDirection(), option.flags(), option.useDesignMetrics(), layout });
}

// The one line of a plain text as an element lays it out: the one kept lately for the same text, font
// and options, or a new one, then kept; null where the text makes no line.
std::shared_ptr<const QTextLayout> PlainLineLayout(
    const QString& text, const QFont& font, int dpi, const QTextOption& textOption)
{
    if (std::shared_ptr<const QTextLayout> shared = SharedLineLayout(text, font, dpi, textOption))
        return shared;
    QTextOption option = textOption;
    // The alignment is applied when the line is placed.
    option.setAlignment(Qt::AlignLeft);
    auto made = std::make_shared<QTextLayout>(text, font);
    made->setTextOption(option);
    made->setCacheEnabled(true);
    made->beginLayout();
    QTextLine line = made->createLine();
    if (line.isValid()) {
        line.setLineWidth(UnbrokenLineWidth);
        line.setPosition(QPointF(0.0, 0.0));
    }
    made->endLayout();
    if (!line.isValid())
        return nullptr;
    KeepSharedLineLayout(text, font, dpi, textOption, made);
    return made;
}

} // namespace

ZTextElement::ZTextElement(QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    Initialize();
}

ZTextElement::ZTextElement(const QString& text, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
{
    Initialize();
    SetText(text);
}

ZTextElement::~ZTextElement() = default;

void ZTextElement::Initialize()
{
    mTextOption.setWrapMode(QTextOption::NoWrap);
    QFont start = font();
    start.setPixelSize(TextElementStartPixelSize);
    setFont(start);
}

namespace {
// A negative number in native digits would otherwise show its minus on the wrong side.
QString ShownText(const QString& text)
{
    if (ZLocaleSettings::UsesWesternDigits() || text.size() < 2 || text.at(0) != QLatin1Char('-')
        || !ZLocaleSettings::GetNativeDigits().contains(text.at(1)))
        return text;
    return ZResourceManager::RightToLeftMark + text;
}
} // namespace

void ZTextElement::SetText(const QString& text)
{
    // The same text needs no new measure nor a repaint; the geometry is still updated, as an owner
    // may set the text again to have its layout asked anew.
    const bool changed = ReplaceText(text);
    updateGeometry();
    if (changed)
        update();
}

bool ZTextElement::ReplaceText(const QString& text)
{
    QString shown = ShownText(text);
    if (shown == mText)
        return false;
    mText = std::move(shown);
    ForgetPreferredSize();
    // The element's own size hints only; its layout is the caller's to ask.
    QGraphicsLayoutItem::updateGeometry();
    return true;
}

void ZTextElement::ForgetPreferredSize()
{
    mPreferredSizeKnown = false;
}

void ZTextElement::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        ForgetPreferredSize();
    QGraphicsWidget::changeEvent(event);
}

void ZTextElement::SetFont(const QFont& font)
{
    setFont(font);
    ForgetPreferredSize();
    updateGeometry();
}

void ZTextElement::SetDisplayFlag(bool fitFontToSize)
{
    mFitFontToSize = fitFontToSize;
    if (fitFontToSize) {
        mAutoWidth = false;
        mAutoHeight = false;
    }
}

void ZTextElement::SetAutoFitFont(bool on)
{
    mAutoHeight = on;
    if (on)
        mSizeFitter.FitGeometryToText(true);
}

void ZTextElement::SetAutoFitText(bool on)
{
    mAutoWidth = on;
    if (on)
        mSizeFitter.FitGeometryToText(true);
}

void ZTextElement::SetBold(bool bold)
{
    mBold = bold;
    QFont weighted = font();
    weighted.setWeight(bold ? TextElementBoldWeight : TextElementNormalWeight);
    SetFont(weighted);
}

void ZTextElement::SetFrameVisible(bool visible)
{
    mFrameVisible = visible;
    update();
}

void ZTextElement::SetUnderlined(bool underlined)
{
    mUnderlined = underlined;
    update();
}

void ZTextElement::SetRotated(bool rotated)
{
    mRotated = rotated;
    setRotation(rotated ? -90 : 0);
}

void ZTextElement::SetMargin(double margin)
{
    mMargin = margin;
    ForgetPreferredSize();
    updateGeometry();
    update();
}

void ZTextElement::SetAlignment(Qt::Alignment alignment)
{
    mAlignment = alignment;
    ForgetPreferredSize();
    update();
}

void ZTextElement::SetColor(const QColor& color)
{
    if (color == mColor)
        return;
    mColor = color;
    update();
}

QRectF ZTextElement::TextBoundingRect(const QString& text) const
{
    // The element's own text in one line is measured on the line kept for painting it, which the
    // font's metrics would lay out once more to give the same rectangle.
    const QTextLayout* layout = text == mText ? LineLayout(font(), DefaultFontDpi()) : nullptr;
    const QRectF bounds
        = layout ? LineBounds(*layout, rect()) : ::TextBoundingRect(font(), text, mAlignment, rect());
    return bounds.adjusted(-mMargin, -mMargin, mMargin, mMargin);
}

QRectF ZTextElement::LineBounds(const QTextLayout& layout, const QRectF& area) const
{
    // Placed in the area as the font's metrics place a left-to-right line.
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();
    qreal x = area.x();
    qreal y = area.y();
    if (mAlignment & Qt::AlignRight)
        x += area.width() - width;
    else if (mAlignment & Qt::AlignHCenter)
        x += (area.width() - width) / 2;
    if (mAlignment & Qt::AlignBottom)
        y += area.height() - height;
    else if (mAlignment & Qt::AlignVCenter)
        y += (area.height() - height) / 2;
    return QRectF(x, y, width, height);
}

QRectF ZTextElement::TextRangeBoundingRect(int first, int last) const
{
    if (last < first)
        return QRectF();
    const QRectF bounds = SubstringBoundingRect(font(), mText, first, last, mAlignment, rect());
    return bounds.adjusted(-mMargin, -mMargin, mMargin, mMargin);
}

qreal ZTextElement::LineWidth(const QString& text, const QFont& font)
{
    // The option of a new element.
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    const QString shown = ShownText(text);
    if (IsPlainLine(shown, option, font)) {
        if (std::shared_ptr<const QTextLayout> layout
            = PlainLineLayout(shown, font, DefaultFontDpi(), option))
            return layout->lineAt(0).naturalTextWidth();
    }
    return QFontMetricsF(font).horizontalAdvance(shown);
}

void ZTextElement::RefitFont()
{
    if (mAutoWidth && mAutoHeight && !mText.isEmpty())
        mSizeFitter.FitGeometryToText(true);
}

void ZTextElement::RefitText()
{
    if (mFitFontToSize && !mText.isEmpty())
        mFontFitter.FitFontToRect(FittedText(), mAlignment);
}

void ZTextElement::SetFitText(const QString& text)
{
    if (text == mFitText)
        return;
    mFitText = text;
    RefitText();
}

const QString& ZTextElement::FittedText() const
{
    if (mFitText.isEmpty() || mText.isEmpty())
        return mText;
    // Widths grow with the font alike, so the wider at one size is the wider at every size.
    return LineWidth(mFitText, font()) > LineWidth(mText, font()) ? mFitText : mText;
}

void ZTextElement::SetTextOption(const QTextOption& option)
{
    mTextOption = option;
    mLayout.reset();
    ForgetPreferredSize();
    updateGeometry();
    update();
}

const QTextLayout* ZTextElement::LineLayout(const QFont& font, int dpi) const
{
    if (!IsPlainLine(mText, mTextOption, font) || (mAlignment & Qt::AlignJustify))
        return nullptr;
    if (mLayout && mLayoutDpi == dpi && mLayoutText == mText && mLayoutFont == font)
        return mLayout.get();
    std::shared_ptr<const QTextLayout> layout = PlainLineLayout(mText, font, dpi, mTextOption);
    if (!layout)
        return nullptr;
    mLayout = std::move(layout);
    mLayoutText = mText;
    mLayoutFont = font;
    mLayoutDpi = dpi;
    return mLayout.get();
}

void ZTextElement::DrawLine(QPainter* painter, const QTextLayout& layout, const QRectF& area) const
{
    // Placed and cut as QPainter::drawText places and cuts a line in a rectangle.
    const QTextLine line = layout.lineAt(0);
    const ZTextLinePlace place(line, area, QStyle::visualAlignment(mTextOption.textDirection(), mAlignment));
    mDrewLineFromImage = !place.mCut && painter == mBackdropPainter && mLayout.get() == &layout
        && ZTextLineImage::Draw(
            painter, mLayout, place.mOrigin, mBackdropPixels, mBackdropColour, mLineImage);
    if (mDrewLineFromImage)
        return;
    if (place.mCut) {
        painter->save();
        painter->setClipRect(area, Qt::IntersectClip);
    }
    line.draw(painter, place.mOrigin);
    if (place.mCut)
        painter->restore();
}

void ZTextElement::SetOpaqueBackdrop(const QPainter* painter, const QRect& pixels, QRgb colour)
{
    mBackdropPainter = painter;
    mBackdropPixels = pixels;
    mBackdropColour = colour;
}

void ZTextElement::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    // The parent's word holds for this paint only; a frame drawn first covers some of its pixels.
    if (painter != mBackdropPainter || mFrameVisible)
        mBackdropPainter = nullptr;
    mDrewLineFromImage = false;
    // Only the pen, the brush and the font change here (a cut line and a kept image put back what
    // they change themselves): put back one by one at a small part of a save's and a restore's cost.
    const QPen pen = painter->pen();
    const QBrush brush = painter->brush();
    const QFont painterFont = painter->font();
    painter->setBrush(Qt::NoBrush);
    if (mColor != mPenColour || mPen.style() != Qt::SolidLine) {
        mPenColour = mColor;
        mPen = QPen(mColor);
    }
    painter->setPen(mPen);
    painter->setFont(font());
    const QRectF area = rect();
    if (mFrameVisible)
        painter->drawRect(area);
    mTextOption.setAlignment(mAlignment);
    const QRectF textArea = area.adjusted(mMargin, mMargin, 0, 0);
    const QPaintDevice* device = painter->device();
    if (const QTextLayout* layout = device ? LineLayout(painter->font(), device->logicalDpiY()) : nullptr)
        DrawLine(painter, *layout, textArea);
    else
        painter->drawText(textArea, mText, mTextOption);
    if (mUnderlined) {
        const QRectF bounds = painter->fontMetrics().boundingRect(area.toRect(), int(mAlignment), mText);
        const QPointF drop(0, TextElementUnderlineDrop);
        painter->drawLine(bounds.bottomLeft() + drop, bounds.bottomRight() + drop);
    }
    painter->setFont(painterFont);
    painter->setBrush(brush);
    painter->setPen(pen);
    mBackdropPainter = nullptr;
}

void ZTextElement::resizeEvent(QGraphicsSceneResizeEvent* event)
{
    QGraphicsWidget::resizeEvent(event);
    if (mFitFontToSize && isVisible() && !mText.isEmpty())
        mFontFitter.FitFontToRect(FittedText(), mAlignment);
}

QSizeF ZTextElement::sizeHint(Qt::SizeHint which, const QSizeF&) const
{
    switch (which) {
    case Qt::PreferredSize: {
        if (!mPreferredSizeKnown) {
            // The line laid out for the size is the one painted on a device of the font's resolution.
            if (const QTextLayout* layout = LineLayout(font(), DefaultFontDpi())) {
                const QTextLine line = layout->lineAt(0);
                mPreferredSize = QSizeF(
                    line.naturalTextWidth() + 2 * mMargin, line.ascent() + line.descent() + 2 * mMargin);
                mPreferredSizeKnown = true;
                return mPreferredSize;
            }
            int flags = int(mAlignment);
            if (mTextOption.wrapMode() != QTextOption::NoWrap)
                flags |= Qt::TextWordWrap;
            const QRectF bounds = QFontMetricsF(font()).boundingRect(QRectF(), flags, mText);
            mPreferredSize = bounds.adjusted(-mMargin, -mMargin, mMargin, mMargin).size();
            mPreferredSizeKnown = true;
        }
        return mPreferredSize;
    }
    case Qt::MaximumSize:
        return QSizeF(TextElementMaximumExtent, TextElementMaximumExtent);
    default:
        return QSizeF(0, 0);
    }
}

void SetFontPixelSize(QGraphicsWidget* widget, int pixelSize)
{
    if (!widget || pixelSize <= 0)
        return;
    QFont sized = widget->font();
    sized.setPixelSize(pixelSize);
    // A graphics widget updates its geometry on the font change itself.
    widget->setFont(sized);
}
