/*
 * Paints a graphics scene into an image and checks the pixels that come out, not the geometry that
 * the items report. One helper renders the scene and the other finds the rectangle around the
 * pixels that pass a colour test, so the tests can compare plain rectangles.
 */
#include "tests/CrossPlatform/pages/TextEditFixture.h"

#include "CrossPlatform/pages/VNDisplayTitle.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainter>

namespace {

// The page as the offscreen platform paints it.
QImage RenderPage(QGraphicsScene& scene, const QSize& size)
{
    QImage page(size, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before painting.
    page.fill(Qt::white);
    QPainter painter(&page);
    // Equal source and target rectangles make one scene unit one pixel.
    scene.render(&painter, QRectF(QPointF(0, 0), size), QRectF(QPointF(0, 0), size));
    return page;
}

// The bounds of the pixels that match the test.
template <typename Test> QRect PixelsWhere(const QImage& image, Test test)
{
    QRect found;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixelColor(x, y)))
                found |= QRect(x, y, 1, 1);
        }
    }
    // Stays a null rectangle when no pixel matches.
    return found;
}

class PageElementsImageTest : public TextEditTest
{
};

TEST_F(PageElementsImageTest, ATextBoxShowsItsPictureInsideTheBox)
{
    QGraphicsScene scene;
    QImage picture(40, 30, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QString path = Outside("red.png");
    ASSERT_TRUE(picture.save(path, "PNG"));
    // The scene takes ownership of the box, so the fixture lets go of it. The delete at the end
    // also takes it out of the scene.
    VNTextEdit* box = mBox.release();
    scene.addItem(box);
    box->setGeometry(QRectF(50, 60, 300, 200));
    box->SetHtml(QStringLiteral("Picture: "));
    box->mTextItem->MoveCursor(QTextCursor::End);
    ASSERT_TRUE(box->InsertPictureFile(path));

    const QImage page = RenderPage(scene, QSize(400, 300));
    const QRect red = PixelsWhere(page, [](const QColor& c) { return c == QColor(Qt::red); });
    EXPECT_EQ(red.size(), QSize(40, 30));
    EXPECT_TRUE(QRect(50, 60, 300, 200).contains(red));
    delete box;
}

TEST_F(PageElementsImageTest, ACentredTitleAboveADisplaySitsAtTheCentre)
{
    QGraphicsScene scene;
    auto* frame = new QGraphicsRectItem(0, 0, 400, 300);
    frame->setPen(Qt::NoPen);
    scene.addItem(frame);
    // The display below the title.
    auto* display = new QGraphicsRectItem(0, 40, 400, 260, frame);
    display->setPen(QPen(Qt::blue));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(20);
    auto* title = new VNDisplayTitle(QStringLiteral("Position"), Qt::AlignHCenter, font, frame);
    title->setGeometry(QRectF(0, 0, 400, 36));

    const QImage page = RenderPage(scene, QSize(400, 300));
    // Blue has a value of 255 and doesn't count as dark.
    const QRect ink = PixelsWhere(page.copy(0, 0, 400, 36), [](const QColor& c) { return c.value() < 128; });
    ASSERT_FALSE(ink.isEmpty());
    // Glyph shapes aren't symmetric, hence the tolerance.
    EXPECT_NEAR(ink.center().x(), 200, 3);
    EXPECT_LT(ink.bottom(), 40);
}

} // namespace
