#pragma once
#include "_OrvikGUILib/CrossPlatform/renderers/ICanvasListener.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QColor>
#include <QMutex>

#include <atomic>
#include <functional>

class BaseCanvasCommand;
class QPainter;

// A plot area turned into a drawing canvas for user programs. Every call meant for this canvas is kept
// as a command, and each paint replays the commands from the last clear on, in the plot's value
// coordinates; a canvas point (x, y) lies at the plot point (x, -y). Calls may arrive on the program's
// own thread; paints run on the main thread.
class Z2DCanvasRenderer : public ZTwoDimensionDataRender, public ICanvasListener
{
public:
    enum Figure { RectangleFigure, EllipseFigure, PictureFigure };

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
    // Called first thing in the destructor, so that whoever lists the canvas forgets it.
    void SetGoneHandler(std::function<void(Z2DCanvasRenderer*)> handler)
    {
        mGoneHandler = std::move(handler);
    }

    // ICanvasListener
    void Clear(int canvas) override;
    void SetCanvasFlag(int canvas, bool flag) override;
    bool SelectCanvas(int canvas) override;
    void MoveTo(const QPointF& point) override;
    void LineTo(const QPointF& point) override;
    void SetPenColor(int color) override;
    void SetPenWidth(double width) override;
    void DrawRectangle(const QSizeF& size, double angle) override;
    void DrawEllipse(const QSizeF& size, double angle) override;
    void SetBrushColor(int color) override;
    void SetBrushStyle(int style) override;
    void DrawSprite5x5(QVector<int> cells) override;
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
    void MovePen(double x, double y);
    void DrawPen(QPainter& painter, double x, double y);
    // A figure of the size centred on the pen, turned by the angle in degrees.
    void DrawFigure(
        QPainter& painter, Figure figure, const QSizeF& size, double angle, const QPixmap* picture);
    // Paints replay from this command on.
    void StartPlaybackAt(BaseCanvasCommand* command);

private:
    void Record(BaseCanvasCommand* command);
    void ReplayCommands(QPainter& painter);

    std::function<void(Z2DCanvasRenderer*)> mGoneHandler;
    std::atomic<int> mCanvasId { 0 };
    std::atomic<bool> mIsSelected { true };
    double mPenX = 50.0;
    double mPenY = -50.0;
    QColor mPenColor;
    QColor mBrushColor;
    int mBrushStyle = 0;
    // Appending on the program's thread and replaying on the main thread both hold it.
    mutable QMutex mCommandsLock;
    BaseCanvasCommand* mFirstCommand = nullptr;
    BaseCanvasCommand* mLastCommand = nullptr;
    BaseCanvasCommand* mPlaybackStart = nullptr;
    int mCommandCount = 0;
};
