/*
 * Checks a canvas that records drawing calls as commands and replays them whenever it is painted.
 * Tests make canvases through the fixture, issue calls, and then look either at the command count,
 * which tells whether a call was accepted, or at what a recording paint device received. Painting
 * does not use up the commands, and pen position and fill pattern carry over from one paint to the
 * next, so the order of calls and paints matters in several tests. Expected device positions come
 * from the fixture's Pixel mapping of canvas coordinates.
 */
#include "tests/support/LogCapture.h"
#include "tests/support/renderers/CanvasRendererFixture.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

namespace {

using CanvasRendererTest = CanvasRendererFixture;

// Every step is sent to all three canvases, and each decides by its own number and the current
// selection whether to record it. The counts are running totals over the steps, so the order of
// the table matters.
TEST_F(CanvasRendererTest, CallsReachOnlyTheSelectedCanvasWhileClearsNameTheirCanvas)
{
    Z2DCanvasRenderer* canvases[] = { MakeCanvas(0), MakeCanvas(1), MakeCanvas(2) };
    EXPECT_TRUE(canvases[0]->IsSelected());
    EXPECT_FALSE(canvases[1]->IsSelected());

    // A clear frees what came before it and is itself the one command left.
    struct Step
    {
        const char* name;
        std::function<void(Z2DCanvasRenderer*)> call;
        // The expected number of commands on each canvas after the step, not the number the step
        // adds.
        int counts[3];
    };
    const Step steps[] = {
        { "draw on the first canvas", [](Z2DCanvasRenderer* c) { c->DrawTo(QPointF(1, 1)); }, { 1, 0, 0 } },
        { "select the second", [](Z2DCanvasRenderer* c) { c->SelectCanvas(1); }, { 1, 0, 0 } },
        { "draw twice on the second",
            [](Z2DCanvasRenderer* c) {
                c->MoveTo(QPointF(1, 1));
                c->DrawTo(QPointF(2, 2));
            },
            { 1, 2, 0 } },
        { "clear every canvas", [](Z2DCanvasRenderer* c) { c->ClearCanvas(-1); }, { 1, 1, 1 } },
        { "draw on the second again", [](Z2DCanvasRenderer* c) { c->DrawTo(QPointF(3, 3)); }, { 1, 2, 1 } },
        { "select the third", [](Z2DCanvasRenderer* c) { c->SelectCanvas(2); }, { 1, 2, 1 } },
        { "draw on the third", [](Z2DCanvasRenderer* c) { c->MoveTo(QPointF(1, 1)); }, { 1, 2, 2 } },
        { "clear the second only", [](Z2DCanvasRenderer* c) { c->ClearCanvas(1); }, { 1, 1, 2 } },
        { "clear a canvas nobody shows", [](Z2DCanvasRenderer* c) { c->ClearCanvas(7); }, { 1, 1, 2 } },
        { "showing a canvas records nothing", [](Z2DCanvasRenderer* c) { c->SetCanvasShown(2, true); },
            { 1, 1, 2 } },
    };
    // For example, the second canvas holds 2 commands before the clear with -1, which stands for
    // every canvas; the clear drops both and stays as 1, and the next draw makes it 2 again.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        for (Z2DCanvasRenderer* canvas : canvases)
            step.call(canvas);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(canvases[i]->GetCommandCount(), step.counts[i]) << "canvas " << i;
    }
    // The answer to a selection says whether this canvas took it.
    EXPECT_TRUE(canvases[1]->SelectCanvas(1));
    EXPECT_FALSE(canvases[0]->SelectCanvas(1));
}

