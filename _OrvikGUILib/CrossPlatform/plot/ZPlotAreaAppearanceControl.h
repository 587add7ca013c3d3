/*
 * Holds drawing settings as public values; the font and grid line setters store a value and then
 * call an empty virtual hook, so a derived class reacts by overriding the hook.
 */
#pragma once
#include <QColor>
#include <QFont>

// The look of a plot area. Only the independent axis's visibility and the font act here; the other
// values are the product plot area's.
class ZPlotAreaAppearanceControl
{
public:
    virtual ~ZPlotAreaAppearanceControl() = default;

    // No hook follows here; a derived class that must react to the change overrides the setter
    // itself.
    virtual void SetShowIndependentAxis(bool show) { mShowIndependentAxis = show; }
    virtual bool GetShowIndependentAxis() const { return mShowIndependentAxis; }
    virtual void SetFont(const QFont& font)
    {
        // Stored before the hook runs, so an override of FontChanged already reads the new font.
        // The hook runs even if the font is the same as before.
        mFont = font;
        FontChanged();
    }
    virtual void FontChanged() { }
    void SetShowMajorGridLines(bool show)
    {
        mShowMajorGridLines = show;
        ShowMajorGridLinesChanged();
    }
    bool GetShowMajorGridLines() const { return mShowMajorGridLines; }
    virtual void ShowMajorGridLinesChanged() { }
    void SetShowMinorGridLines(bool show)
    {
        mShowMinorGridLines = show;
        ShowMinorGridLinesChanged();
    }
    bool GetShowMinorGridLines() const { return mShowMinorGridLines; }
    virtual void ShowMinorGridLinesChanged() { }

    // Writing one of these fields directly skips the hook that its setter would call.
    QFont mFont;
    bool mShowIndependentAxis = true;
    bool mShowLeftAxes = true;
    bool mShowRightAxes = true;
    bool mShowAxisSelectors = true;
    bool mShowFrame = true;
    bool mShowHighlight = true;
    bool mShowMajorGridLines = true;
    bool mShowMinorGridLines = true;
    QColor mHighlightColor = Qt::cyan;
    QColor mFrameColor = Qt::lightGray;
    QColor mTextColor = Qt::black;
};
