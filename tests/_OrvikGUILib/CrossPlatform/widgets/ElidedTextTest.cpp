#include "_OrvikGUILib/CrossPlatform/widgets/ElidedText.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A heading laid out for its text's exact width is drawn whole; one that has less room than its text is
// cut in the middle, to a text that fits.
TEST(ElidedText, ARoomLaidOutForTheTextHoldsItWholeAndALessRoomCutsIt)
{
    QImage sheet(400, 100, QImage::Format_ARGB32);
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(13);
    painter.setFont(font);
    const QFontMetricsF metrics(painter.font(), painter.device());
    struct Case
    {
        const char* text;
        // Below -0: the width rounded down.
        double lessThanItsWidth;
        bool whole;
    } cases[] = {
        { "Select Parameter", 0.0, true },
        // A width laid out unrounded and handed on as a whole number of pixels.
        { "Select Parameter", -1.0, true },
        { "Voltage (V)", -1.0, true },
        { "Voltage (V)", 12.0, false },
        { "Auto", 10.0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromLatin1(c.text);
        const double width = metrics.horizontalAdvance(text);
        const double room = c.lessThanItsWidth < 0.0 ? std::floor(width) : width - c.lessThanItsWidth;
        const QString shown = ElidedToRoom(painter, text, Qt::ElideMiddle, room);
        if (c.whole) {
            EXPECT_EQ(shown, text);
        } else {
            EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
            EXPECT_LE(metrics.horizontalAdvance(shown), room + 1.0);
        }
    }
    painter.end();
}

} // namespace
