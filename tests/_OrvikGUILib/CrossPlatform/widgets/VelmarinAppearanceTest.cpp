/*
 * Checks the fonts, pens, brushes and signals of the program's appearance object. A font size step
 * from 0 to 2 sets six sizes together, and legacy fonts override most of them until they are
 * switched off or a step is set. Changes are announced through signals, which the tests count with
 * spies created after any preparing calls. Instance() answers the one live object, so each test
 * makes its own appearance and lets it go at the end of its scope.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"

#include <QFontMetrics>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The six sizes a font size step sets: display, label (points), title, entry button, item, note.
QList<int> StepSizes(const IGUIAppearance& appearance)
{
    // The label font is read in points and the other five in pixels. Qt answers -1 when a font is
    // asked for the unit it was not sized in, so mixing these up would show as -1.
    return { appearance.GetDisplayFont().pixelSize(), appearance.GetLabelFont().pointSize(),
        appearance.GetStartScreenTitleFont().pixelSize(), appearance.GetEntryButtonFont().pixelSize(),
        appearance.GetStartScreenItemFont().pixelSize(), appearance.GetStartScreenNoteFont().pixelSize() };
}

} // namespace

TEST(VelmarinAppearance, InstanceAnswersTheLiveAppearanceOnly)
{
    EXPECT_EQ(VelmarinAppearance::Instance(), nullptr);
    {
        VelmarinAppearance appearance;
        EXPECT_EQ(VelmarinAppearance::Instance(), &appearance);
        EXPECT_EQ(appearance.parent(), nullptr);
    }
    // The destructor has to clear the instance, otherwise Instance() would point to a dead object.
    EXPECT_EQ(VelmarinAppearance::Instance(), nullptr);
}

TEST(VelmarinAppearance, FontSizeStepsSetTheSixSizes)
{
    VelmarinAppearance appearance;
    EXPECT_EQ(appearance.GetFontSizeStep(), 1);
    EXPECT_EQ(StepSizes(appearance), (QList<int> { 14, 10, 18, 20, 16, 16 }));
    // -1 because the display font is sized in pixels at a normal step.
    EXPECT_EQ(appearance.GetDisplayFontPointSize(), -1);
    EXPECT_EQ(appearance.GetDisplayFont().family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(appearance.GetDefaultFont().family(), QStringLiteral("DejaVu Sans"));

    // The order matters: starting from step 1, each entry moves to a different step, and the last
    // one returns to 1, which the refusal check below relies on.
    const struct
    {
        int step;
        QList<int> sizes;
    } steps[] = {
        { 2, { 18, 12, 20, 24, 18, 18 } },
        { 0, { 10, 8, 16, 18, 14, 14 } },
        { 1, { 14, 10, 18, 20, 16, 16 } },
    };
    for (const auto& s : steps) {
        // Legacy fonts are on before each step, and the spies are created afterwards so that this
        // call is not counted. Setting a step switches them off with one font signal and no legacy
        // signal.
        appearance.SetLegacyFonts(true, false);
        QSignalSpy fonts(&appearance, &IGUIAppearance::UpdateFontAppearance);
        QSignalSpy legacy(&appearance, &IGUIAppearance::UpdateLegacyFonts);
        appearance.SetFontSizeStep(s.step);
        EXPECT_EQ(StepSizes(appearance), s.sizes) << s.step;
        EXPECT_FALSE(appearance.IsUsingLegacyFonts()) << s.step;
        EXPECT_EQ(fonts.count(), 1) << s.step;
        EXPECT_EQ(legacy.count(), 0) << s.step;
    }

    QSignalSpy fonts(&appearance, &IGUIAppearance::UpdateFontAppearance);
    // The values just outside 0 to 2 are ignored: the step stays at 1 and nothing is announced.
    for (int refused : { -1, 3 })
        appearance.SetFontSizeStep(refused);
    EXPECT_EQ(appearance.GetFontSizeStep(), 1);
    EXPECT_EQ(fonts.count(), 0);
}

TEST(VelmarinAppearance, LegacyFontsAreEightPointsAndComeBackAtTheStep)
{
    VelmarinAppearance appearance;
    // Step 2 differs from the starting step, so the sizes checked after legacy mode show that the
    // chosen step comes back and not the default.
    appearance.SetFontSizeStep(2);
    QSignalSpy fonts(&appearance, &IGUIAppearance::UpdateFontAppearance);
    QSignalSpy legacy(&appearance, &IGUIAppearance::UpdateLegacyFonts);

    appearance.SetLegacyFonts(true, true);
    EXPECT_TRUE(appearance.IsUsingLegacyFonts());
    EXPECT_EQ(appearance.GetDisplayFontPointSize(), 8);
    EXPECT_EQ(appearance.GetDefaultFont().pointSize(), 8);
    EXPECT_EQ(appearance.GetStartScreenItemFont().pointSize(), 8);
    // Unlike the fonts above, the note font is 8 pixels here, not 8 points.
    EXPECT_EQ(appearance.GetStartScreenNoteFont().pixelSize(), 8);
    // The label font is left as it was.
    EXPECT_EQ(appearance.GetLabelFont().pointSize(), 12);
    ASSERT_EQ(legacy.count(), 1);
    // The signal passes on both arguments of SetLegacyFonts in their order.
    EXPECT_EQ(legacy.at(0), (QList<QVariant> { true, true }));

    appearance.SetLegacyFonts(false, false);
    EXPECT_EQ(appearance.GetDisplayFontPointSize(), -1);
    EXPECT_EQ(StepSizes(appearance), (QList<int> { 18, 12, 20, 24, 18, 18 }));
    // The default font keeps the size it has.
    EXPECT_EQ(appearance.GetDefaultFont().pointSize(), 8);
    // One font signal for switching legacy fonts on and one for switching them off.
    EXPECT_EQ(fonts.count(), 2);
    ASSERT_EQ(legacy.count(), 2);
    EXPECT_EQ(legacy.at(1), (QList<QVariant> { false, false }));
}

TEST(VelmarinAppearance, PrinterFriendlyAnnouncesChangesOnly)
{
    VelmarinAppearance appearance;
    QSignalSpy colours(&appearance, &IGUIAppearance::UpdateColorAppearance);
    // Printer-friendly is off at the start, so this call is silent. Of the four calls only the
    // second and fourth change the value, giving true and then false.
    appearance.SetPrinterFriendly(false);
    appearance.SetPrinterFriendly(true);
    appearance.SetPrinterFriendly(true);
    appearance.SetPrinterFriendly(false);
    ASSERT_EQ(colours.count(), 2);
    EXPECT_EQ(colours.at(0).at(0).toBool(), true);
    EXPECT_EQ(colours.at(1).at(0).toBool(), false);
}

TEST(VelmarinAppearance, ResourcesAreCopiesOfTheProgramsLook)
{
    VelmarinAppearance appearance;
    EXPECT_EQ(appearance.GetFramePen().color(), QColor(25, 25, 25, 255));
    EXPECT_EQ(appearance.GetFramePen().width(), 2);
    // A cosmetic pen keeps its width of 2 on the device however the painter is scaled.
    EXPECT_TRUE(appearance.GetFramePen().isCosmetic());
    EXPECT_EQ(appearance.GetHighlightDashPen().style(), Qt::DashLine);
    EXPECT_EQ(appearance.GetHighlightBrush().color(), QColor(0, 0, 180, 120));
    EXPECT_EQ(appearance.GetLargeCaptionFont().pointSize(), 14);
    EXPECT_EQ(appearance.GetSmallCaptionFont().family(), QStringLiteral("Arial"));
    const QGradientStops stops = appearance.GetHotButtonGradient().stops();
    // Asserted rather than expected, since the lines below index up to stop 2.
    ASSERT_EQ(stops.size(), 3);
    EXPECT_EQ(stops.at(1), QGradientStop(0.5, QColor(233, 246, 253)));
    EXPECT_EQ(stops.at(2), QGradientStop(1, QColor(168, 217, 245)));
    EXPECT_FALSE(appearance.IsCustomAppearance());
    EXPECT_EQ(appearance.GetScaleFactor(), 1.0);
    EXPECT_EQ(appearance.GetControlSizeFactor(), 1);

    // Recolouring the local pen must not reach the appearance: QPen shares its data until it is
    // changed, and setColor detaches this copy.
    QPen pen = appearance.GetEditFramePen();
    pen.setColor(Qt::red);
    EXPECT_EQ(appearance.GetEditFramePen().color(), QColor(42, 85, 255, 255));
}

TEST(VelmarinAppearance, FitFontPointSizeStaysBetweenEightAndTwenty)
{
    VelmarinAppearance appearance;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    const QString text = QStringLiteral("Temperature");
    // Measured at run time because text widths depend on the fonts and screen of the machine.
    const int tenPointWidth = QFontMetrics(font).horizontalAdvance(text);

    // Even when the text cannot fit in 5 pixels the answer stops at 8, and with room to spare it
    // stops at 20.
    EXPECT_EQ(appearance.FitFontPointSize(text, 5, font), 8);
    EXPECT_EQ(appearance.FitFontPointSize(QStringLiteral("a"), 10000, font), 20);
    EXPECT_EQ(appearance.FitFontPointSize(text, 12, font), 8);
    // Half the measured width needs a size below 10. The exact one depends on the font's metrics,
    // so only the range is checked.
    const int fitted = appearance.FitFontPointSize(text, tenPointWidth / 2.0, font);
    EXPECT_GE(fitted, 8);
    EXPECT_LT(fitted, 10);
    // Exactly as wide as the box: not narrower, so one less than the size it was measured at.
    EXPECT_EQ(appearance.FitFontPointSize(text, tenPointWidth, font), 9);

    // A font sized in pixels steps from the size it shows at, not from -1.
    QFont pixels(QStringLiteral("DejaVu Sans"));
    pixels.setPixelSize(14);
    EXPECT_EQ(appearance.FitFontPointSize(QStringLiteral("a"), 10000, pixels), 20);
    EXPECT_GE(appearance.FitFontPointSize(text, 12, pixels), 8);
}
