#pragma once
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QVariant>

class QFrame;
class QLabel;
class QMenu;
class QPropertyAnimation;
class QtProperty;
class ZSlider;

// A bounded integer with a switch, shown as a split tool button: the rest of the button toggles the
// switch, and a press on its arrow opens the slider pop-up, centred below the button and grown from
// height 0 in 250 ms. The value follows the handle and every new position is reported. The pop-up has
// no Qt parent and ends with the button. Made by the tool bar's editor factories; main thread.
class ZIntRangeWithStateSliderWidget : public ZToolButton
{
    Q_OBJECT

public:
    explicit ZIntRangeWithStateSliderWidget(QWidget* parent = nullptr);
    ~ZIntRangeWithStateSliderWidget() override;

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZIntRangeWithStateType GetValue() const { return mValue; }

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    void ValueChanged();
    void sliderPressed();
    void sliderReleased();
    void sliderMoved(int value);

protected slots:
    void SlotClicked(bool checked);
    // The slider's value changed, or its handle moved; the switch stays.
    void ValueChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void Show(const ZIntRangeWithStateType& value);

    QLabel* mNameLabel;
    QLabel* mValueLabel;
    ZSlider* mSlider;
    QFrame* mSliderFrame;
    QMenu* mSliderMenu;
    bool mValuesAreTime = false;
    bool mShowSliderValue = false;
    bool mShowDisplayName = false;
    ZIntRangeWithStateType mValue;
    QPropertyAnimation* mAnimation;
};