// Pins the limits from both sides: a pen width may be 0 but not negative, brush styles run from 0
// to 3, a sprite has exactly 25 cells, and a picture must not be null.
TEST_F(CanvasRendererTest, CallsOutsideTheirRangeAreIgnored)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->SetPenWidth(-1);
    canvas->SetBrushStyle(4);
    canvas->SetBrushStyle(-1);
    canvas->Draw5x5Sprite(QVector<int>(24, 255));
    canvas->Draw5x5Sprite(QVector<int>(26, 255));
    canvas->DrawSizedSprite(nullptr, QSizeF(2, 2), 0);
    // Refusal leaves no trace in the list, so the count stays at 0 after all six calls.
    EXPECT_EQ(canvas->GetCommandCount(), 0);
    canvas->SetPenWidth(0);
    canvas->SetBrushStyle(3);
    canvas->Draw5x5Sprite(QVector<int>(25, 0));
    // The sprite counts as a command although its cells are all 0 and paint nothing.
    EXPECT_EQ(canvas->GetCommandCount(), 3);
}

TEST_F(CanvasRendererTest, LinesRunInCanvasCoordinatesWithYDownwards)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    // Colours are packed as alpha, red, green, blue from the highest byte down, so this is opaque
    // green. The cast is needed because the literal does not fit a signed int.
    canvas->SetPenColor(int(0xff00ff00));
    canvas->MoveTo(QPointF(1, 2));
    canvas->DrawTo(QPointF(30, 40));
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(lines.size(), 1);
    ASSERT_EQ(lines.first().mPoints.size(), 2);
    EXPECT_EQ(lines.first().mPoints[0], Pixel(1, 2));
    EXPECT_EQ(lines.first().mPoints[1], Pixel(30, 40));
    EXPECT_EQ(lines.first().mPen.color(), QColor(0, 255, 0));
    // The pen position is read after the paint, which is what moves it. X comes back as given, but
    // y comes back with its sign turned: drawing to 40 gives -40.
    EXPECT_DOUBLE_EQ(canvas->GetPenX(), 30);
    EXPECT_DOUBLE_EQ(canvas->GetPenY(), -40);
}

TEST_F(CanvasRendererTest, AClearEndsWhatLaterPaintsReplay)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(10, 10));
    canvas->DrawTo(QPointF(50, 10));
    canvas->ClearCanvas(0);
    canvas->DrawTo(QPointF(50, 80));
    RecordingPaintDevice device(400, 300);
    // What came before the clear is gone: the line runs from where the last paint left the pen (the
    // starting point here), not from the freed move.
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> first = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(first.size(), 1);
    // The clear does not move the pen, so the line starts at (50, 50), where the pen of a new
    // canvas stands.
    EXPECT_EQ(first[0].mPoints, QVector<QPointF>({ Pixel(50, 50), Pixel(50, 80) }));
    // The list holds the clear and the one draw, and the paint has removed neither.
    EXPECT_EQ(canvas->GetCommandCount(), 2);
    canvas->MoveTo(QPointF(60, 80));
    canvas->DrawTo(QPointF(60, 120));
    Paint(canvas, device);
    // Drawing again to (50, 80), where the last replay left the pen, draws nothing.
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    // The one line call belongs to the second paint alone; the first paint's line from (50, 50) is
    // not repeated, since the pen no longer starts there.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].mPoints, QVector<QPointF>({ Pixel(60, 80), Pixel(60, 120) }));
}

