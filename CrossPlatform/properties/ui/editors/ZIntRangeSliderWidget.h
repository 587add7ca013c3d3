#pragma once
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QFrame;
class QLabel;
class QMenu;
class QPropertyAnimation;
class QtProperty;
class ZSlider;

// A bounded integer shown as a tool button whose pop-up, opened when the button is let go, is a slider
// with an optional name label and value text, centred below the button and grown from height 0 in
// 250 ms. The value follows the handle and every new position is reported. The pop-up has no Qt
// parent and ends with the button. Made by the tool bar's editor factories; main thread.
class ZIntRangeSliderWidget : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZIntRangeSliderWidget(QWidget* parent = nullptr);
    ~ZIntRangeSliderWidget() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZIntRangeButtonType GetValue() const { return mValue; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();
    void sliderPressed();
    void sliderReleased();
    void sliderMoved(int value);

protected slots:
    // The slider's value changed, or its handle moved.
    void ValueChanged(int value);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Show(const ZIntRangeButtonType& value);

    QLabel* mNameLabel;
    QLabel* mValueLabel;
    ZSlider* mSlider;
    QFrame* mSliderFrame;
    QMenu* mSliderMenu;
    bool mValuesAreTime = false;
    bool mShowSliderValue = false;
    bool mShowDisplayName = false;
    ZIntRangeButtonType mValue;
    QPropertyAnimation* mAnimation;
};
