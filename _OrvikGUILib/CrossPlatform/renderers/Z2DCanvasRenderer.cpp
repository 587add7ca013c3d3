/*
 * Records drawing calls as a linked list of commands and replays that list through a QPainter at
 * each paint. The drawing calls check their arguments and, while this canvas is selected, hand a
 * new command to Record, which appends it under mCommandsLock and queues a repaint. ReplayCommands
 * holds the same lock and passes this object to each command in order; MovePen, DrawPen and
 * DrawFigure share the pen position in mPenX and mPenY. Executed commands stay in the list for the
 * next paint until a clear or StartPlaybackAt frees them.
 */
#include "_OrvikGUILib/CrossPlatform/renderers/Z2DCanvasRenderer.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataValue.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ClearCanvasCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/Draw5x5SpriteCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DrawEllipseCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DrawRectCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DrawSizedSpriteCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/DrawToCanvasCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/MoveToCanvasCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/SetBrushColorCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/SetBrushStyleCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/SetPenColorCommand.h"
#include "_OrvikGUILib/CrossPlatform/renderers/SetPenWidthCommand.h"

#include <QLoggingCategory>
#include <QMetaObject>
#include <QObject>
#include <QPainter>
#include <QPixmap>

#include <cmath>

Q_LOGGING_CATEGORY(canvasRendererLog, "velmarin.renderers.canvas")

namespace {

bool FinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool FiniteFigure(const QSizeF& size, double angle)
{
    return std::isfinite(size.width()) && std::isfinite(size.height()) && std::isfinite(angle);
}

// Beyond this the raster engine's fixed-point coordinates overflow; nothing so far out is visible.
constexpr double FarthestDrawablePixel = 1.0e6;

} // namespace

Z2DCanvasRenderer::Z2DCanvasRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
    ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
    bool scrollOnStart, bool show)
    : ZTwoDimensionDataRender(
        dataArea, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart, show)
    , mRepaintReceiver(std::make_unique<QObject>())
{
    // mPenX and mPenY already hold the stored form, with y negated, so they are mapped here
    // without another sign change.
    QPointF pixel;
    if (ValuePixel(mPenX, mPenY, pixel))
        PlacePen(pixel);
}

Z2DCanvasRenderer::~Z2DCanvasRenderer()
{
    // Runs before the lock is taken, so a handler that calls GetCommandCount does not deadlock.
    if (mGoneHandler)
        mGoneHandler(this);
    std::lock_guard<std::mutex> lock(mCommandsLock);
    // Reset under the lock because PostRepaint reads it from Record. Destroying the receiver also
    // discards a repaint still queued on it, whose lambda holds this pointer.
    mRepaintReceiver.reset();
    FreeCommandsBefore(nullptr);
}

// Canvas 0 starts out selected; another id ignores drawing calls until SelectCanvas names it.
void Z2DCanvasRenderer::SetCanvasId(int id)
{
    mCanvasId = id;
    mIsSelected = id == 0;
}

int Z2DCanvasRenderer::GetCommandCount() const
{
    std::lock_guard<std::mutex> lock(mCommandsLock);
    return mCommandCount;
}

// Takes ownership of the command: it is either linked into the list or deleted here. A clear
// empties the list before it is appended, so it passes even when the list is full and afterwards
// counts as the one command held.
void Z2DCanvasRenderer::Record(BaseCanvasCommand* command)
{
    std::lock_guard<std::mutex> lock(mCommandsLock);
    if (command->IsClear()) {
        // Nothing before a clear is ever shown again.
        FreeCommandsBefore(nullptr);
        mDroppingCalls = false;
    } else if (mCommandCount >= MaximumCommandCount) {
        if (!mDroppingCalls)
            qCWarning(canvasRendererLog) << "canvas" << mCanvasId << "holds" << MaximumCommandCount
                                         << "commands; further drawing calls are dropped until a clear";
        // Keeps the warning to one per overflow; the next clear arms it again.
        mDroppingCalls = true;
        delete command;
        return;
    }
    if (!mFirstCommand) {
        mFirstCommand = command;
        mPlaybackStart = command;
    } else {
        mLastCommand->SetNext(command);
    }
    mLastCommand = command;
    ++mCommandCount;
    PostRepaint();
}

