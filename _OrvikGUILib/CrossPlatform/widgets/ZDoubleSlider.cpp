/*
 * Maps a floating-point value onto the integer positions of a QSlider and back. Values set from
 * code move the slider with its signals blocked, while user input comes in through the slider's
 * signals, is turned into a value and is sent on. The stored value need not lie on a step.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleSlider.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QSlider>

#include <algorithm>
#include <cmath>

ZDoubleSlider::ZDoubleSlider(QWidget* parent, Qt::Orientation orientation)
    : QWidget(parent)
    , mSlider(new QSlider(orientation, this))
{
    mSlider->setPageStep(1);
    connect(mSlider, &QSlider::valueChanged, this, &ZDoubleSlider::SliderValueChanged);
    connect(mSlider, &QSlider::sliderMoved, this, &ZDoubleSlider::SliderValueMoved);
    connect(mSlider, &QSlider::sliderPressed, this, &ZDoubleSlider::SliderPressed);
    connect(mSlider, &QSlider::sliderReleased, this, &ZDoubleSlider::SliderReleased);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mSlider);
    mStepCount = std::ceil((mMaximum - mMinimum) / mStep);
    UpdateSliderPosition();
}

bool ZDoubleSlider::SetRange(double minimum, double maximum, double step)
{
    if (minimum > maximum)
        std::swap(minimum, maximum);
    // A range of 0 to 1 in steps of 0.3 gives ceil(3.33) = 4 steps, the last one shorter. A step
    // of zero or below skips the division.
    const double count = step > 0 ? std::ceil((maximum - minimum) / step) : 0;
    // Written so that NaN fails every test.
    if (!(step > 0) || !(count >= 0 && count <= MaxStepCount)) {
        qWarning().noquote() << QStringLiteral("ZDoubleSlider::SetRange : %1 to %2 in steps of %3 refused")
                                    .arg(minimum)
                                    .arg(maximum)
                                    .arg(step);
        return false;
    }
    mMinimum = minimum;
    mMaximum = maximum;
    mStep = step;
    mStepCount = count;
    UpdateSliderPosition();
    return true;
}

void ZDoubleSlider::SetValue(double value)
{
    if (std::isnan(value)) {
        qWarning().noquote() << "ZDoubleSlider::SetValue : not a number";
        return;
    }
    mValue = std::clamp(value, mMinimum, mMaximum);
    UpdateSliderPosition();
    emit ValueChanged(mValue);
}

void ZDoubleSlider::UpdateSliderPosition()
{
    // Unblocked, these setters would emit valueChanged, and SliderValueChanged would replace
    // mValue with the value of the rounded position.
    const bool wasBlocked = mSlider->blockSignals(true);
    mSlider->setMinimum(0);
    mSlider->setMaximum(int(mStepCount));
    double t = (mValue - mMinimum) / mStep;
    if (t > mStepCount)
        t = mStepCount;
    // SetRange keeps mValue, so it can lie below a new minimum and give a negative t.
    if (!(t >= 0))
        t = 0;
    // Rounds to the nearest position: 0.5 in steps of 0.3 from 0 gives t = 1.67 and position 2,
    // while mValue stays 0.5.
    mSlider->setValue(int(t + 0.5));
    mSlider->blockSignals(wasBlocked);
}

double ZDoubleSlider::ValueAt(int position) const
{
    // With 0 to 1 in steps of 0.3, position 4 would be 1.2 and is capped at 1.
    return std::min(mMaximum, mMinimum + std::max(0.0, position * mStep));
}

void ZDoubleSlider::SliderValueChanged(int value)
{
    mValue = ValueAt(value);
    emit ValueChanged(mValue);
}

// With QSlider's default tracking a drag also raises valueChanged, so listeners get both
// SliderMoved and ValueChanged.
void ZDoubleSlider::SliderValueMoved(int value)
{
    mValue = ValueAt(value);
    emit SliderMoved(mValue);
}
