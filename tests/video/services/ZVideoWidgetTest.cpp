#include "video/services/widget/ZVideoWidget.h"
#include "framework/core/settings/ZSettings.h"
#include "tests/support/LogCapture.h"
#include "video/services/VideoBackendSettings.h"
#include "video/services/ZWinWindow.h"

#include <QGraphicsScene>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace OrvikVideo;

namespace {

const QRgb Grey = QColor(Qt::lightGray).rgb();
// Eight vertical bars across the video, 80 video pixels each.
const QRgb Bars[] = { 0xFFFFFFFFu, 0xFFFFFF00u, 0xFF00FFFFu, 0xFF00FF00u, 0xFFFF00FFu, 0xFFFF0000u,
    0xFF0000FFu, 0xFF000000u };

void PaintBars(QImage& image)
{
    QPainter painter(&image);
    const int width = image.width() / 8;
    for (int bar = 0; bar < 8; ++bar)
        painter.fillRect(bar * width, 0, width, image.height(), QColor::fromRgb(Bars[bar]));
}

class ZVideoWidgetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StoreRenderingMethod(QVariant());
        mScene.addItem(mWidget);
        mWidget->setGeometry(0, 0, 400, 300);
    }
    void TearDown() override { StoreRenderingMethod(QVariant()); }

    // Stored, and read again by what caches it only when refresh is set.
    static void StoreRenderingMethod(const QVariant& value, bool refresh = true)
    {
        {
            ZSettings settings;
            if (value.isValid())
                settings.setValue(VideoBackendKeys::VideoRenderingMethod, value);
            else
                settings.remove(VideoBackendKeys::VideoRenderingMethod);
        }
        if (refresh)
            RefreshVideoRenderingMethod();
    }

    QImage Render()
    {
        QImage canvas(400, 300, QImage::Format_ARGB32);
        canvas.fill(0xFF102030u);
        QPainter painter(&canvas);
        mScene.render(&painter, QRectF(0, 0, 400, 300), QRectF(0, 0, 400, 300));
        return canvas;
    }

    QGraphicsScene mScene;
    ZVideoWidget* mWidget = new ZVideoWidget;
};

} // namespace

// 640 × 360 in 400 × 300 fits as 400 × 225 from y 37.5: grey bars above and below, the frame between.
TEST_F(ZVideoWidgetTest, AFrameIsFittedIntoALightGreyBox)
{
    mWidget->SetVideoSize(QSize(640, 360));
    PaintBars(mWidget->GetPaintImage());
    const QImage canvas = Render();
    for (int x : { 1, 200, 398 }) {
        EXPECT_EQ(canvas.pixel(x, 1), Grey) << x;
        EXPECT_EQ(canvas.pixel(x, 36), Grey) << x;
        EXPECT_EQ(canvas.pixel(x, 264), Grey) << x;
        EXPECT_EQ(canvas.pixel(x, 298), Grey) << x;
    }
    for (int bar = 0; bar < 8; ++bar) {
        for (int y : { 40, 150, 260 })
            EXPECT_EQ(canvas.pixel(50 * bar + 25, y), Bars[bar]) << bar << " at " << y;
    }
}

TEST_F(ZVideoWidgetTest, WithoutAnImageTheWholeBoxIsGrey)
{
    const QImage canvas = Render();
    for (const QPoint& point : { QPoint(1, 1), QPoint(200, 150), QPoint(398, 298) })
        EXPECT_EQ(canvas.pixel(point), Grey);
    EXPECT_TRUE(mWidget->GetPaintImage().isNull());
}

TEST_F(ZVideoWidgetTest, ANewVideoSizeGetsAWhiteImageAndAnImpossibleOneKeepsThePrevious)
{
    mWidget->SetVideoSize(QSize(64, 48));
    QImage& image = mWidget->GetPaintImage();
    EXPECT_EQ(image.size(), QSize(64, 48));
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(image.pixel(63, 47), 0xFFFFFFFFu);
    image.setPixel(0, 0, 0xFF00FF00u);
    const qint64 key = image.cacheKey();
    mWidget->SetVideoSize(QSize(64, 48));
    EXPECT_EQ(mWidget->GetPaintImage().cacheKey(), key);
    EXPECT_EQ(mWidget->property("VideoSize").toSize(), QSize(64, 48));

    for (const QSize& tooLarge : { QSize(8193, 10), QSize(10, 8193), QSize(100000, 100000) }) {
        LogCapture log;
        mWidget->SetVideoSize(tooLarge);
        EXPECT_EQ(mWidget->GetVideoSize(), QSize(64, 48));
        EXPECT_EQ(mWidget->GetPaintImage().cacheKey(), key);
        EXPECT_TRUE(log.Contains(
            QStringLiteral("ZVideoWidget::SetVideoSize failed to allocate memory for paint image.")));
    }
    mWidget->setProperty("VideoSize", QSize(8192, 2));
    EXPECT_EQ(mWidget->GetPaintImage().size(), QSize(8192, 2));
    EXPECT_EQ(mWidget->property("PaintImage").value<QImage>().size(), QSize(8192, 2));
}

