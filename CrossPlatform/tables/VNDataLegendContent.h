#pragma once
#include "CrossPlatform/properties/ZCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikGUILib/CrossPlatform/table/ZTableSection.h"

#include <QColor>

class VNDataLegend;
class ZDataSet;

// The legend's grid of symbol cells. It tints selected cells in their symbols' colours, shows the
// items of the visible rows only, and offers the colour and the properties of the data set last
// pressed with the right button through the property framework.
class VNDataLegendContent : public ZTableSection
{
    Q_OBJECT
    Q_PROPERTY(QColor RunColor READ GetRunColor WRITE SetRunColor)
    Q_PROPERTY(ZCommand Properties READ GetCommand NOTIFY SignalPropertiesTriggered)

public:
    explicit VNDataLegendContent(VNDataLegend* legend);
    ~VNDataLegendContent() override;

    void SetCellText(int row, int column, const QString& text) override;
    virtual void FitHeightToDataArea();
    virtual QRectF GetPreferredRect() const;

    Q_INVOKABLE QString GetMetaData(const QString& propertyName);
    // Invalid when the data set of the last right press is gone; writes are then ignored.
    QColor GetRunColor() const;
    void SetRunColor(const QColor& colour);
    ZCommand GetCommand() const { return ZCommand(); }
    const ZDataToken& GetCurrentToken() const { return mCurrentToken; }
    QObject* GetPropertyAdapter() const { return mPropertyAdapter; }

signals:
    void SignalPropertiesTriggered();

private slots:
    void SlotPropertiesTriggered();

protected:
    void PaintCells(QPainter* painter) override;
    void PaintRowBackground(QPainter* painter, int row, int column, const QRectF& cellRect,
        const ZTableSupport::CellFormat& format) override;
    void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    ZDataSet* FindCurrentDataSet() const;

    VNDataLegend* mLegend;
    // The adapter of the data set last pressed with the right button; owned.
    QObject* mPropertyAdapter = nullptr;
    ZDataToken mCurrentToken;
};
