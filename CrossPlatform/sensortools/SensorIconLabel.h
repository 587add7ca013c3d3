#pragma once
#include <QIcon>
#include <QLabel>

// A label that draws a grey rounded frame whose opacity is the animatable property "Alpha" (0 to 1).
// The hardware set-up panel places one around the icon of the sensor that is selected or flashed and
// keeps with it the icon it frames, by value, so that the label never points into a layout. Main thread.
class SensorIconLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(double Alpha READ GetAlpha WRITE SetAlpha)

public:
    SensorIconLabel(const QIcon& icon, QWidget* parent);
    ~SensorIconLabel() override;

    double GetAlpha() const { return mAlpha; }
    void SetAlpha(double alpha);
    // The icon of what the frame stands around; the label itself does not draw it.
    const QIcon& GetIcon() const { return mIcon; }

private:
    double mAlpha = 0.0;
    const QIcon mIcon;
};