// Frees from the head up to, but not including, the given command. Null, or a command that is not
// in the list, frees everything. The caller must hold mCommandsLock.
void Z2DCanvasRenderer::FreeCommandsBefore(BaseCanvasCommand* command)
{
    while (mFirstCommand && mFirstCommand != command) {
        BaseCanvasCommand* next = mFirstCommand->GetNext();
        delete mFirstCommand;
        mFirstCommand = next;
        --mCommandCount;
    }
    if (!mFirstCommand) {
        mLastCommand = nullptr;
        mCommandCount = 0;
    }
    mPlaybackStart = mFirstCommand;
}

void Z2DCanvasRenderer::PostRepaint()
{
    // However many calls arrive before the main thread gets to it, one repaint is queued.
    if (!mRepaintReceiver || mRepaintPosted.exchange(true))
        return;
    ++mPostedRepaints;
    QMetaObject::invokeMethod(
        mRepaintReceiver.get(),
        [this] {
            // Reset before update(), so a command recorded from here on can queue another repaint.
            mRepaintPosted = false;
            update();
        },
        Qt::QueuedConnection);
}

void Z2DCanvasRenderer::ClearCanvas(int canvas)
{
    // A clear is meant for its canvas whichever canvas is selected.
    if (canvas == -1 || canvas == mCanvasId)
        Record(new ClearCanvasCommand);
}

void Z2DCanvasRenderer::SetCanvasShown(int canvas, bool flag)
{
    (void)canvas;
    (void)flag;
}

bool Z2DCanvasRenderer::SelectCanvas(int canvas)
{
    mIsSelected = canvas == mCanvasId;
    return mIsSelected;
}

void Z2DCanvasRenderer::MoveTo(const QPointF& point)
{
    if (mIsSelected && FinitePoint(point))
        Record(new MoveToCanvasCommand(point));
}

void Z2DCanvasRenderer::DrawTo(const QPointF& point)
{
    if (mIsSelected && FinitePoint(point))
        Record(new DrawToCanvasCommand(point));
}

void Z2DCanvasRenderer::SetPenColor(int color)
{
    if (mIsSelected)
        Record(new SetPenColorCommand(static_cast<unsigned int>(color)));
}

void Z2DCanvasRenderer::SetPenWidth(double width)
{
    // NaN fails the comparison too.
    if (mIsSelected && width >= 0 && std::isfinite(width))
        Record(new SetPenWidthCommand(std::min(width, MaximumPenWidth)));
}

void Z2DCanvasRenderer::DrawRect(const QSizeF& size, double angle)
{
    if (mIsSelected && FiniteFigure(size, angle))
        Record(new DrawRectCommand(size, angle));
}

void Z2DCanvasRenderer::DrawEllipse(const QSizeF& size, double angle)
{
    if (mIsSelected && FiniteFigure(size, angle))
        Record(new DrawEllipseCommand(size, angle));
}

void Z2DCanvasRenderer::SetBrushColor(int color)
{
    if (mIsSelected)
        Record(new SetBrushColorCommand(static_cast<unsigned int>(color)));
}

void Z2DCanvasRenderer::SetBrushStyle(int style)
{
    // A style outside 0 to 3 is dropped and the earlier one stays in force.
    if (mIsSelected && style >= 0 && style <= 3)
        Record(new SetBrushStyleCommand(style));
}

void Z2DCanvasRenderer::Draw5x5Sprite(QVector<int> cells)
{
    // The sprite is 5 by 5, so a list of any other length is dropped whole.
    if (mIsSelected && cells.size() == 25)
        Record(new Draw5x5SpriteCommand(cells));
}

void Z2DCanvasRenderer::DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle)
{
    if (mIsSelected && sprite && FiniteFigure(size, angle))
        Record(new DrawSizedSpriteCommand(sprite, size, angle));
}

bool Z2DCanvasRenderer::ValuePixel(double x, double y, QPointF& pixel) const
{
    return MapToPixels(ZDataValue::MakeSet(x), ZDataValue::MakeSet(y), pixel);
}

// The stored y is the negated argument: MovePen(10, 20) leaves the pen at value (10, -20). The
// position is stored even if it cannot be mapped to a pixel, so later figures still start from it.
void Z2DCanvasRenderer::MovePen(double x, double y)
{
    QPointF pixel;
    if (ValuePixel(x, -y, pixel))
        PlacePen(pixel);
    mPenX = x;
    mPenY = -y;
}

// Adds the point to the running line and queues the resulting segments instead of painting them. A
// segment with one end out of range is dropped whole, not clipped, but the pen still moves.
void Z2DCanvasRenderer::DrawPen(double x, double y)
{
    AddValuePoint(-1, ZDataValue::MakeSet(x), ZDataValue::MakeSet(-y));
    const QVector<QLineF> segments = TakeLineSegments();
    for (const QLineF& segment : segments) {
        if (PixelDrawable(segment.p1()) && PixelDrawable(segment.p2()))
            mPendingSegments.append(segment);
    }
    mPenX = x;
    mPenY = -y;
}

