#pragma once
#include <QPaintDevice>
#include <QPaintEngine>
#include <QStringList>

// A paint device that keeps the texts drawn on it and nothing else, so that tests read what an item
// painted as words rather than as pixels.
class TextCapturePaintDevice : public QPaintDevice
{
public:
    TextCapturePaintDevice(int width, int height)
        : mWidth(width)
        , mHeight(height)
    {
    }

    QPaintEngine* paintEngine() const override { return &mEngine; }
    const QStringList& Texts() const { return mEngine.mTexts; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return mWidth;
        case PdmHeight:
            return mHeight;
        case PdmWidthMM:
            return mWidth * 254 / 960;
        case PdmHeightMM:
            return mHeight * 254 / 960;
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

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

    int mWidth;
    int mHeight;
    mutable Engine mEngine;
};