TEST_F(ZVideoWidgetTest, FrameDataIsCopiedWhenItsLengthCoversIt)
{
    std::vector<uchar> bytes(4 * 3 * 2, 0x40);
    EXPECT_TRUE(
        mWidget->SetFrameData(bytes.data(), qsizetype(bytes.size()), QSize(3, 2), QImage::Format_RGB32));
    bytes[0] = 0;
    EXPECT_EQ(mWidget->GetPaintImage().size(), QSize(3, 2));
    EXPECT_EQ(mWidget->GetPaintImage().pixel(0, 0), 0xFF404040u);
    LogCapture log;
    EXPECT_FALSE(
        mWidget->SetFrameData(bytes.data(), qsizetype(bytes.size()) - 1, QSize(3, 2), QImage::Format_RGB32));
    EXPECT_FALSE(mWidget->SetFrameData(nullptr, 100, QSize(3, 2), QImage::Format_RGB32));
    EXPECT_EQ(log.Count(QStringLiteral("ZVideoWidget::SetFrameData")), 2);
    EXPECT_EQ(mWidget->GetPaintImage().pixel(0, 0), 0xFF404040u);
}

TEST_F(ZVideoWidgetTest, SizeHintsFollowTheVideoSize)
{
    ZVideoWidget fresh;
    EXPECT_FALSE(fresh.sizeHint(Qt::PreferredSize).isValid());
    EXPECT_EQ(fresh.sizeHint(Qt::MinimumSize), QSizeF(0, 0));
    EXPECT_EQ(fresh.sizeHint(Qt::MaximumSize), QSizeF(16777215, 16777215));
    fresh.SetVideoSize(QSize(320, 240));
    EXPECT_EQ(fresh.sizeHint(Qt::PreferredSize), QSizeF(320, 240));
    EXPECT_EQ(fresh.objectName(), QStringLiteral("ZVideoWidget"));
    EXPECT_EQ(fresh.toolTip(), QStringLiteral("ZVideoWidget"));
    EXPECT_TRUE(fresh.acceptHoverEvents());
}

// No native child windows exist here: none is made, and window mode paints the frame, said once.
TEST_F(ZVideoWidgetTest, WindowModeFallsBackToPaintingAndLogsItOnce)
{
    EXPECT_EQ(CreateNativeVideoWindow(WId(1), mWidget), nullptr);
    EXPECT_EQ(CreateNativeVideoWindow(WId(0), mWidget), nullptr);
    ZWinWindow window(WId(1));
    EXPECT_FALSE(window.Create(QRect(0, 0, 10, 10)));
    EXPECT_EQ(window.GetWindowHandle(), WId(0));

    mWidget->SetVideoSize(QSize(640, 360));
    PaintBars(mWidget->GetPaintImage());
    StoreRenderingMethod(1);
    LogCapture log;
    Render();
    const QImage canvas = Render();
    EXPECT_EQ(canvas.pixel(25, 150), Bars[0]);
    EXPECT_EQ(log.Count(QStringLiteral("VideoRenderingMethod 1 paints the frames")), 1);
}

// Painting reads the cached method: a stored change counts once the cache is refreshed.
TEST_F(ZVideoWidgetTest, PaintingFollowsTheCachedRenderingMethodNotTheStore)
{
    ZWinWindow window(WId(1));
    mWidget->SetNativeWindow(&window);
    mWidget->SetVideoSize(QSize(640, 360));
    PaintBars(mWidget->GetPaintImage());
    StoreRenderingMethod(1, false);
    EXPECT_EQ(Render().pixel(25, 150), Bars[0]);
    RefreshVideoRenderingMethod();
    // Window mode leaves the picture to the native window, which is moved instead.
    EXPECT_EQ(Render().pixel(25, 150), 0xFF102030u);
    mWidget->SetNativeWindow(nullptr);
}

TEST_F(ZVideoWidgetTest, ANativeWindowOfAWidgetWithoutAViewSitsAtTheOrigin)
{
    ZVideoWidget alone;
    alone.resize(200, 100);
    ZWinWindow window(WId(1));
    alone.SetNativeWindow(&window);
    EXPECT_EQ(alone.GetNativeWindow(), &window);
    EXPECT_EQ(window.GetGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(alone.WidgetWindowSize(), QSize(0, 0));
    alone.SetNativeWindow(nullptr);
    EXPECT_EQ(alone.GetNativeWindow(), nullptr);
}
