/*
 * Checks the SVG drawings, icons and pixmaps that ZDataSymbolRenderer makes for plot symbols. Most
 * tests build a symbol from a shape, size and colour, hand it to a renderer and either compare the
 * SVG text or paint it into an image and probe single pixels. The drawings and icons are cached
 * statically and a static counter tells how many drawings were generated, so the fixture empties
 * the cache around each test and the tests compare counter differences. A renderer's symbol can be
 * edited in place, but the drawing follows only after MarkDirty.
 */
#include "_OrvikGUILib/CrossPlatform/plot/ZDataSymbolRenderer.h"

#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The colour word is laid out as alpha, red, green, blue from the top byte down: 0xFF123456 is
// opaque with red 0x12, green 0x34 and blue 0x56.
ZDataSymbol SymbolOf(int32_t shape, int32_t size, uint32_t colour)
{
    ZDataSymbol symbol;
    symbol.Set(shape, size, colour);
    return symbol;
}

// The image has the drawing's own extent, so a point in drawing units is also the pixel to probe.
QImage Rendered(ZDataSymbolRenderer& renderer)
{
    QImage image(
        ZDataSymbolRenderer::DrawingExtent, ZDataSymbolRenderer::DrawingExtent, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels; without this fill the checks for alpha 0 outside a
    // figure would read garbage.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.GetRenderer()->render(&painter);
    return image;
}

// Points inside (true) or outside (false) each figure, in drawing units.
struct FigureCase
{
    int32_t mShape;
    QPoint mInside;
    QPoint mOutside;
};

class DataSymbolRendererTest : public ::testing::Test
{
protected:
    // The cache outlives a test, so a symbol left by an earlier one would be found there and the
    // count of new drawings would come out too low.
    void SetUp() override { ZDataSymbolRenderer::ClearDrawingCache(); }
    void TearDown() override { ZDataSymbolRenderer::ClearDrawingCache(); }
};

} // namespace

TEST_F(DataSymbolRendererTest, EqualSymbolsShareOneDrawingAndCopiesDrawNothing)
{
    const ZDataSymbol symbol = SymbolOf(3, 10, 0xFF123456u);
    const int before = ZDataSymbolRenderer::GeneratedDrawingCount();
    ZDataSymbolRenderer first(symbol);
    ZDataSymbolRenderer second(symbol);
    EXPECT_EQ(ZDataSymbolRenderer::GeneratedDrawingCount(), before + 1);
    // Comparing buffer addresses is stricter than comparing text: two separately generated
    // drawings with equal contents would fail here.
    EXPECT_EQ(first.GetDrawing().constData(), second.GetDrawing().constData()) << "one cached drawing";

    // With the cache emptied, the drawing of shape 3 survives only in the renderers. An assignment
    // that looked it up again would have to generate it and raise the counter.
    ZDataSymbolRenderer::ClearDrawingCache();
    ZDataSymbolRenderer copy(first);
    ZDataSymbolRenderer assigned(SymbolOf(0, 10, 0xFF000000u));
    // Taken after the triangle for the assigned renderer has been generated, so that only the
    // assignment itself is measured.
    const int afterAssignedMade = ZDataSymbolRenderer::GeneratedDrawingCount();
    assigned = first;
    EXPECT_EQ(ZDataSymbolRenderer::GeneratedDrawingCount(), afterAssignedMade)
        << "assignment reuses the drawing";
    EXPECT_EQ(copy.GetDrawing(), first.GetDrawing());
    EXPECT_EQ(assigned.Symbol().GetShape(), 3);
    EXPECT_FALSE(assigned.IsDirty());
    EXPECT_TRUE(copy.GetRenderer()->isValid());
    EXPECT_NE(copy.GetRenderer(), first.GetRenderer()) << "each renderer owns its own";
}

TEST_F(DataSymbolRendererTest, SizesDifferOnlyInTheCacheKey)
{
    const int before = ZDataSymbolRenderer::GeneratedDrawingCount();
    ZDataSymbolRenderer small(SymbolOf(2, 5, 0xFF00FF00u));
    ZDataSymbolRenderer large(SymbolOf(2, 40, 0xFF00FF00u));
    // Sizes 5 and 40 are separate cache entries and cost one generation each, although the SVG
    // text is the same for both.
    EXPECT_EQ(ZDataSymbolRenderer::GeneratedDrawingCount(), before + 2);
    EXPECT_EQ(small.GetDrawing(), large.GetDrawing());
}

