#pragma once
#include <Qt>

class QString;
class ZTextElement;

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
    void ResizeToText(bool force);
    // The largest whole pixel size within the limits at which the text fits the element's rectangle;
    // a text within 0.4 per cent of filling it keeps its font, as does an element without room.
    void FitFontToRect(const QString& text, Qt::Alignment flags);

private:
    float ClampSize(float size) const;

    ZTextElement* mElement;
    int mMinimumPixelSize;
    int mMaximumPixelSize;
};

using TextFitter = ZTextFitter;
