#include "tests/CrossPlatform/sensortools/MeltTempFixture.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace {

// The preview as the label shows it.
QImage Preview(const MeltTempWidget& widget)
{
    return widget.GetPreviewLabel()
        ->pixmap(Qt::ReturnByValue)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// Whether the colour is at the point or one of its eight neighbours (lines are drawn in whole pixels).
bool Near(const QImage& image, int x, int y, QColor colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.valid(x + dx, y + dy) && image.pixelColor(x + dx, y + dy) == colour)
                return true;
        }
    }
    return false;
}

int CountColour(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.valid(x, y) && image.pixelColor(x, y) == colour;
    }
    return count;
}

void RaiseStep(OrvikHardware& hub, int command, int step)
{
    Korvel::MeltTempCommandEventArgs arguments(nullptr, command, step, 0, 0.0);
    hub.OnMeltTempCommand.Raise(hub, arguments);
}

using MeltTempPreview = MeltTempFixture;

TEST_F(MeltTempPreview, TheFirstBuiltInProfileIsDrawnOnItsEstimatedTimeScale)
{
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(MeltTempProfile::BuiltIn(0));
    const QImage image = Preview(widget);
    ASSERT_EQ(image.size(), QSize(400, 400));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::white));
    // The axis, and the grid line of 0 degC.
    EXPECT_EQ(image.pixelColor(50, 200), QColor(Qt::darkGray));
    EXPECT_EQ(image.pixelColor(300, 375), QColor(Qt::darkGray));

    // Heating to 250 degC, the hold and the ramp to 270 degC over 3150 s.
    struct Point
    {
        int mX;
        int mY;
    };
    const Point onLines[]
        = { { 51, 349 }, { 125, 238 }, { 199, 126 }, { 233, 125 }, { 300, 120 }, { 333, 115 }, { 390, 107 } };
    for (const Point& point : onLines)
        EXPECT_TRUE(Near(image, point.mX, point.mY, Qt::red)) << point.mX << "," << point.mY;
    EXPECT_FALSE(Near(image, 125, 300, Qt::red));

    // The prompt and the first picture step stack at the start of the ramp.
    const QRect prompt(260, 119, 12, 12);
    EXPECT_GT(CountColour(image, prompt, Qt::black), 0);
    EXPECT_GT(CountColour(image, prompt, Qt::white), 0);
    EXPECT_EQ(image.pixelColor(266, 137), QColor(Qt::green));
    EXPECT_EQ(CountColour(image, prompt, Qt::green), 0);
    // The stop of the pictures sits at the end of the ramp, cut by the picture's edge.
    EXPECT_EQ(image.pixelColor(396, 109), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(399, 100), QColor(Qt::red));
    if (qEnvironmentVariableIsSet("VELMARIN_SHOT_DIR"))
        image.save(qEnvironmentVariable("VELMARIN_SHOT_DIR") + QStringLiteral("/melt-temp-preview.png"));
}

TEST_F(MeltTempPreview, ProfilesWithoutHeatingTimeDrawTheFrameOfTwoHundredSeconds)
{
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(QStringLiteral("0:600,100"));
    const QImage timed = Preview(widget);
    const QRect timeLabel(340, 370, 60, 20);
    // Ten minutes and three minutes differ in the label.
    for (const char* profile : { "", "1:600", "2;3:5;4", "5:25" }) {
        SCOPED_TRACE(profile);
        widget.ShowProfileText(QString::fromLatin1(profile));
        const QImage image = Preview(widget);
        ASSERT_EQ(image.size(), QSize(400, 400));
        EXPECT_EQ(image.pixelColor(50, 200), QColor(Qt::darkGray));
        EXPECT_GT(CountColour(image, timeLabel, Qt::black), 0);
        EXPECT_NE(image.copy(timeLabel), timed.copy(timeLabel));
    }
    // A heat-to of no time is one point at 25 degC, not a line from a divided-by-zero position.
    EXPECT_EQ(CountColour(Preview(widget), QRect(0, 0, 400, 400), Qt::red), 1);
    EXPECT_EQ(Preview(widget).pixelColor(50, 350), QColor(Qt::red));
}

TEST_F(MeltTempPreview, TheRunningStepIsABandOverItsTimeOrALineForAPrompt)
{
    MeltTempWidget& widget = MakeWidget();
    widget.ShowProfileText(MeltTempProfile::BuiltIn(0));
    const QColor band(Qt::darkYellow);

    // The hold: from 50 + 350 x 1350 / 3150 = 200, 350 x 600 / 3150 = 66 pixels wide.
    RaiseStep(Hub(), 1, 1);
    QImage image = Preview(widget);
    EXPECT_EQ(image.pixelColor(199, 50), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(200, 50), band);
    EXPECT_EQ(image.pixelColor(265, 50), band);
    EXPECT_EQ(image.pixelColor(266, 50), QColor(Qt::white));
    EXPECT_EQ(CountColour(image, QRect(0, 50, 400, 1), band), 66);
    // The profile is drawn over the band.
    EXPECT_TRUE(Near(image, 233, 125, Qt::red));

    // The prompt after the hold: one line at 266.
    RaiseStep(Hub(), 2, 2);
    image = Preview(widget);
    EXPECT_EQ(CountColour(image, QRect(0, 50, 400, 1), band), 1);
    EXPECT_EQ(image.pixelColor(266, 50), band);

    // The first step: the band starts at the axis.
    RaiseStep(Hub(), 5, 0);
    image = Preview(widget);
    EXPECT_EQ(image.pixelColor(100, 50), band);
    // 150 pixels, the axis drawn over the first.
    EXPECT_EQ(CountColour(image, QRect(0, 50, 400, 1), band), 149);
}

} // namespace
