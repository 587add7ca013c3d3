#pragma once
#include "CrossPlatform/movie/ZMeasurementToolPropertyAdapterBase.h"

class IOverlayAnnotationTool;

// A note on the overlay in the property surfaces: its colours, background, border and pointer. The
// text colour goes to the note unchanged, without an undo step.
class ZAnnotationToolPropertyAdapter : public ZMeasurementToolPropertyAdapterBase
{
    Q_OBJECT
    Q_PROPERTY(QColor TextColor READ GetTextColor WRITE SetTextColor)
    Q_PROPERTY(bool BackTransparent READ GetBackTransparent WRITE SetBackTransparent)
    Q_PROPERTY(QColor BackColor READ GetBackColor WRITE SetBackColor)
    Q_PROPERTY(bool ShowBorder READ GetShowBorder WRITE SetShowBorder)
    Q_PROPERTY(QColor BorderColor READ GetBorderColor WRITE SetBorderColor)
    Q_PROPERTY(bool ShowPointer READ GetShowPointer WRITE SetShowPointer)

public:
    Q_INVOKABLE QString GetMetaData(QString propertyName) override;

    QColor GetTextColor();
    void SetTextColor(const QColor& color);
    bool GetBackTransparent();
    void SetBackTransparent(bool transparent);
    QColor GetBackColor();
    void SetBackColor(const QColor& color);
    bool GetShowBorder();
    void SetShowBorder(bool show);
    QColor GetBorderColor();
    void SetBorderColor(const QColor& color);
    bool GetShowPointer();
    void SetShowPointer(bool show);

private:
    IOverlayAnnotationTool* Note() const;
};
