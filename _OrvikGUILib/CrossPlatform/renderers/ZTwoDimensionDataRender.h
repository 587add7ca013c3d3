#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"

#include <QGraphicsItem>
#include <QRectF>

class ITwoDimensionDataRendererOwner;
class ZLinearAxis;
class ZPlotArea;
class ZTwoDimensionDataRenderAggregator;

namespace ZData {
class IDataBundle2D;
}

// Draws one two-column bundle (input 0 against input 1) between two axes inside the data area.
// It owns the bundle and hands it back to the repository when it goes.
class ZTwoDimensionDataRender : public QGraphicsItem
{
public:
    ZTwoDimensionDataRender(QGraphicsItem* dataArea, ZData::IDataBundle2D* bundle,
        ITwoDimensionDataRendererOwner* owner, ZLinearAxis* xAxis, ZLinearAxis* yAxis, ZPlotArea* plotArea,
        ZTwoDimensionDataRenderAggregator* aggregator, int kind, bool notify);
    ~ZTwoDimensionDataRender() override;
    ZTwoDimensionDataRender(const ZTwoDimensionDataRender&) = delete;
    ZTwoDimensionDataRender& operator=(const ZTwoDimensionDataRender&) = delete;

    QRectF boundingRect() const override { return mArea; }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    ITwoDimensionDataRendererOwner* GetOwner() const { return mOwner; }
    void SetOwner(ITwoDimensionDataRendererOwner* owner) { mOwner = owner; }
    ZData::IDataBundle2D* GetBundle() const { return mBundle; }
    // The token of the dependent input: the run this renderer shows.
    ZDataToken GetDataToken() const;
    ZDataRenderBasicProperties& GetBasicProperties() { return mBasicProperties; }
    const ZDataRenderBasicProperties& GetBasicProperties() const { return mBasicProperties; }
    ZLinearAxis* GetIndependentAxis() const { return mXAxis; }
    ZLinearAxis* GetDependentAxis() const { return mYAxis; }
    ZPlotArea* GetPlotArea() const { return mPlotArea; }
    ZTwoDimensionDataRenderAggregator* GetAggregator() const { return mAggregator; }

    // Shows or hides the renderer through its ShowRenderer property.
    void SetShown(bool show);
    // Keeps ShowRenderer and Active so that a later step can put them back.
    void RememberShownState();
    bool GetRememberedShown() const { return mRememberedShown; }
    bool GetRememberedActive() const { return mRememberedActive; }

    // Mode 16 compares the data source only, 48 also the data set.
    bool UsesDataToken(const ZDataToken& token, int flags) const;
    bool GetMarkerMargins(double& left, double& right, double& bottom, double& top) const;
    // Takes the rectangle of the parent data area.
    void FitToPlotArea();

    // The pixel polyline that paint draws, for the current area and axes.
    QVector<QPointF> MapPoints() const;

private:
    ZData::IDataBundle2D* mBundle = nullptr;
    ITwoDimensionDataRendererOwner* mOwner = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    ZPlotArea* mPlotArea = nullptr;
    ZTwoDimensionDataRenderAggregator* mAggregator = nullptr;
    ZDataRenderBasicProperties mBasicProperties;
    QRectF mArea;
    bool mRememberedShown = true;
    bool mRememberedActive = true;
};
