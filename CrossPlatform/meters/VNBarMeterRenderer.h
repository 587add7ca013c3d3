#pragma once

#include "_OrvikGUILib/CrossPlatform/meters/ZDataBarMeterRenderer.h"

#include <QFont>

// The bar area of the page's bar meter: the framework's bars and gridlines, and with the digital
// readout each bar's value in a white box placed by the bar's state. A child item of the bar meter.
// Main thread only.
class VNBarMeterRenderer : public ZDataBarMeterRenderer
{
    Q_OBJECT

public:
    VNBarMeterRenderer(QGraphicsItem* parent, IBarMeterColumnOwner* owner);

    void SetShowDigitalReadout(bool show);
    bool GetShowDigitalReadout() const { return mShowDigitalReadout; }
    const QFont& GetReadoutFont() const { return mFont; }
    void SetReadoutFont(const QFont& font);

    // The box of a value label of text size w by h for a bar, by the bar's label placement; a null
    // rectangle for placement 8.
    QRectF LabelBox(int placement, const QRectF& bar, const QSizeF& text) const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    QFont mFont;
    bool mShowDigitalReadout = false;
};