TEST_F(CanvasRendererTest, FiguresKeepFractionalCornersUnlessTurned)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(100, 100));
    // Figures are centred on the pen, so a width of 10.5 reaches 5.25 to each side of x = 100.
    canvas->DrawRect(QSizeF(10.5, 5.25), 0);
    // Any angle other than 0 takes the other path, in which the figure is drawn around the origin
    // of a moved and turned painter.
    canvas->DrawEllipse(QSizeF(10.5, 5.25), 0.5);
    QPixmap picture(4, 4);
    canvas->DrawSizedSprite(&picture, QSizeF(20, 10), 0);
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);

    const QVector<RecordingPaintDevice::Call> rects = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(rects.size(), 1);
    EXPECT_EQ(rects.first().mRect, QRectF(Pixel(100 - 5.25, 100 - 2.625), Pixel(100 + 5.25, 100 + 2.625)));
    // Turned, the size is cut to whole pixels around the middle.
    const QVector<RecordingPaintDevice::Call> ellipses = device.CallsOf(RecordingPaintDevice::Ellipse);
    ASSERT_EQ(ellipses.size(), 1);
    // Converting to int drops the fraction: 10.5 pixels become 10.
    const int dx = int(Pixel(105.25, 0).x() - Pixel(94.75, 0).x());
    const int dy = int(Pixel(0, 102.625).y() - Pixel(0, 97.375).y());
    EXPECT_EQ(dx, 10);
    // The halves are integer divisions, which cut toward zero. A height of 5 gives a top of -5 / 2
    // = -2, not -2.5, so the figure sits half a pixel off its middle.
    EXPECT_EQ(ellipses.first().mRect, QRectF(-dx / 2, -dy / 2, dx, dy));
    const QVector<RecordingPaintDevice::Call> images = device.CallsOf(RecordingPaintDevice::Image);
    ASSERT_EQ(images.size(), 1);
    // The size 20 x 10 around (100, 100) gives corners at (90, 95) and (110, 105).
    EXPECT_EQ(images.first().mRect, QRectF(Pixel(90, 95), Pixel(110, 105)));
}

TEST_F(CanvasRendererTest, SpriteCellsAreOpacitiesOfThePenColour)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->SetPenColor(int(0xffff0000));
    canvas->MoveTo(QPointF(100, 100));
    // A sprite of zeros must add no points; the two found below come from the second sprite alone.
    canvas->Draw5x5Sprite(QVector<int>(25, 0));
    QVector<int> cells(25, 0);
    // The grid is centred on the pen, so the first cell lies 2 units left and above it, at (98,
    // 98), and the last one 2 units right and below, at (102, 102).
    cells[0] = 255;
    cells[24] = 100;
    canvas->Draw5x5Sprite(cells);
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);

    // Points come to the device as one-pixel squares filled with the pen's colour.
    const QVector<RecordingPaintDevice::Call> points = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points[0].mRect.center(), Pixel(98, 98));
    EXPECT_EQ(points[0].mBrush.color(), QColor(255, 0, 0, 255));
    EXPECT_EQ(points[1].mRect.center(), Pixel(102, 102));
    // The cell value becomes the alpha of the point, while red, green and blue stay those of the
    // pen.
    EXPECT_EQ(points[1].mBrush.color(), QColor(255, 0, 0, 100));
}

TEST_F(CanvasRendererTest, BrushStylesFillFiguresAndPaintsStartBlack)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(100, 100));
    // Drawn before any brush call, this figure shows the state a paint starts with. It also shifts
    // the others by one, hence code + 1 below.
    canvas->DrawRect(QSizeF(4, 4), 0);
    canvas->SetBrushColor(int(0xff0000ff));
    // The position in this array is the style code a program passes in.
    const Qt::BrushStyle styles[] = { Qt::NoBrush, Qt::SolidPattern, Qt::CrossPattern, Qt::DiagCrossPattern };
    for (int code = 0; code < 4; ++code) {
        canvas->SetBrushStyle(code);
        canvas->DrawRect(QSizeF(4, 4), 0);
    }
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> rects = device.CallsOf(RecordingPaintDevice::Rects);
    ASSERT_EQ(rects.size(), 5);
    EXPECT_EQ(rects[0].mPen.color(), QColor(Qt::black));
    EXPECT_EQ(rects[0].mPen.width(), 1);
    for (int code = 0; code < 4; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(rects[code + 1].mBrush.style(), styles[code]);
        // With code 0 there is no fill, so its colour has no meaning and is not compared.
        if (code > 0)
            EXPECT_EQ(rects[code + 1].mBrush.color(), QColor(0, 0, 255));
    }
    // The next paint starts black again but keeps the fill pattern.
    Paint(canvas, device);
    // The previous paint ended with a blue brush, so black here shows that colours are set afresh
    // for each paint.
    EXPECT_EQ(device.CallsOf(RecordingPaintDevice::Rects).first().mBrush.color(), QColor(Qt::black));
    EXPECT_EQ(canvas->GetCurrentBrushStyle(), int(Qt::DiagCrossPattern));
}

