#pragma once
#include "CrossPlatform/properties/ZDoubleRangeType.h"

#include <QVariant>
#include <QWidget>

class QLabel;
class QtProperty;
class ZDoubleSlider;

// A bounded floating-point number shown as a slider between an optional name label and an optional
// value text. The value follows the handle: every position it passes during a drag is reported. The
// slider's press, release and move are passed on. A range without finite ends leaves the slider
// disabled; a step that cannot count the range becomes a hundredth of it. Made by the editor factories
// for one property item; main thread.
class ZDoubleRangeSliderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ZDoubleRangeSliderWidget(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZDoubleRangeType GetValue() const { return mValue; }

signals:
    void ValueChanged();
    void sliderPressed();
    void sliderReleased();
    void sliderMoved(double value);

protected slots:
    // The slider's value changed.
    void ValueChanged(double value);

private:
    QString ValueText(double value) const;
    // With setRange the slider takes the range and step even when its ends are the value's.
    void Show(const ZDoubleRangeType& value, bool setRange);

    QLabel* mNameLabel;
    QLabel* mValueLabel;
    ZDoubleSlider* mSlider;
    bool mValuesAreTime = false;
    bool mShowSliderValue = false;
    bool mShowDisplayName = false;
    double mSingleStep = 1.0;
    int mPrecision = 0;
    ZDoubleRangeType mValue;
};