TEST_F(DataSymbolRendererTest, ChangesTakeEffectOnlyAfterMarkDirty)
{
    ZDataSymbolRenderer renderer(SymbolOf(1, 7, 0xFFFF0000u));
    const QByteArray square = renderer.GetDrawing();
    // Symbol() gives direct access to the stored symbol, so the renderer does not notice this
    // change. The GetRenderer call that follows gives it a chance to refresh, which it must not
    // take while unmarked.
    renderer.Symbol().SetShape(2);
    renderer.GetRenderer();
    EXPECT_EQ(renderer.GetDrawing(), square) << "unmarked changes keep the old drawing";
    renderer.MarkDirty();
    EXPECT_TRUE(renderer.IsDirty());
    EXPECT_TRUE(renderer.RefreshIfDirty());
    EXPECT_NE(renderer.GetDrawing(), square);
    EXPECT_EQ(Rendered(renderer).pixelColor(0, 0).alpha(), 0) << "a circle leaves the corner empty";
}

TEST_F(DataSymbolRendererTest, EachShapeFillsItsFigureOpaquelyInTheSymbolsColour)
{
    // Each pair of points tells a figure from its near relatives. Shapes 4 and 6 use the same two
    // points the other way round, and (4, 4) is filled by the square but empty for the diamond.
    const FigureCase cases[] = {
        { 0, { 32, 40 }, { 4, 4 } }, // triangle up
        { 1, { 4, 4 }, { 0, 0 } }, // square
        { 2, { 32, 32 }, { 2, 2 } }, // circle
        { 3, { 32, 32 }, { 4, 4 } }, // diamond
        { 4, { 8, 32 }, { 32, 8 } }, // bow tie on its side
        { 5, { 32, 20 }, { 32, 4 } }, // triangle down
        { 6, { 32, 8 }, { 8, 32 } }, // hourglass
        { 7, { 20, 32 }, { 4, 32 } }, // triangle right
        { 8, { 44, 32 }, { 60, 32 } }, // triangle left
    };
    for (const FigureCase& figure : cases) {
        SCOPED_TRACE(figure.mShape);
        // The half-transparent colour word must not make the figure translucent.
        ZDataSymbolRenderer renderer(SymbolOf(figure.mShape, 7, 0x4020A0E0u));
        const QImage image = Rendered(renderer);
        // From 0x4020A0E0 the red, green and blue bytes are kept, while the alpha 0x40 is replaced
        // by 0xFF.
        EXPECT_EQ(image.pixel(figure.mInside), qRgba(0x20, 0xA0, 0xE0, 0xFF));
        EXPECT_EQ(qAlpha(image.pixel(figure.mOutside)), 0);
    }
}

TEST_F(DataSymbolRendererTest, ShapesBeyondTheNineDrawOnlyTitleAndDescription)
{
    // 9 is the first number after the last figure, 8; 42 lies well beyond it, and NoShape is the
    // symbol's own value for drawing nothing.
    for (int32_t shape : { 9, 42, ZDataSymbol::NoShape }) {
        SCOPED_TRACE(shape);
        ZDataSymbolRenderer renderer(SymbolOf(shape, 7, 0xFF000000u));
        const QByteArray drawing = renderer.GetDrawing();
        EXPECT_TRUE(drawing.contains("<title>Data Symbol</title>"));
        EXPECT_TRUE(drawing.contains("<desc>An SVG drawing created to be a data symbol.</desc>"));
        const QImage image = Rendered(renderer);
        // The whole image is scanned because a stray figure could lie anywhere. The assertion ends
        // the test at the first painted pixel instead of reporting thousands.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
    }
}

