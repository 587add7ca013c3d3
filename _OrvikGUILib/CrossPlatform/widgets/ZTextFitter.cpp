#include "_OrvikGUILib/CrossPlatform/widgets/ZTextFitter.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QSizeF>

#include <cmath>

namespace {

// A text this close to filling its rectangle keeps its font.
constexpr float FitterTolerance = 0.004f;

int PixelSizeOf(const QFont& font)
{
    // A font given in points has no pixel size of its own.
    return font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
}

bool TextFits(const QFont& font, int pixelSize, const QRectF& area, Qt::Alignment flags, const QString& text,
    QSizeF* measured = nullptr)
{
    QFont sized = font;
    sized.setPixelSize(pixelSize);
    const QRectF bounds = SubstringBoundingRect(sized, text, 0, text.size(), flags, area);
    if (measured)
        *measured = bounds.size();
    return area.contains(bounds);
}

// Whether the text, measured at two sizes, cannot fit the room at the next size. Each new pixel size
// costs the font system an engine set-up, so a size that cannot fit is better not measured. Advances
// placed to fractions of a pixel scale with the size, each within 1/128 of a pixel: a measure that
// scales so between the two sizes is foretold as well at the next one. Whole-pixel measures, or a
// measure with a part rounded to pixels (a glyph's overhang, a font's ascent), do not scale so and
// leave the next size to be measured.
bool CannotFitAtNext(const QSizeF& measured, int size, const QSizeF& other, int otherSize, int next,
    const QSizeF& room, int characters)
{
    if (size <= 0 || otherSize <= 0 || otherSize == size)
        return false;
    const double slack = (characters + 1) / 64.0;
    const auto over = [&](double at, double atOther, double limit) {
        const bool whole = at == std::round(at) && atOther == std::round(atOther);
        const bool scales = !whole && std::fabs(at - atOther * size / otherSize) <= slack;
        return scales && at * next / size - slack > limit;
    };
    return over(measured.width(), other.width(), room.width())
        || over(measured.height(), other.height(), room.height());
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
    // The text is measured at the font's own pixel size already; a font given in points has none.
    const int measuredSize = font.pixelSize();
    QSizeF measured;
    if (TextFits(font, size, area, flags, text, &measured)) {
        for (;;) {
            const int next = int(ClampSize(float(size + 1)));
            if (next == size)
                break;
            if (next == measuredSize) {
                if (!area.contains(bounds))
                    break;
                measured = bounds.size();
            } else if (CannotFitAtNext(
                           measured, size, bounds.size(), measuredSize, next, area.size(), text.size())
                || !TextFits(font, next, area, flags, text, &measured)) {
                break;
            }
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
