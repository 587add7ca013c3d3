/*
 * Checks that a label keeps the alpha it is given while the border colour in its style sheet takes
 * it scaled to 0 to 255 and capped, so 2.0 reads back as 2.0 yet draws as 255.
 */
#include "CrossPlatform/sensortools/SensorIconLabel.h"

#include <gtest/gtest.h>

namespace {

TEST(SensorIconLabelTest, AlphaSetsTheFramesOpacityFrom0To255)
{
    SensorIconLabel label(QIcon(), nullptr);
    const struct
    {
        double mAlpha;
        const char* mOpacity;
    } cases[] = { { 0.0, "0" }, { 1.0, "255" }, { 2.0, "255" } };
    for (const auto& test : cases) {
        label.SetAlpha(test.mAlpha);
        EXPECT_DOUBLE_EQ(label.GetAlpha(), test.mAlpha);
        EXPECT_EQ(label.styleSheet(),
            QStringLiteral("border: 2px solid rgba(148, 148, 148 ,%1); border-radius: 3px;")
                .arg(QLatin1String(test.mOpacity)));
    }
}

} // namespace
