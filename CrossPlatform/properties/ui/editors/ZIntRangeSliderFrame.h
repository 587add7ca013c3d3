#pragma once
#include "CrossPlatform/properties/ZIntRangeSliderType.h"

#include <QFrame>
#include <QVariant>

class QLabel;
class QtProperty;
class ZSlider;

// A bounded integer shown as a slider between an optional name label and an optional value text. While
// the handle is dragged only the text follows; the value is reported once, when the handle is let go at
// a new place, or at once on a click in the groove. The slider's press, release and move are passed on.
// Made by the editor factories for one property item; main thread.
class ZIntRangeSliderFrame : public QFrame
{
    Q_OBJECT

public:
    explicit ZIntRangeSliderFrame(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZIntRangeSliderType GetValue() const { return mValue; }

signals:
    void ValueChanged();
    void sliderPressed();
    void sliderReleased();
    void sliderMoved(int value);

protected slots:
    // The slider's value changed.
    void ValueChanged(int value);
    void SlotSliderMoved(int value);

private:
    void Show(const ZIntRangeSliderType& value);

    QLabel* mNameLabel;
    QLabel* mValueLabel;
    ZSlider* mSlider;
    bool mValuesAreTime = false;
    bool mShowSliderValue = false;
    bool mShowDisplayName = false;
    ZIntRangeSliderType mValue;
};
