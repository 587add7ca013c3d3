/*
 * Holds the fonts, pens, brushes and gradients that the getters hand out as copies, and announces
 * changes by signal. The constructor fills them in, sizes the fonts for the starting step and then
 * publishes the object as the instance. Later font changes go through SetFontSizeStep or
 * SetLegacyFonts, which alter the stored fonts first and emit afterwards, so a slot that fetches a
 * font again gets the new one.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QColor>
#include <QDebug>
#include <QFontInfo>
#include <QFontMetrics>

VelmarinAppearance* VelmarinAppearance::sInstance = nullptr;

namespace {

const QString AppearanceFontFamily = QStringLiteral("DejaVu Sans");
const QString CaptionFontFamily = QStringLiteral("Arial");

// Sizes by font size step: display (pixels), label (points), start-screen title, entry button,
// start-screen item and start-screen note (pixels).
struct FontSizes
{
    int mDisplay;
    int mLabel;
    int mStartScreenTitle;
    int mEntryButton;
    int mStartScreenItem;
    int mStartScreenNote;
};
// Indexed by mFontSizeStep, so the rows must match FontSizeStepCount; an omitted row would be
// filled with zeros.
constexpr FontSizes FontSizeSteps[VelmarinAppearance::FontSizeStepCount] = {
    { 10, 8, 16, 18, 14, 14 },
    { 14, 10, 18, 20, 16, 16 },
    { 18, 12, 20, 24, 18, 18 },
};

// Counted in points for the fonts in the SetLegacyFonts loop but in pixels for the start-screen
// note. It is also the answer of FitFontPointSize for very narrow widths.
constexpr int LegacyFontSize = 8;
constexpr double NarrowestFitWidth = 10;
constexpr int SmallestFitSize = 9;
constexpr int LargestFitSize = 20;

QFont FamilyFont(const QString& family)
{
    QFont font;
    font.setFamily(family);
    return font;
}

QPen CosmeticPen(const QColor& colour, int width, Qt::PenStyle style = Qt::SolidLine)
{
    // A cosmetic pen keeps its width in device pixels however the painter is scaled.
    QPen pen(colour, width, style);
    pen.setCosmetic(true);
    return pen;
}

// A gradient of the default geometry: the first colour up to the middle, then towards the second.
QLinearGradient TwoToneGradient(const QColor& first, const QColor& second)
{
    // The default line runs from (0, 0) to (1, 1), so code painting a larger shape must set the
    // geometry on its copy to see the blend.
    QLinearGradient gradient;
    gradient.setColorAt(0, first);
    gradient.setColorAt(0.5, first);
    gradient.setColorAt(1, second);
    return gradient;
}

} // namespace

VelmarinAppearance::VelmarinAppearance()
    : mDisplayFont(FamilyFont(AppearanceFontFamily))
    , mDefaultFont(FamilyFont(AppearanceFontFamily))
    , mStartScreenTitleFont(FamilyFont(AppearanceFontFamily))
    , mEntryButtonFont(FamilyFont(AppearanceFontFamily))
    , mStartScreenItemFont(FamilyFont(AppearanceFontFamily))
    , mStartScreenNoteFont(FamilyFont(AppearanceFontFamily))
    , mBackgroundBrush(QColor(255, 255, 255, 255))
    , mEditFramePen(QColor(42, 85, 255, 255))
    , mSelectionBrush(QColor(226, 232, 254, 255))
    , mActiveSelectionBrush(QColor(188, 202, 255, 255))
    , mFramePen(CosmeticPen(QColor(25, 25, 25, 255), 2))
    , mCaptionPen(QColor(90, 90, 90, 255))
    , mMediumCaptionFont(CaptionFontFamily, 12)
    , mLargeCaptionFont(CaptionFontFamily, 14)
    , mSmallCaptionFont(CaptionFontFamily, 10)
    , mHighlightDashPen(CosmeticPen(QColor(0, 0, 180, 120), 2, Qt::DashLine))
    , mHighlightPen(CosmeticPen(QColor(0, 0, 180, 120), 1))
    , mHighlightBrush(QColor(0, 0, 180, 120))
    , mTextPen(Qt::black)
    , mButtonGradient(TwoToneGradient(QColor(255, 255, 255), QColor(200, 200, 200)))
    , mPressedButtonGradient(TwoToneGradient(QColor(200, 200, 200), QColor(150, 150, 150)))
    , mHotButtonGradient(TwoToneGradient(QColor(233, 246, 253), QColor(168, 217, 245)))
{
    // Needs the fonts built and mFontSizeStep at its initial 1, which gives a display font of 14
    // pixels and a label font of 10 points.
    ApplyFontSizes();
    sInstance = this;
}

VelmarinAppearance::~VelmarinAppearance()
{
    // A newer appearance may have taken the pointer over; it must stay published when an older one
    // goes.
    if (sInstance == this)
        sInstance = nullptr;
}

IGUIAppearance* VelmarinAppearance::Instance()
{
    return sInstance;
}

void VelmarinAppearance::ApplyFontSizes()
{
    const FontSizes& sizes = FontSizeSteps[mFontSizeStep];
    mDisplayFont.setPixelSize(sizes.mDisplay);
    mLabelFont.setPointSize(sizes.mLabel);
    mStartScreenTitleFont.setPixelSize(sizes.mStartScreenTitle);
    mEntryButtonFont.setPixelSize(sizes.mEntryButton);
    mStartScreenItemFont.setPixelSize(sizes.mStartScreenItem);
    mStartScreenNoteFont.setPixelSize(sizes.mStartScreenNote);
}

void VelmarinAppearance::SetFontSizeStep(int step)
{
    if (step < 0 || step >= FontSizeStepCount) {
        qWarning().noquote() << "VelmarinAppearance::SetFontSizeStep : no font size step" << step;
        return;
    }
    mFontSizeStep = step;
    ApplyFontSizes();
    // The step's sizes have just replaced the legacy ones, so the flag must drop before listeners
    // ask.
    mUsingLegacyFonts = false;
    emit UpdateFontAppearance();
}

void VelmarinAppearance::SetLegacyFonts(bool legacy, bool recoverable)
{
    // Set before the signals so that slots see the new state. A repeated call with the same value
    // applies the sizes and emits again.
    mUsingLegacyFonts = legacy;
    if (legacy) {
        // setPointSize also drops a font's pixel size; ApplyFontSizes switches the stepped ones
        // back to pixels. The label font is not in the list and keeps its step's size.
        for (QFont* font : { &mDisplayFont, &mDefaultFont, &mStartScreenTitleFont, &mEntryButtonFont,
                 &mStartScreenItemFont })
            font->setPointSize(LegacyFontSize);
        mStartScreenNoteFont.setPixelSize(LegacyFontSize);
    } else {
        // The default font keeps the size it has.
        ApplyFontSizes();
    }
    emit UpdateFontAppearance();
    emit UpdateLegacyFonts(legacy, recoverable);
}

void VelmarinAppearance::SetPrinterFriendly(bool printerFriendly)
{
    if (printerFriendly == mPrinterFriendly)
        return;
    mPrinterFriendly = printerFriendly;
    emit UpdateColorAppearance(printerFriendly);
}

int VelmarinAppearance::FitFontPointSize(const QString& text, double width, const QFont& font) const
{
    // Also catches zero and negative widths before any measuring.
    if (width < NarrowestFitWidth)
        return LegacyFontSize;
    QFont measured(font);
    // A font sized in pixels has no point size of its own to step from: take the one it shows at.
    int size = font.pointSize() > 0 ? font.pointSize() : QFontInfo(font).pointSize();
    const auto textWidth = [&measured, &text](int pointSize) {
        measured.setPointSize(pointSize);
        return QFontMetrics(measured).horizontalAdvance(text);
    };
    int current = textWidth(size);
    if (current > width) {
        // The test comes before the decrement, so 9 may still step to 8 and the loop ends there,
        // even if the text is still too wide. With text widths 130, 117 and 104 at sizes 10, 9 and
        // 8, a width of 100 gives 8.
        while (current > width && size >= SmallestFitSize)
            current = textWidth(--size);
        return size;
    }
    // Growing stops one size after the last narrower one, hence the minus 1: with text widths 96
    // at 12 and 104 at 13, a width of 100 ends at 13 and returns 12. Empty text with a font of 20
    // or less grows until 21 has been measured and returns 20.
    while (current < width && size <= LargestFitSize)
        current = textWidth(++size);
    return size - 1;
}
