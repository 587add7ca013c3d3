/*
 * Gives QPainter an engine that stores calls instead of drawing. The painter reports changes of
 * pen, brush and opacity through updateState, the engine remembers them, and Make stamps them on
 * the next shape, so each Call keeps the look it was drawn with. Calls pile up over several
 * painters until Clear is called.
 */
#pragma once
#include "tests/support/plot/FixedSizePaintDevice.h"

#include <QBrush>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QVector>

// A paint device that keeps every shape handed to it with the pen and brush of the moment, so that
// tests read what an item drew as calls and points (how many vertices, in which colour) rather than
// as pixels.
class RecordingPaintDevice : public FixedSizePaintDevice
{
public:
    enum Kind { Lines, Polyline, Polygon, Ellipse, Rects, Image, Path };
    // Lines, polylines and polygons fill mPoints and leave mRect empty; ellipses, rectangles,
    // images and paths fill mRect and leave mPoints empty.
    struct Call
    {
        Kind mKind;
        QVector<QPointF> mPoints;
        QRectF mRect;
        QPen mPen;
        QBrush mBrush;
        double mOpacity;
    };

    RecordingPaintDevice(int width, int height)
        : FixedSizePaintDevice(width, height)
    {
    }

    QPaintEngine* paintEngine() const override { return &mEngine; }
    // Refers to the live list, which grows with further drawing and is emptied by Clear; CallsOf
    // returns a copy that stays as it was.
    const QVector<Call>& Calls() const { return mEngine.mCalls; }
    QVector<Call> CallsOf(Kind kind) const
    {
        QVector<Call> calls;
        for (const Call& call : mEngine.mCalls) {
            if (call.mKind == kind)
                calls.append(call);
        }
        return calls;
    }
    // Drops the calls only. The engine's remembered pen, brush and opacity stay.
    void Clear() { mEngine.mCalls.clear(); }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claiming all features keeps QPainter from emulating any, so shapes arrive as they were
        // drawn. Transforms come as state changes, which updateState does not keep, so the
        // recorded coordinates are those before the painter's transform.
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState& state) override
        {
            // Only the parts flagged dirty are taken over; the others keep their earlier value, as
            // the state reports just what changed.
            if (state.state() & QPaintEngine::DirtyPen)
                mPen = state.pen();
            if (state.state() & QPaintEngine::DirtyBrush)
                mBrush = state.brush();
            if (state.state() & QPaintEngine::DirtyOpacity)
                mOpacity = state.opacity();
        }
        void drawLines(const QLineF* lines, int count) override
        {
            Call call = Make(Lines);
            // Two points per line, without joining shared ends: 3 lines in one call give one Call
            // with 6 points.
            for (int i = 0; i < count; ++i)
                call.mPoints << lines[i].p1() << lines[i].p2();
            mCalls.append(call);
        }
        void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override
        {
            // QPainter sends open and closed shapes through this same function, and only the mode
            // tells them apart. The fill rule of a closed polygon is not kept.
            Call call = Make(mode == PolylineMode ? Polyline : Polygon);
            for (int i = 0; i < count; ++i)
                call.mPoints << points[i];
            mCalls.append(call);
        }
        void drawEllipse(const QRectF& rect) override
        {
            Call call = Make(Ellipse);
            call.mRect = rect;
            mCalls.append(call);
        }
        void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
        void drawRects(const QRectF* rects, int count) override
        {
            // One Call per rectangle, unlike drawLines: 3 rectangles passed together count as 3
            // calls.
            for (int i = 0; i < count; ++i) {
                Call call = Make(Rects);
                call.mRect = rects[i];
                mCalls.append(call);
            }
        }
        void drawPath(const QPainterPath& path) override
        {
            Call call = Make(Path);
            // Only the bounding box survives, so two different paths with the same extent look
            // alike here.
            call.mRect = path.boundingRect();
            mCalls.append(call);
        }
        void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override
        {
            Call call = Make(Image);
            call.mRect = rect;
            mCalls.append(call);
        }
        void drawImage(const QRectF& rect, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
        {
            Call call = Make(Image);
            call.mRect = rect;
            mCalls.append(call);
        }
        // Text leaves no trace in the calls, so counts of shapes are not affected by labels.
        void drawTextItem(const QPointF&, const QTextItem&) override { }
        Type type() const override { return QPaintEngine::User; }

        Call Make(Kind kind) const { return Call { kind, {}, {}, mPen, mBrush, mOpacity }; }

        QVector<Call> mCalls;
        QPen mPen;
        QBrush mBrush;
        double mOpacity = 1.0;
    };

    // Mutable because paintEngine is const yet must hand out an engine that can be changed.
    mutable Engine mEngine;
};
