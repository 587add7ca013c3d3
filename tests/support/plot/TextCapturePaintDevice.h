#pragma once
#include "tests/support/plot/FixedSizePaintDevice.h"

#include <QPaintEngine>
#include <QRectF>
#include <QStringList>
#include <QVector>

// A paint device that keeps the texts drawn on it and nothing else, so that tests read what an item
// painted as words rather than as pixels, and where each text went (its advance by the font's ascent
// and descent about the baseline, in device coordinates of an untransformed painter).
class TextCapturePaintDevice : public FixedSizePaintDevice
{
public:
    TextCapturePaintDevice(int width, int height)
        : FixedSizePaintDevice(width, height)
    {
    }

    QPaintEngine* paintEngine() const override { return &mEngine; }
    const QStringList& Texts() const { return mEngine.mTexts; }
    const QVector<QRectF>& TextBoxes() const { return mEngine.mBoxes; }

private:
    class Engine : public QPaintEngine
    {
    public:
        Engine()
            : QPaintEngine(QPaintEngine::AllFeatures)
        {
        }
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override { }
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override { }
        void drawTextItem(const QPointF& origin, const QTextItem& item) override
        {
            mTexts << item.text();
            mBoxes << QRectF(
                origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        }
        Type type() const override { return QPaintEngine::User; }

        QStringList mTexts;
        QVector<QRectF> mBoxes;
    };

    mutable Engine mEngine;
};
