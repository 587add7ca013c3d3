#include "_OrvikGUILib/CrossPlatform/widgets/ZTextFitter.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QFontInfo>
#include <QFontMetricsF>

#include <cmath>

namespace {

// A text this close to filling its rectangle keeps its font.
constexpr float FitterTolerance = 0.004f;

int PixelSizeOf(const QFont& font)
{
    // A font given in points has no pixel size of its own.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

bool TextFits(const QFont& font, int pixelSize, const QRectF& area, Qt::Alignment flags, const QString& text)
{
    QFont sized = font;
    sized.setPixelSize(pixelSize);
    return area.contains(SubstringBoundingRect(sized, text, 0, text.size(), flags, area));
}

} // namespace

QRectF TextBoundingRect(const QFont& font, const QString& text, Qt::Alignment flags, const QRectF& rect)
{
    return QFontMetricsF(font).boundingRect(rect, int(flags), text);
}

QRectF SubstringBoundingRect(
    const QFont& font, const QString& text, int from, int to, Qt::Alignment flags, const QRectF& rect)
{
    if (to < from)
        return QRectF();
    return TextBoundingRect(font, text.mid(from, to - from), flags, rect);
}

ZTextFitter::ZTextFitter(ZTextElement* element, int minimumPixelSize, int maximumPixelSize)
    : mElement(element)
    , mMinimumPixelSize(minimumPixelSize)
    , mMaximumPixelSize(maximumPixelSize)
{
}

int ZTextFitter::GetFontPixelSize() const
{
    return mElement ? PixelSizeOf(mElement->font()) : 0;
}

bool ZTextFitter::IsInRange(float size) const
{
    return float(mMinimumPixelSize) <= size && size <= float(mMaximumPixelSize);
}

float ZTextFitter::ClampSize(float size) const
{
    size = std::fabs(size);
    if (size < float(mMinimumPixelSize))
        return float(mMinimumPixelSize);
    if (size > float(mMaximumPixelSize))
        return float(mMaximumPixelSize);
    return size;
}

void ZTextFitter::FitGeometryToText(bool force)
{
    if (!mElement || GetFontPixelSize() < mMinimumPixelSize)
        return;
    const QRectF current = mElement->geometry();
    QRectF fitted = mElement->TextRangeBoundingRect(0, mElement->GetText().size());
    fitted.moveTopLeft(QPointF(std::trunc(current.left()), std::trunc(current.top())));
    if (force) {
        if (!mElement->IsAutoFitText())
            fitted.setWidth(current.width());
        if (!mElement->IsAutoFitFont())
            fitted.setHeight(current.height());
    }
    if (fitted != current)
        mElement->setGeometry(fitted);
}

void ZTextFitter::FitFontToRect(const QString& text, Qt::Alignment flags)
{
    if (!mElement || text.isEmpty())
        return;
    // The text keeps the element's margin free on every side, as the element's painting expects.
    const double margin = mElement->GetMargin();
    const QRectF whole = mElement->rect();
    const QRectF area = whole.adjusted(margin, margin, -margin, -margin);
    const QFont font = mElement->font();
    if (!whole.isEmpty() && area.isEmpty()) {
        // Room for the margins only: the text gets the smallest font.
        QFont smallest = font;
        smallest.setPixelSize(mMinimumPixelSize);
        mElement->setFont(smallest);
        return;
    }
    const QRectF bounds = SubstringBoundingRect(font, text, 0, text.size(), flags, area);
    // Nothing to scale by: no room, or a text that measures nothing.
    if (area.isEmpty() || bounds.width() <= 0 || bounds.height() <= 0)
        return;
    const float scale
        = std::min(float(area.width() / bounds.width()), float(area.height() / bounds.height()));
    if (scale - FitterTolerance < 1.0f && scale + FitterTolerance > 1.0f)
        return;

    float wanted = float(PixelSizeOf(font)) * scale;
    if (!IsInRange(wanted))
        wanted = ClampSize(wanted);
    int size = int(wanted);
    if (TextFits(font, size, area, flags, text)) {
        for (;;) {
            const int next = int(ClampSize(float(size + 1)));
            if (next == size || !TextFits(font, next, area, flags, text))
                break;
            size = next;
        }
    } else {
        for (;;) {
            const int next = int(ClampSize(float(size - 1)));
            if (next == size)
                break;
            size = next;
            if (TextFits(font, size, area, flags, text))
                break;
        }
    }
    QFont fitted = font;
    fitted.setPixelSize(size);
    mElement->setFont(fitted);
}
