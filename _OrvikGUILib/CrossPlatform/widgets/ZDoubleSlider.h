#pragma once
#include <QWidget>

class QSlider;

// A slider for a floating-point value: an integer QSlider whose positions 0 to the step count stand for
// the minimum, the minimum plus one step, and so on, the last position capped at the maximum. Setting
// the value or the range from code moves the slider without coming back through its signals.
// SetRange refuses a step that is not above zero and a range of more than MaxStepCount steps (a step of
// 0 would divide by zero, a tiny step would overflow the slider's int positions) and keeps the range it
// had. Main thread only.
class ZDoubleSlider : public QWidget
{
    Q_OBJECT

public:
    static constexpr double MaxStepCount = 1e6;

    explicit ZDoubleSlider(QWidget* parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    // Swaps a minimum above the maximum; false (logged, nothing changed) for a refused step or range.
    // Emits nothing and leaves the value as it is.
    bool SetRange(double minimum, double maximum, double step);
    // Clamps the value into the range and emits ValueChanged every time, also for the same value; a NaN
    // is refused (logged).
    void SetValue(double value);
    void UpdateSliderPosition();

    double GetValue() const { return mValue; }
    double GetMinimum() const { return mMinimum; }
    double GetMaximum() const { return mMaximum; }
    double GetStep() const { return mStep; }
    double GetStepCount() const { return mStepCount; }
    QSlider* GetSlider() const { return mSlider; }

signals:
    void ValueChanged(double value);
    void SliderPressed();
    void SliderReleased();
    void SliderMoved(double value);

protected slots:
    void SliderValueChanged(int value);
    void SliderValueMoved(int value);

private:
    double ValueAt(int position) const;

    QSlider* mSlider;
    double mStepCount = 100;
    double mMinimum = 0;
    double mMaximum = 100;
    double mStep = 1;
    double mValue = 0;
};