// What a user program may hand over: every call is recorded or refused as the table says, and a
// paint of all of them stays inside the plot and does not crash.
TEST_F(CanvasRendererTest, UnsoundCallsFromAProgramAreRefusedAndNothingLeavesThePlot)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        const char* name;
        std::function<void(Z2DCanvasRenderer*)> call;
        bool recorded;
    };
    // The picture is static so that the lambdas without a capture can name it too; as a plain
    // local it would not compile in those rows.
    static QPixmap picture(4, 4);
    picture.fill(Qt::blue);
    // The rule behind the table: a value that is not finite is refused, while a finite one is
    // recorded however large it is. Negative figure sizes pass, a negative pen width does not. For
    // sprites the number of cells is checked but not their values, so -7000 is accepted.
    const Case cases[] = {
        { "move to NaN", [&](Z2DCanvasRenderer* c) { c->MoveTo(QPointF(nan, 5)); }, false },
        { "draw to infinity", [&](Z2DCanvasRenderer* c) { c->DrawTo(QPointF(5, -inf)); }, false },
        { "draw to 1e308", [](Z2DCanvasRenderer* c) { c->DrawTo(QPointF(1e308, 1e308)); }, true },
        { "draw back from far away", [](Z2DCanvasRenderer* c) { c->DrawTo(QPointF(100, 100)); }, true },
        { "pen width infinity", [&](Z2DCanvasRenderer* c) { c->SetPenWidth(inf); }, false },
        { "pen width NaN", [&](Z2DCanvasRenderer* c) { c->SetPenWidth(nan); }, false },
        { "pen width negative", [](Z2DCanvasRenderer* c) { c->SetPenWidth(-3); }, false },
        { "pen width huge (clamped)", [](Z2DCanvasRenderer* c) { c->SetPenWidth(1e9); }, true },
        { "rectangle of NaN width", [&](Z2DCanvasRenderer* c) { c->DrawRect(QSizeF(nan, 2), 0); }, false },
        { "rectangle at an infinite angle", [&](Z2DCanvasRenderer* c) { c->DrawRect(QSizeF(2, 2), inf); },
            false },
        { "rectangle of negative size", [](Z2DCanvasRenderer* c) { c->DrawRect(QSizeF(-20, -10), 0); },
            true },
        { "ellipse of 1e308", [](Z2DCanvasRenderer* c) { c->DrawEllipse(QSizeF(1e308, 1e308), 10); }, true },
        { "ellipse at a NaN angle", [&](Z2DCanvasRenderer* c) { c->DrawEllipse(QSizeF(2, 2), nan); }, false },
        { "picture of infinite size",
            [&](Z2DCanvasRenderer* c) { c->DrawSizedSprite(&picture, QSizeF(inf, 2), 0); }, false },
        { "picture of huge size",
            [](Z2DCanvasRenderer* c) { c->DrawSizedSprite(&picture, QSizeF(1e308, 5), 0); }, true },
        { "brush style 4", [](Z2DCanvasRenderer* c) { c->SetBrushStyle(4); }, false },
        { "brush style -1", [](Z2DCanvasRenderer* c) { c->SetBrushStyle(-1); }, false },
        { "brush style 1", [](Z2DCanvasRenderer* c) { c->SetBrushStyle(1); }, true },
        { "sprite of 24 cells", [](Z2DCanvasRenderer* c) { c->Draw5x5Sprite(QVector<int>(24, 255)); },
            false },
        { "sprite of 26 cells", [](Z2DCanvasRenderer* c) { c->Draw5x5Sprite(QVector<int>(26, 255)); },
            false },
        { "sprite of odd values", [](Z2DCanvasRenderer* c) { c->Draw5x5Sprite(QVector<int>(25, -7000)); },
            true },
        { "no picture", [](Z2DCanvasRenderer* c) { c->DrawSizedSprite(nullptr, QSizeF(2, 2), 0); }, false },
        { "move far away", [](Z2DCanvasRenderer* c) { c->MoveTo(QPointF(-1e300, 1e300)); }, true },
        { "sprite far away", [](Z2DCanvasRenderer* c) { c->Draw5x5Sprite(QVector<int>(25, 255)); }, true },
    };
    // One canvas takes all the rows, so the paint below replays the accepted calls in this order.
    // The draw to 1e308 and the one back from it therefore form real, extremely long segments.
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    // Neither red nor the blue of the picture can be mistaken for the white background when pixels
    // are counted.
    canvas->SetPenColor(int(0xffff0000));
    canvas->SetBrushColor(int(0xffff0000));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is compared before and after each call, because the list keeps growing from
        // row to row.
        const int before = canvas->GetCommandCount();
        c.call(canvas);
        EXPECT_EQ(canvas->GetCommandCount() - before, c.recorded ? 1 : 0);
    }

    // The plot lies 50 pixels inside a larger picture whose margin must stay white.
    QImage image(500, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        // Moving the painter leaves room on all four sides: the 400 x 300 plot covers x from 50 to
        // 449 and y from 50 to 349. Without a margin, marks beyond the plot would fall off the
        // image unseen.
        painter.translate(50, 50);
        canvas->paint(&painter, nullptr, nullptr);
    }
    int outside = 0;
    int inside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool inPlot = x >= 50 && x < 450 && y >= 50 && y < 350;
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++(inPlot ? inside : outside);
        }
    }
    // The limit has to come from the canvas itself, as the painter is given no clip here.
    EXPECT_EQ(outside, 0);
    // The negative rectangle and the clamped wide pen still draw inside.
    EXPECT_GT(inside, 0);
}