// Draws with the painter's current pen, so it has to run before a command changes that pen.
void Z2DCanvasRenderer::FlushSegments(QPainter& painter)
{
    if (mPendingSegments.isEmpty())
        return;
    painter.drawLines(mPendingSegments);
    mPendingSegments.clear();
}

bool Z2DCanvasRenderer::PixelDrawable(const QPointF& pixel) const
{
    return FinitePoint(pixel) && std::abs(pixel.x()) <= FarthestDrawablePixel
        && std::abs(pixel.y()) <= FarthestDrawablePixel;
}

// The figure is centred on the pen, with its size in axis values. With the pen at (10, -20) and a
// size of 4 by 2, the corners map from (8, -19) and (12, -21). If either corner cannot be mapped
// or drawn, nothing is painted.
void Z2DCanvasRenderer::DrawFigure(
    QPainter& painter, Figure figure, const QSizeF& size, double angle, const QPixmap* picture)
{
    if (figure == PictureFigure && !picture)
        return;
    QPointF a;
    QPointF b;
    if (!ValuePixel(mPenX - size.width() / 2, mPenY + size.height() / 2, a)
        || !ValuePixel(mPenX + size.width() / 2, mPenY - size.height() / 2, b) || !PixelDrawable(a)
        || !PixelDrawable(b))
        return;
    auto draw = [&](const QRectF& rect) {
        switch (figure) {
        case RectangleFigure:
            painter.drawRect(rect);
            break;
        case EllipseFigure:
            painter.drawEllipse(rect);
            break;
        case PictureFigure:
            painter.drawPixmap(rect, *picture, QRectF(picture->rect()));
            break;
        }
    };
    if (angle == 0.0) {
        draw(QRectF(a, b));
        return;
    }
    // A turned figure is drawn on whole pixels around the middle of its corners.
    painter.save();
    painter.translate((a + b) / 2);
    // QPainter turns clockwise for positive angles, so the negation makes a positive angle turn
    // counterclockwise.
    painter.rotate(-angle);
    // The casts cut off fractions: corners (10, 10) and (17.9, 14) give dx 7 and dy 4, hence a
    // rectangle at (-3, -2) sized 7 by 4.
    const int dx = int(b.x() - a.x());
    const int dy = int(b.y() - a.y());
    draw(QRectF(QRect(-dx / 2, -dy / 2, dx, dy)));
    painter.restore();
}

// The command must not come after the one being executed, because ReplayCommands still reads that
// one's successor.
void Z2DCanvasRenderer::StartPlaybackAt(BaseCanvasCommand* command)
{
    // Only a replay moves it, and the replay holds the lock.
    FreeCommandsBefore(command);
}

void Z2DCanvasRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    (void)option;
    (void)widget;
    if (!mShowRenderer || !painter)
        return;
    painter->save();
    painter->setClipRect(boundingRect(), Qt::IntersectClip);
    // Each replay starts again at the head of the list, so colours left by the previous replay
    // must not carry over into its first commands.
    mPenColor = Qt::black;
    mBrushColor = Qt::black;
    painter->setBrush(QBrush(Qt::black, Qt::BrushStyle(mBrushStyle)));
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    ReplayCommands(*painter);
    painter->restore();
    // One paint replays every command it holds, so the redraw cycle a data renderer runs until its
    // rows are all drawn has nothing left to do; left running it repaints the idle canvas forever.
    if (IsRedrawTimerRunning())
        StopRedraw();
}

void Z2DCanvasRenderer::ReplayCommands(QPainter& painter)
{
    // Held for the whole replay, so Record waits on other threads. A command must not call Record
    // or GetCommandCount from Execute: the mutex is not recursive.
    std::lock_guard<std::mutex> lock(mCommandsLock);
    BaseCanvasCommand* command = mPlaybackStart;
    while (command && command->IsClear())
        command = command->GetNext();
    for (; command; command = command->GetNext()) {
        // Consecutive lines collect into one drawLines call. A command that does not keep the
        // painter as it is forces them out first, so they get the pen they were drawn with and
        // stay beneath later figures.
        if (!command->KeepsPainter())
            FlushSegments(painter);
        command->Execute(*this, painter);
    }
    // Draws the lines left over when the list ends without a flushing command.
    FlushSegments(painter);
}
