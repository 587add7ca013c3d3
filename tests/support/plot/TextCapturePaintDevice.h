#pragma once
#include "tests/support/plot/FixedSizePaintDevice.h"

#include <QPaintEngine>
#include <QStringList>

// A paint device that keeps the texts drawn on it and nothing else, so that tests read what an item
// painted as words rather than as pixels.
class TextCapturePaintDevice : public FixedSizePaintDevice
{
public:
    TextCapturePaintDevice(int width, int height)
        : FixedSizePaintDevice(width, height)
    {
    }

    QPaintEngine* paintEngine() const override { return &mEngine; }
    const QStringList& Texts() const { return mEngine.mTexts; }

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
        void drawTextItem(const QPointF&, const QTextItem& item) override { mTexts << item.text(); }
        Type type() const override { return QPaintEngine::User; }

        QStringList mTexts;
    };

    mutable Engine mEngine;
};