TEST_F(CanvasRendererTest, ThePenWidthIsClampedAndColoursArePackedWithinRange)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(10, 10));
    canvas->SetPenWidth(250);
    canvas->DrawTo(QPointF(20, 10));
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(lines.size(), 1);
    // The call is recorded with 250, and the pen that reaches the device is 100 wide.
    EXPECT_EQ(lines[0].mPen.width(), 100);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double red, green, blue, alpha;
        unsigned int packed;
    };
    // Each channel is held to 0 .. 255 by itself, and NaN counts as 0. In the second row 300
    // becomes ff, -5 becomes 00 and 1e308 becomes ff, which with full alpha packs to ffff00ff.
    const Case cases[] = {
        { 255, 128, 0, 255, 0xffff8000u },
        { 300, -5, 1e308, 255, 0xffff00ffu },
        { nan, 10, 20, 255, 0xff000a14u },
        { 1, 2, 3, -1, 0x00010203u },
        { 1, 2, 3, 999, 0xff010203u },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.packed);
        EXPECT_EQ(
            static_cast<unsigned int>(ICanvasListener::PackColor(c.red, c.green, c.blue, c.alpha)), c.packed);
    }
}

TEST_F(CanvasRendererTest, ClearsFreeWhatCameBeforeAndTheListIsCapped)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    // A round leaves the clear and 9999 draws, 10000 commands in all. If clears did not free what
    // came before them, ten rounds would leave ten times as many.
    for (int round = 0; round < 10; ++round) {
        canvas->ClearCanvas(0);
        for (int i = 1; i < 10000; ++i)
            canvas->DrawTo(QPointF(i % 400, round));
    }
    EXPECT_LE(canvas->GetCommandCount(), 10000);

    LogCapture log;
    // The list is not empty at this point, so at least 5000 of these calls find it full.
    for (int i = 0; i < Z2DCanvasRenderer::MaximumCommandCount + 5000; ++i)
        canvas->DrawTo(QPointF(i % 400, 1));
    EXPECT_EQ(canvas->GetCommandCount(), Z2DCanvasRenderer::MaximumCommandCount);
    // The message comes once for the whole overflow and not for each dropped call.
    EXPECT_EQ(log.Count(QStringLiteral("further drawing calls are dropped")), 1);
    canvas->MoveTo(QPointF(5, 5));
    // The cap holds for other kinds of call as well, so this move is dropped too.
    EXPECT_EQ(canvas->GetCommandCount(), Z2DCanvasRenderer::MaximumCommandCount);

    // A clear starts recording again, and a later overflow is reported again.
    canvas->ClearCanvas(-1);
    canvas->MoveTo(QPointF(5, 5));
    // The clear itself and the move.
    EXPECT_EQ(canvas->GetCommandCount(), 2);
    // With two commands already in the list, this many draws go over the cap by two.
    for (int i = 0; i < Z2DCanvasRenderer::MaximumCommandCount; ++i)
        canvas->DrawTo(QPointF(i % 400, 1));
    // The capture has been running since before the first overflow, so 2 means one message for
    // each.
    EXPECT_EQ(log.Count(QStringLiteral("further drawing calls are dropped")), 2);
}

