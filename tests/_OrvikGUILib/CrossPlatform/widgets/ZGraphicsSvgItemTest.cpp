/*
 * Paints an SVG item into an off-screen image and reads the alpha of chosen pixels to learn where
 * the picture went. SetSize() changes both the bounding and the render rectangle, whereas
 * SetRenderRect() changes only the drawn area, so the inset is set after the size.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphicsSvgItem.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ui/SvgFixture.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QImage PaintSvgItem(ZGraphicsSvgItem& item, int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; only after this fill does alpha 0 mean that nothing was
    // drawn.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter, nullptr, nullptr);
    return image;
}

TEST(ZGraphicsSvgItemTest, ThePictureIsDrawnWholeIntoItsOwnRectangle)
{
    QTemporaryDir folder;
    const QString path = WriteSvgFixture(folder.filePath(QStringLiteral("ShortCircuit.svg")), 24, 24);
    ASSERT_FALSE(path.isEmpty());
    ZGraphicsSvgItem item(path);
    EXPECT_EQ(item.GetFileName(), path);
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(item.GetRenderRect(), QRectF(0, 0, 160, 160));
    EXPECT_EQ(item.flags(), QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);

    item.SetSize(QSizeF(80, 40));
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 80, 40));
    EXPECT_EQ(item.GetRenderRect(), QRectF(0, 0, 80, 40));
    // The square picture is stretched to 80 by 40: (78, 38) lies just inside its far corner and
    // (82, 42) just outside.
    const QImage whole = PaintSvgItem(item, 100, 60);
    EXPECT_EQ(qAlpha(whole.pixel(1, 1)), 255);
    EXPECT_EQ(qAlpha(whole.pixel(78, 38)), 255);
    EXPECT_EQ(qAlpha(whole.pixel(82, 42)), 0);

    item.SetRenderRect(QRectF(10, 10, 20, 20));
    const QImage inset = PaintSvgItem(item, 100, 60);
    EXPECT_EQ(qAlpha(inset.pixel(5, 5)), 0);
    EXPECT_EQ(qAlpha(inset.pixel(20, 20)), 255);
    EXPECT_EQ(item.boundingRect(), QRectF(0, 0, 80, 40));

    item.SetMovable(false);
    EXPECT_FALSE(item.flags() & QGraphicsItem::ItemIsMovable);
}

TEST(ZGraphicsSvgItemTest, AMissingPictureDrawsNothingAndIsLogged)
{
    // Capturing starts before the item exists, so a message from the constructor is caught as well
    // as one from painting.
    LogCapture log;
    ZGraphicsSvgItem item(QStringLiteral("/nonexistent/Missing.svg"));
    item.SetSize(QSizeF(20, 20));
    const QImage image = PaintSvgItem(item, 20, 20);
    EXPECT_EQ(qAlpha(image.pixel(10, 10)), 0);
    EXPECT_TRUE(log.Contains(QStringLiteral("Missing.svg")));
}

} // namespace
