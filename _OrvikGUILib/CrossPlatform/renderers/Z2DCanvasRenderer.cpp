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

#include <QMutexLocker>
#include <QPainter>
#include <QPixmap>
#include <QtDebug>

Z2DCanvasRenderer::Z2DCanvasRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
    ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
    ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
    bool scrollOnStart, bool show)
    : ZTwoDimensionDataRender(
        dataArea, bundle, owner, curveFitOwner, xAxis, yAxis, plotArea, aggregator, scrollOnStart, show)
{
    QPointF pixel;
    if (ValuePixel(mPenX, mPenY, pixel))
        PlacePen(pixel);
}

Z2DCanvasRenderer::~Z2DCanvasRenderer()
{
    if (mGoneHandler)
        mGoneHandler(this);
    QMutexLocker lock(&mCommandsLock);
    BaseCanvasCommand* command = mFirstCommand;
    while (command) {
        BaseCanvasCommand* next = command->GetNext();
        delete command;
        command = next;
    }
    mFirstCommand = mLastCommand = mPlaybackStart = nullptr;
}

void Z2DCanvasRenderer::SetCanvasId(int id)
{
    mCanvasId = id;
    mIsSelected = id == 0;
}

int Z2DCanvasRenderer::GetCommandCount() const
{
    QMutexLocker lock(&mCommandsLock);
    return mCommandCount;
}

void Z2DCanvasRenderer::Record(BaseCanvasCommand* command)
{
    QMutexLocker lock(&mCommandsLock);
    if (!mFirstCommand) {
        mFirstCommand = command;
        mPlaybackStart = command;
    } else {
        mLastCommand->SetNext(command);
    }
    mLastCommand = command;
    ++mCommandCount;
}

void Z2DCanvasRenderer::Clear(int canvas)
{
    // A clear is meant for its canvas whichever canvas is selected.
    if (canvas == -1 || canvas == mCanvasId)
        Record(new ClearCanvasCommand);
}

void Z2DCanvasRenderer::SetCanvasFlag(int canvas, bool flag)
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
    if (mIsSelected)
        Record(new MoveToCanvasCommand(point));
}

void Z2DCanvasRenderer::LineTo(const QPointF& point)
{
    if (mIsSelected)
        Record(new DrawToCanvasCommand(point));
}

void Z2DCanvasRenderer::SetPenColor(int color)
{
    if (mIsSelected)
        Record(new SetPenColorCommand(static_cast<unsigned int>(color)));
}

void Z2DCanvasRenderer::SetPenWidth(double width)
{
    if (mIsSelected && width >= 0)
        Record(new SetPenWidthCommand(width));
}

void Z2DCanvasRenderer::DrawRectangle(const QSizeF& size, double angle)
{
    if (mIsSelected)
        Record(new DrawRectCommand(size, angle));
}

void Z2DCanvasRenderer::DrawEllipse(const QSizeF& size, double angle)
{
    if (mIsSelected)
        Record(new DrawEllipseCommand(size, angle));
}

void Z2DCanvasRenderer::SetBrushColor(int color)
{
    if (mIsSelected)
        Record(new SetBrushColorCommand(static_cast<unsigned int>(color)));
}

void Z2DCanvasRenderer::SetBrushStyle(int style)
{
    if (mIsSelected && style >= 0 && style <= 3)
        Record(new SetBrushStyleCommand(style));
}

void Z2DCanvasRenderer::DrawSprite5x5(QVector<int> cells)
{
    if (mIsSelected && cells.size() == 25)
        Record(new Draw5x5SpriteCommand(cells));
}

void Z2DCanvasRenderer::DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle)
{
    if (mIsSelected && sprite)
        Record(new DrawSizedSpriteCommand(sprite, size, angle));
}

bool Z2DCanvasRenderer::ValuePixel(double x, double y, QPointF& pixel) const
{
    return MapToPixels(ZDataValue::MakeSet(x), ZDataValue::MakeSet(y), pixel);
}

void Z2DCanvasRenderer::MovePen(double x, double y)
{
    QPointF pixel;
    if (ValuePixel(x, -y, pixel))
        PlacePen(pixel);
    mPenX = x;
    mPenY = -y;
}

void Z2DCanvasRenderer::DrawPen(QPainter& painter, double x, double y)
{
    AddValuePoint(-1, ZDataValue::MakeSet(x), ZDataValue::MakeSet(-y));
    const QVector<QLineF> segments = TakeLineSegments();
    if (!segments.isEmpty())
        painter.drawLines(segments);
    mPenX = x;
    mPenY = -y;
}

void Z2DCanvasRenderer::DrawFigure(
    QPainter& painter, Figure figure, const QSizeF& size, double angle, const QPixmap* picture)
{
    if (figure == PictureFigure && !picture)
        return;
    QPointF a;
    QPointF b;
    if (!ValuePixel(mPenX - size.width() / 2, mPenY + size.height() / 2, a)
        || !ValuePixel(mPenX + size.width() / 2, mPenY - size.height() / 2, b))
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
    painter.rotate(-angle);
    const int dx = int(b.x() - a.x());
    const int dy = int(b.y() - a.y());
    draw(QRectF(QRect(-dx / 2, -dy / 2, dx, dy)));
    painter.restore();
}

void Z2DCanvasRenderer::StartPlaybackAt(BaseCanvasCommand* command)
{
    // Only a replay moves it, and the replay holds the lock.
    mPlaybackStart = command;
}

void Z2DCanvasRenderer::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    (void)option;
    (void)widget;
    if (!mShowRenderer || !painter)
        return;
    painter->save();
    mPenColor = Qt::black;
    mBrushColor = Qt::black;
    painter->setBrush(QBrush(Qt::black, Qt::BrushStyle(mBrushStyle)));
    painter->setPen(QPen(QBrush(Qt::black), 1, Qt::SolidLine));
    qDebug() << "Z2DCanvasRenderer::ProcessCanvasCommands";
    ReplayCommands(*painter);
    painter->restore();
}

void Z2DCanvasRenderer::ReplayCommands(QPainter& painter)
{
    QMutexLocker lock(&mCommandsLock);
    BaseCanvasCommand* command = mPlaybackStart;
    while (command && command->IsClear())
        command = command->GetNext();
    for (; command; command = command->GetNext())
        command->Execute(*this, painter);
}