// Segments are gathered and sent to the device in one call for as long as the pen stays the same.
// A move starts a new run but does not break the batch; a change of colour does.
TEST_F(CanvasRendererTest, SegmentsGoOutTogetherUntilThePenChanges)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(10, 10));
    for (int i = 1; i <= 5; ++i)
        canvas->DrawTo(QPointF(10 + 10 * i, 10));
    canvas->MoveTo(QPointF(10, 50));
    canvas->DrawTo(QPointF(60, 50));
    canvas->SetPenColor(int(0xff0000ff));
    canvas->DrawTo(QPointF(60, 90));
    RecordingPaintDevice device(400, 300);
    Paint(canvas, device);
    const QVector<RecordingPaintDevice::Call> lines = device.CallsOf(RecordingPaintDevice::Lines);
    ASSERT_EQ(lines.size(), 2);
    // Six segments of two points in one call, in black; then the blue one.
    EXPECT_EQ(lines[0].mPoints.size(), 12);
    EXPECT_EQ(lines[0].mPen.color(), QColor(Qt::black));
    EXPECT_EQ(lines[0].mPoints.last(), Pixel(60, 50));
    // The blue segment starts where the black batch ended, since changing the colour leaves the
    // pen in place.
    EXPECT_EQ(lines[1].mPoints, QVector<QPointF>({ Pixel(60, 50), Pixel(60, 90) }));
    EXPECT_EQ(lines[1].mPen.color(), QColor(0, 0, 255));
}

// A canvas shows all it holds in one paint: an axis change asks for one repaint, and after it the
// canvas's redraw cycle stops instead of repainting the idle canvas on every tick.
TEST_F(CanvasRendererTest, APaintEndsTheRedrawCycleOfAnIdleCanvas)
{
    Z2DCanvasRenderer* canvas = MakeCanvas(0);
    canvas->MoveTo(QPointF(10, 10));
    canvas->DrawTo(QPointF(40, 40));
    RecordingPaintDevice device(400, 300);
    // The second range differs from the first, so it is a real change, and the second pass shows
    // that the cycle can start again after it has stopped.
    for (int range : { 500, 600 }) {
        SCOPED_TRACE(range);
        ASSERT_TRUE(mXAxis->SetRange(0, range));
        // The range change alone starts the timer; no new drawing call is made in between.
        EXPECT_TRUE(canvas->IsRedrawTimerRunning());
        Paint(canvas, device);
        EXPECT_FALSE(canvas->IsRedrawTimerRunning());
        // Both draws of the list are replayed on each pass, and the recorded line forms a single
        // device call each time.
        EXPECT_EQ(device.CallsOf(RecordingPaintDevice::Lines).size(), 1);
    }
}
} // namespace
