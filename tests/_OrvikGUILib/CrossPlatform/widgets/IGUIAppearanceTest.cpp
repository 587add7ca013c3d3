/*
 * Tests the IGUIAppearance interface through TestAppearance, a small implementation with one
 * brush, pen, font and gradient behind all its getters. The setters change a few fields and emit
 * the interface's signals, which QSignalSpy objects count. The other tests check that changing a
 * returned resource leaves the appearance as it was, and how the inherited ScaledFont treats point
 * and pixel sizes.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"

#include <QBrush>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPen>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// An appearance of the tests' own, holding one of each resource.
class TestAppearance : public IGUIAppearance
{
public:
    QBrush GetBackgroundBrush() const override { return mBrush; }
    QPen GetFramePen() const override { return mFramePen; }
    QPen GetEditFramePen() const override { return mFramePen; }
    QBrush GetSelectionBrush() const override { return mBrush; }
    QBrush GetActiveSelectionBrush() const override { return mBrush; }
    QPen GetHighlightDashPen() const override { return mFramePen; }
    QPen GetHighlightPen() const override { return mFramePen; }
    QBrush GetHighlightBrush() const override { return mBrush; }
    QPen GetCaptionPen() const override { return mFramePen; }
    QFont GetLargeCaptionFont() const override { return mFont; }
    QFont GetMediumCaptionFont() const override { return mFont; }
    QFont GetSmallCaptionFont() const override { return mFont; }
    QPen GetTextPen() const override { return mFramePen; }
    QLinearGradient GetButtonGradient() const override { return mGradient; }
    QLinearGradient GetHotButtonGradient() const override { return mGradient; }
    QLinearGradient GetPressedButtonGradient() const override { return mGradient; }
    // Starts from the 10-point font and adds two points for each step, so step 2 gives 14. The
    // stored font stays unchanged.
    QFont GetDisplayFont() const override
    {
        QFont font = mFont;
        font.setPointSize(10 + 2 * mStep);
        return font;
    }
    QFont GetLabelFont() const override { return GetDisplayFont(); }
    QFont GetDefaultFont() const override { return mFont; }
    QFont GetStartScreenTitleFont() const override { return mFont; }
    QFont GetEntryButtonFont() const override { return mFont; }
    QFont GetStartScreenItemFont() const override { return mFont; }
    QFont GetStartScreenNoteFont() const override { return mFont; }
    int GetDisplayFontPointSize() const override { return GetDisplayFont().pointSize(); }
    // Lowers the size by one point at a time until the text is no wider than the given width, and
    // never goes above the font's own size. At 1 point it stops, even if the text is still too
    // wide. A font set in pixels reports a point size of -1, so the loop is skipped and -1 is
    // returned.
    int FitFontPointSize(const QString& text, double width, const QFont& font) const override
    {
        QFont fitted = font;
        int size = font.pointSize();
        while (size > 1 && QFontMetricsF(fitted).horizontalAdvance(text) > width)
            fitted.setPointSize(--size);
        return size;
    }
    // Stores the flag before emitting, so a slot that asks IsUsingLegacyFonts gets the new answer.
    // The font signal goes out first, then the one that carries both arguments.
    void SetLegacyFonts(bool legacy, bool recoverable) override
    {
        mLegacy = legacy;
        emit UpdateFontAppearance();
        emit UpdateLegacyFonts(legacy, recoverable);
    }
    bool IsUsingLegacyFonts() const override { return mLegacy; }
    // Choosing a step also ends the legacy fonts, but emits only the font signal; a listener to
    // UpdateLegacyFonts alone hears nothing of it.
    void SetFontSizeStep(int step) override
    {
        mStep = step;
        mLegacy = false;
        emit UpdateFontAppearance();
    }
    int GetFontSizeStep() const override { return mStep; }
    bool IsCustomAppearance() const override { return true; }
    double GetScaleFactor() const override { return 1.0; }
    int GetControlSizeFactor() const override { return 1; }
    void SetPrinterFriendly(bool printerFriendly) override
    {
        // Returning on an unchanged value keeps a repeated call from emitting the colour signal
        // again.
        if (printerFriendly == mPrinterFriendly)
            return;
        mPrinterFriendly = printerFriendly;
        emit UpdateColorAppearance(printerFriendly);
    }

    QBrush mBrush { Qt::yellow };
    QPen mFramePen { QColor(Qt::darkBlue), 2 };
    QFont mFont { QStringLiteral("DejaVu Sans"), 10 };
    QLinearGradient mGradient { 0, 0, 0, 20 };
    int mStep = 0;
    bool mLegacy = false;
    bool mPrinterFriendly = false;
};

} // namespace

TEST(IGUIAppearance, SettersEmitTheirSignalsOnceAndOnlyOnAChange)
{
    TestAppearance appearance;
    QSignalSpy colours(&appearance, &IGUIAppearance::UpdateColorAppearance);
    QSignalSpy fonts(&appearance, &IGUIAppearance::UpdateFontAppearance);
    QSignalSpy legacy(&appearance, &IGUIAppearance::UpdateLegacyFonts);
    appearance.SetPrinterFriendly(true);
    // The repeated call must add no signal, so the spy still counts one.
    appearance.SetPrinterFriendly(true);
    ASSERT_EQ(colours.count(), 1);
    EXPECT_TRUE(colours.at(0).at(0).toBool());
    appearance.SetFontSizeStep(2);
    EXPECT_EQ(fonts.count(), 1);
    EXPECT_EQ(appearance.GetDisplayFontPointSize(), 14);
    // Brings the font signal's count to 2 and gives the legacy signal its first entry, which also
    // proves that SetFontSizeStep did not emit that one.
    appearance.SetLegacyFonts(true, false);
    EXPECT_EQ(fonts.count(), 2);
    ASSERT_EQ(legacy.count(), 1);
    EXPECT_EQ(legacy.at(0), QVariantList({ true, false }));
}

TEST(IGUIAppearance, QueriesHandOutCopies)
{
    TestAppearance appearance;
    // Reads go through a const reference, so only the getters can hand anything out; the edits
    // below can touch the appearance only if a getter shared its resource.
    const IGUIAppearance& shared = appearance;
    QPen pen = shared.GetFramePen();
    pen.setColor(Qt::red);
    pen.setWidth(9);
    QFont font = shared.GetDefaultFont();
    font.setBold(true);
    QLinearGradient gradient = shared.GetButtonGradient();
    gradient.setColorAt(0.5, Qt::green);
    EXPECT_EQ(shared.GetFramePen().color(), QColor(Qt::darkBlue));
    EXPECT_EQ(shared.GetFramePen().width(), 2);
    EXPECT_FALSE(shared.GetDefaultFont().bold());
    // The stored gradient has no stops of its own, and Qt then reports the default ones at 0 and
    // 1. A stop at 0.5 could come only from the change made to the copy above.
    for (const QGradientStop& stop : shared.GetButtonGradient().stops())
        EXPECT_NE(stop.first, 0.5);
}

TEST(IGUIAppearance, ScaledFontTakesTheDefaultFamilyAndScalesPointsByTheFactorPixelsByHalfAgain)
{
    TestAppearance appearance;
    // Bold, italic and serif are set so that their absence in the result means something: only the
    // size is carried over, 12 * 1.5 = 18 points.
    QFont points(QStringLiteral("DejaVu Serif"), 12, QFont::Bold, true);
    const QFont scaledPoints = appearance.ScaledFont(points, 1.5);
    EXPECT_DOUBLE_EQ(scaledPoints.pointSizeF(), 18.0);
    EXPECT_EQ(scaledPoints.family(), points.defaultFamily());
    EXPECT_FALSE(scaledPoints.bold());
    EXPECT_FALSE(scaledPoints.italic());

    QFont pixels;
    pixels.setPixelSize(15);
    // The factor has no effect on a pixel size: 15 * 1.5 = 22.5, cut to the whole number 22, for
    // 0.5 just as for 3.0.
    for (double factor : { 0.5, 1.0, 1.5, 3.0 }) {
        const QFont scaledPixels = appearance.ScaledFont(pixels, factor);
        EXPECT_EQ(scaledPixels.pixelSize(), 22) << factor;
    }
}
