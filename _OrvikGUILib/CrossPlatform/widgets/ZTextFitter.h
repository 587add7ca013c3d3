#pragma once
#include <Qt>

class QFont;
class QRectF;
class QString;
class ZTextElement;

// The bounding rectangle that the font's metrics give for the text in the rectangle under the flags.
QRectF TextBoundingRect(const QFont& font, const QString& text, Qt::Alignment flags, const QRectF& rect);
// The same for the characters from position from up to to (exclusive); empty when to lies before from.
QRectF SubstringBoundingRect(
    const QFont& font, const QString& text, int from, int to, Qt::Alignment flags, const QRectF& rect);

// Fits one text element to its text: the font fitter scales the element's font so that its text fills
// the element's rectangle, the size fitter resizes the element to its text. A companion that the
// element holds two of; it does not own the element. Main thread only.
class ZTextFitter
{
public:
    ZTextFitter(ZTextElement* element, int minimumPixelSize, int maximumPixelSize);

    int GetMinimumPixelSize() const { return mMinimumPixelSize; }
    int GetMaximumPixelSize() const { return mMaximumPixelSize; }
    void SetMinimumPixelSize(int size) { mMinimumPixelSize = size; }
    void SetMaximumPixelSize(int size) { mMaximumPixelSize = size; }

    // Resizes the element to its whole text, margin included; with force, keeps its width or height
    // where its automatic width or height is off. Nothing while its font is below the minimum.
    void FitGeometryToText(bool force);
    // The largest whole pixel size within the limits at which the text fits the element's rectangle
    // less its margin on every side; a text within 0.4 per cent of filling it keeps its font, as does
    // an element without room.
    void FitFontToRect(const QString& text, Qt::Alignment flags);

    // The element's font pixel size; 0 without an element.
    int GetFontPixelSize() const;
    bool IsInRange(float size) const;
    // Brought into the limits; a negative size counts as positive.
    float ClampSize(float size) const;

private:
    ZTextElement* mElement;
    int mMinimumPixelSize;
    int mMaximumPixelSize;
};

using TextFitter = ZTextFitter;
