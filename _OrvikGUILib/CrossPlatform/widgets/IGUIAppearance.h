#pragma once
#include <QObject>

class QBrush;
class QFont;
class QLinearGradient;
class QPen;
class QString;

// Where displays, page items and tools take their common fonts, pens, brushes and gradients from,
// and how they learn that these changed. Every query hands out a copy: callers keep what they took
// and no pointer into the appearance. The application supplies the one appearance object; library
// code reaches it only through this interface and keeps its own defaults while there is none.
// Main thread only; the signals are emitted synchronously.
class IGUIAppearance : public QObject
{
    Q_OBJECT

public:
    explicit IGUIAppearance(QObject* parent = nullptr);
    ~IGUIAppearance() override;

    virtual QBrush GetBackgroundBrush() const = 0;
    virtual QPen GetFramePen() const = 0;
    virtual QPen GetEditFramePen() const = 0;
    virtual QBrush GetSelectionBrush() const = 0;
    virtual QBrush GetActiveSelectionBrush() const = 0;
    virtual QPen GetHighlightDashPen() const = 0;
    virtual QPen GetHighlightPen() const = 0;
    virtual QBrush GetHighlightBrush() const = 0;
    virtual QPen GetCaptionPen() const = 0;
    virtual QFont GetLargeCaptionFont() const = 0;
    virtual QFont GetMediumCaptionFont() const = 0;
    virtual QFont GetSmallCaptionFont() const = 0;
    virtual QPen GetTextPen() const = 0;
    virtual QLinearGradient GetButtonGradient() const = 0;
    virtual QLinearGradient GetHotButtonGradient() const = 0;
    virtual QLinearGradient GetPressedButtonGradient() const = 0;
    // Follows the font size step.
    virtual QFont GetDisplayFont() const = 0;
    // Sized in points; follows the font size step.
    virtual QFont GetLabelFont() const = 0;
    virtual QFont GetDefaultFont() const = 0;
    virtual QFont GetStartScreenTitleFont() const = 0;
    virtual QFont GetEntryButtonFont() const = 0;
    virtual QFont GetStartScreenItemFont() const = 0;
    virtual QFont GetStartScreenNoteFont() const = 0;
    virtual int GetDisplayFontPointSize() const = 0;
    // The point size at which the text fits the width, stepping from the font's own size.
    virtual int FitFontPointSize(const QString& text, double width, const QFont& font) const = 0;
    // Switches the legacy fonts, then emits UpdateFontAppearance and UpdateLegacyFonts.
    virtual void SetLegacyFonts(bool legacy, bool recoverable) = 0;
    virtual bool IsUsingLegacyFonts() const = 0;
    // Step 0, 1 or 2; clears the legacy fonts and emits UpdateFontAppearance.
    virtual void SetFontSizeStep(int step) = 0;
    virtual int GetFontSizeStep() const = 0;
    // Whether the appearance departs from the program's own look; the program's appearance does not.
    virtual bool IsCustomAppearance() const = 0;
    // Multiplies widget geometry; 1.0 in the program.
    virtual double GetScaleFactor() const = 0;
    // Multiplies the size of floating controls, graph tools and graphics buttons; 1 in the program.
    virtual int GetControlSizeFactor() const = 0;
    // A font of the source's default family: a point-sized source scaled by the factor, a pixel-sized
    // one by 150 % whatever the factor. Nothing else of the source (weight, style) is kept.
    virtual QFont ScaledFont(const QFont& source, double factor) const;
    // Stores the flag and emits UpdateColorAppearance when it changed.
    virtual void SetPrinterFriendly(bool printerFriendly) = 0;
    // The pen that scales and ticks take while a grey-scale print runs: plain black, one pixel.
    virtual QPen GetPrintPen() const;

signals:
    void UpdateColorAppearance(bool isPrinterFriendly);
    void UpdateFontAppearance();
    void UpdateLegacyFonts(bool isUsingLegacyFonts, bool isRecoverable);
};
