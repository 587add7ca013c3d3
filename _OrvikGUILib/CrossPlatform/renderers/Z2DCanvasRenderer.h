#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListener.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QColor>
#include <QLineF>
#include <QVector>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class BaseCanvasCommand;
class QObject;
class QPainter;

// A plot area turned into a drawing canvas for user programs. Every call meant for this canvas is kept
// as a command, and each paint replays the commands from the last clear on, in the plot's value
// coordinates; a canvas point (x, y) lies at the plot point (x, -y). Calls may arrive on the program's
// own thread and only record (under mCommandsLock) and post one repaint to the main thread; paints
// replay on the main thread under the same lock and never ask for another paint themselves.
class Z2DCanvasRenderer : public ZTwoDimensionDataRender, public ICanvasListener
{
public:
    enum Figure { RectangleFigure, EllipseFigure, PictureFigure };
    // Recording stops at this many commands until the next clear.
    static constexpr int MaximumCommandCount = 100000;
    static constexpr double MaximumPenWidth = 100.0;

    Z2DCanvasRenderer(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ICurveFitDisplayItemOwner* curveFitOwner, ZLinearAxis* xAxis,
        ZLinearAxis* yAxis, ZPlotArea* plotArea, ZTwoDimensionDataRenderAggregator* aggregator,
        bool scrollOnStart, bool show);
    ~Z2DCanvasRenderer() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // Canvas 0 starts selected.
    void SetCanvasId(int id);
    int GetCanvasId() const { return mCanvasId; }
    bool IsSelected() const { return mIsSelected; }
    int GetCommandCount() const;
    // Repaints that recording has posted to the main thread since construction.
    int GetPostedRepaintCount() const { return mPostedRepaints; }
    // Called first thing in the destructor, so that whoever lists the canvas forgets it.
    void SetGoneHandler(std::function<void(Z2DCanvasRenderer*)> handler)
    {
        mGoneHandler = std::move(handler);
    }

    // ICanvasListener
    void ClearCanvas(int canvas) override;
    void SetCanvasShown(int canvas, bool flag) override;
    bool SelectCanvas(int canvas) override;
    void MoveTo(const QPointF& point) override;
    void DrawTo(const QPointF& point) override;
    void SetPenColor(int color) override;
    void SetPenWidth(double width) override;
    void DrawRect(const QSizeF& size, double angle) override;
    void DrawEllipse(const QSizeF& size, double angle) override;
    void SetBrushColor(int color) override;
    void SetBrushStyle(int style) override;
    void Draw5x5Sprite(QVector<int> cells) override;
    void DrawSizedSprite(QPixmap* sprite, const QSizeF& size, double angle) override;

    // What the commands work with while a paint replays them.
    double GetPenX() const { return mPenX; }
    double GetPenY() const { return mPenY; }
    QColor GetCurrentPenColor() const { return mPenColor; }
    QColor GetCurrentBrushColor() const { return mBrushColor; }
    int GetCurrentBrushStyle() const { return mBrushStyle; }
    void StorePenColor(const QColor& color) { mPenColor = color; }
    void StoreBrushColor(const QColor& color) { mBrushColor = color; }
    void StoreBrushStyle(int style) { mBrushStyle = style; }
    // False when the axes cannot map the value point yet.
    bool ValuePixel(double x, double y, QPointF& pixel) const;
    // Canvas coordinates: the pen moves without drawing, or draws its way there.
    // Drawing collects segments; they go out in one call before the painter changes and at the end.
    void MovePen(double x, double y);
    void DrawPen(double x, double y);
    void FlushSegments(QPainter& painter);
    // Finite and near enough to draw.
    bool PixelDrawable(const QPointF& pixel) const;
    // A figure of the size centred on the pen, turned by the angle in degrees.
    void DrawFigure(
        QPainter& painter, Figure figure, const QSizeF& size, double angle, const QPixmap* picture);
    // Paints replay from this command on.
    void StartPlaybackAt(BaseCanvasCommand* command);

private:
    void Record(BaseCanvasCommand* command);
    // Deletes the commands from the head up to (not including) the command; the lock is held.
    void FreeCommandsBefore(BaseCanvasCommand* command);
    void PostRepaint();
    void ReplayCommands(QPainter& painter);

    std::function<void(Z2DCanvasRenderer*)> mGoneHandler;
    std::atomic<int> mCanvasId { 0 };
    std::atomic<bool> mIsSelected { true };
    double mPenX = 50.0;
    double mPenY = -50.0;
    QColor mPenColor;
    QColor mBrushColor;
    int mBrushStyle = 0;
    // Appending on the program's thread and replaying on the main thread both hold it. A standard mutex,
    // whose ordering the thread checker sees, unlike one locked inside the uninstrumented Qt libraries.
    mutable std::mutex mCommandsLock;
    BaseCanvasCommand* mFirstCommand = nullptr;
    BaseCanvasCommand* mLastCommand = nullptr;
    BaseCanvasCommand* mPlaybackStart = nullptr;
    int mCommandCount = 0;
    bool mDroppingCalls = false;
    QVector<QLineF> mPendingSegments;
    // Lives on the main thread and receives the posted repaints; destroyed under the lock, which drops
    // a repaint still queued.
    std::unique_ptr<QObject> mRepaintReceiver;
    std::atomic<bool> mRepaintPosted { false };
    std::atomic<int> mPostedRepaints { 0 };
};
