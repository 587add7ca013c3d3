#pragma once
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"

#include <QBrush>
#include <QFont>
#include <QLinearGradient>
#include <QPen>

// The program's own appearance: the fonts of its three font size steps, its pens, brushes and
// gradients. The main window makes the one instance (without a parent) and deletes it; from its
// construction to its destruction Instance answers it, before and after null. Main thread only.
class VelmarinAppearance final : public IGUIAppearance
{
    Q_OBJECT

public:
    static constexpr int FontSizeStepCount = 3;

    VelmarinAppearance();
    ~VelmarinAppearance() override;
    VelmarinAppearance(const VelmarinAppearance&) = delete;
    VelmarinAppearance& operator=(const VelmarinAppearance&) = delete;

    // The live appearance, or null.
    static IGUIAppearance* Instance();

    QBrush GetBackgroundBrush() const override { return mBackgroundBrush; }
    QPen GetFramePen() const override { return mFramePen; }
    QPen GetEditFramePen() const override { return mEditFramePen; }
    QBrush GetSelectionBrush() const override { return mSelectionBrush; }
    QBrush GetActiveSelectionBrush() const override { return mActiveSelectionBrush; }
    QPen GetHighlightDashPen() const override { return mHighlightDashPen; }
    QPen GetHighlightPen() const override { return mHighlightPen; }
    QBrush GetHighlightBrush() const override { return mHighlightBrush; }
    QPen GetCaptionPen() const override { return mCaptionPen; }
    QFont GetLargeCaptionFont() const override { return mLargeCaptionFont; }
    QFont GetMediumCaptionFont() const override { return mMediumCaptionFont; }
    QFont GetSmallCaptionFont() const override { return mSmallCaptionFont; }
    QPen GetTextPen() const override { return mTextPen; }
    QLinearGradient GetButtonGradient() const override { return mButtonGradient; }
    QLinearGradient GetHotButtonGradient() const override { return mHotButtonGradient; }
    QLinearGradient GetPressedButtonGradient() const override { return mPressedButtonGradient; }
    QFont GetDisplayFont() const override { return mDisplayFont; }
    QFont GetLabelFont() const override { return mLabelFont; }
    QFont GetDefaultFont() const override { return mDefaultFont; }
    QFont GetStartScreenTitleFont() const override { return mStartScreenTitleFont; }
    QFont GetEntryButtonFont() const override { return mEntryButtonFont; }
    QFont GetStartScreenItemFont() const override { return mStartScreenItemFont; }
    QFont GetStartScreenNoteFont() const override { return mStartScreenNoteFont; }
    // -1 while the display font is sized in pixels.
    int GetDisplayFontPointSize() const override { return mDisplayFont.pointSize(); }
    // Below a width of 10 the answer is 8; otherwise the size steps down from the font's own (to no
    // less than 8) while the text is wider, or up (to no more than 20) while it is narrower.
    int FitFontPointSize(const QString& text, double width, const QFont& font) const override;
    void SetLegacyFonts(bool legacy, bool recoverable) override;
    bool IsUsingLegacyFonts() const override { return mUsingLegacyFonts; }
    // A step outside 0 to 2 is refused with a log line and changes nothing.
    void SetFontSizeStep(int step) override;
    int GetFontSizeStep() const override { return mFontSizeStep; }
    bool IsCustomAppearance() const override { return false; }
    double GetScaleFactor() const override { return 1.0; }
    int GetControlSizeFactor() const override { return 1; }
    void SetPrinterFriendly(bool printerFriendly) override;

private:
    // The sizes of the current step, with integer metrics, on every font the steps size.
    void ApplyFontSizes();

    QFont mDisplayFont;
    QFont mLabelFont;
    QFont mDefaultFont;
    QFont mStartScreenTitleFont;
    QFont mEntryButtonFont;
    QFont mStartScreenItemFont;
    QFont mStartScreenNoteFont;
    QBrush mBackgroundBrush;
    QPen mEditFramePen;
    QBrush mSelectionBrush;
    QBrush mActiveSelectionBrush;
    QPen mFramePen;
    QPen mCaptionPen;
    QFont mMediumCaptionFont;
    QFont mLargeCaptionFont;
    QFont mSmallCaptionFont;
    QPen mHighlightDashPen;
    QPen mHighlightPen;
    QBrush mHighlightBrush;
    QPen mTextPen;
    QLinearGradient mButtonGradient;
    QLinearGradient mPressedButtonGradient;
    QLinearGradient mHotButtonGradient;
    bool mUsingLegacyFonts = false;
    int mFontSizeStep = 1;
    bool mPrinterFriendly = false;

    static VelmarinAppearance* sInstance;
};