TEST_F(DataSymbolRendererTest, ADefaultRendererDrawsTheDefaultHourglass)
{
    ZDataSymbolRenderer renderer;
    EXPECT_EQ(renderer.Symbol().GetShape(), 6);
    EXPECT_EQ(renderer.Symbol().GetSize(), ZDataSymbol::DefaultSize);
    const QImage image = Rendered(renderer);
    // These are the probe points of shape 6 in the figure table: the upper part is filled and the
    // left side is empty.
    EXPECT_EQ(qAlpha(image.pixel(32, 8)), 255);
    EXPECT_EQ(qAlpha(image.pixel(8, 32)), 0);
}

TEST_F(DataSymbolRendererTest, PixmapsOnlyForTheListedIconSize)
{
    ZDataSymbolRenderer renderer(SymbolOf(1, 7, 0xFF0000FFu));
    const QIcon icon = renderer.GetIcon();
    ASSERT_FALSE(icon.isNull());
    const QSize listed(ZDataSymbolRenderer::DrawingExtent, ZDataSymbolRenderer::DrawingExtent);
    EXPECT_TRUE(icon.availableSizes().contains(listed));
    const QPixmap pixmap = renderer.GetPixmap(listed);
    ASSERT_FALSE(pixmap.isNull());
    EXPECT_EQ(pixmap.toImage().pixel(32, 32), qRgb(0, 0, 255));
    // A size that the icon does not list gives a null pixmap rather than a scaled one, so callers
    // have to ask for the drawing extent.
    EXPECT_TRUE(renderer.GetPixmap(QSize(16, 16)).isNull());
}

TEST_F(DataSymbolRendererTest, SharedIconsAreDrawnOncePerSymbolAndMatchTheRenderersIcon)
{
    const QSize extent(ZDataSymbolRenderer::DrawingExtent, ZDataSymbolRenderer::DrawingExtent);
    const QIcon blue = ZDataSymbolRenderer::IconOf(SymbolOf(1, 7, 0xFF0000FFu));
    ASSERT_FALSE(blue.isNull());
    EXPECT_EQ(blue.pixmap(extent).toImage(),
        ZDataSymbolRenderer(SymbolOf(1, 7, 0xFF0000FFu)).GetPixmap(extent).toImage());
    // Copies of one QIcon share a cache key, while icons built separately get different keys even
    // if their pixels match. Equal keys therefore prove that the icon was reused, not redrawn.
    EXPECT_EQ(ZDataSymbolRenderer::IconOf(SymbolOf(1, 7, 0xFF0000FFu)).cacheKey(), blue.cacheKey());

    const QIcon red = ZDataSymbolRenderer::IconOf(SymbolOf(1, 7, 0xFFFF0000u));
    EXPECT_NE(red.cacheKey(), blue.cacheKey());
    EXPECT_EQ(red.pixmap(extent).toImage().pixel(32, 32), qRgb(255, 0, 0));

    ZDataSymbolRenderer::ClearDrawingCache();
    // Clearing the drawing cache drops the shared icons too, so the same symbol now gets a newly
    // built icon with a new key.
    EXPECT_NE(ZDataSymbolRenderer::IconOf(SymbolOf(1, 7, 0xFF0000FFu)).cacheKey(), blue.cacheKey());
}

TEST_F(DataSymbolRendererTest, NothingIsWrittenToTheTemporaryFolder)
{
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    const QByteArray previous = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    // Makes sure that the redirection took effect; otherwise the folder would stay empty whatever
    // the renderer wrote, and the final check would prove nothing.
    ASSERT_EQ(QDir::tempPath(), QDir(temporary.path()).canonicalPath());
    {
        // The renderers live in an inner scope, so that they are destroyed before the folder is
        // listed and anything left behind by their destructors is counted.
        ZDataSymbolRenderer renderer(SymbolOf(4, 9, 0xFF336699u));
        ZDataSymbolRenderer copy(renderer);
        for (int32_t shape = 0; shape < ZDataSymbol::ShapeCount; ++shape) {
            renderer.Symbol().SetShape(shape);
            renderer.MarkDirty();
            renderer.GetRenderer();
        }
        renderer.GetIcon();
        renderer.GetPixmap(QSize(64, 64));
    }
    EXPECT_TRUE(
        QDir(temporary.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
    // qgetenv returns a null array for an unset variable and an empty one for a variable set to
    // nothing, so isNull restores either state exactly.
    if (previous.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", previous);
}
