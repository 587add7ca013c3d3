/*
 * Keeps four picture adjustments, each as a stored number, a slider and a label with the value. A
 * setter call and a slider move both end in ApplyValue, which brings the three into line and
 * reports whether the number changed; only then is the change signalled. A shared flag,
 * mMovingSlider, keeps slider moves made by the code from coming back as user input.
 */
#include "CrossPlatform/movie/VNVideoAdjustmentControls.h"

#include <QGridLayout>
#include <QLabel>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace OrvikVideo {

VNVideoAdjustmentControls::VNVideoAdjustmentControls(QWidget* parent)
    : QWidget(parent)
{
    // Set on the widget by its parent argument.
    new QGridLayout(this);
    // The sliders and labels must exist before the connections and the setters below, which use
    // them without a null check.
    mBrightnessSlider = MakeSlider(0, mBrightnessCaption, mBrightnessValue);
    mContrastSlider = MakeSlider(1, mContrastCaption, mContrastValue);
    mHueSlider = MakeSlider(2, mHueCaption, mHueValue);
    mSaturationSlider = MakeSlider(3, mSaturationCaption, mSaturationValue);
    // Key steps, clicks on the groove and drags all change the value; sliderMoved would hear drags
    // only.
    connect(mBrightnessSlider, &QSlider::valueChanged, this, &VNVideoAdjustmentControls::AdjustBrightness);
    connect(mContrastSlider, &QSlider::valueChanged, this, &VNVideoAdjustmentControls::AdjustContrast);
    connect(mHueSlider, &QSlider::valueChanged, this, &VNVideoAdjustmentControls::AdjustHue);
    connect(mSaturationSlider, &QSlider::valueChanged, this, &VNVideoAdjustmentControls::AdjustSaturation);
    // The stored values are the initial ones, so nothing is signalled.
    SetBrightness(mBrightness);
    SetContrast(mContrast);
    SetHue(mHue);
    SetSaturation(mSaturation);
}

QSlider* VNVideoAdjustmentControls::MakeSlider(int row, QLabel*& caption, QLabel*& value)
{
    // The cast relies on the constructor having set a QGridLayout before the first call.
    auto* layout = static_cast<QGridLayout*>(this->layout());
    caption = new QLabel(this);
    auto* slider = new QSlider(Qt::Horizontal, this);
    // A position stands for position / SliderScale, so the slider covers -1.0 to 1.0 with 0 in the
    // middle.
    slider->setRange(-SliderScale, SliderScale);
    value = new QLabel(this);
    layout->addWidget(caption, row, 0, Qt::AlignLeft);
    layout->addWidget(slider, row, 1);
    layout->addWidget(value, row, 2);
    return slider;
}

// A relative comparison, shifted by 10 so that it also works around zero. For values from -1 to 1
// the tolerance is about 1e-11: 0 and 1e-12 count as the same, 0 and 0.001 do not.
bool VNVideoAdjustmentControls::IsSameValue(qreal a, qreal b)
{
    return std::min(std::fabs(a + 10.0), std::fabs(b + 10.0)) >= std::fabs(a - b) * 1e12;
}

bool VNVideoAdjustmentControls::ApplyValue(qreal value, qreal& stored, QSlider* slider, QLabel* valueLabel)
{
    const double scaled = std::trunc(value * SliderScale);
    // The slider clamps; a value that is not a number leaves it where it is.
    if (std::isfinite(scaled)) {
        // Limited while still a double, because converting one outside the range of int is
        // undefined.
        const int position = int(std::clamp(scaled, double(slider->minimum()), double(slider->maximum())));
        if (slider->value() != position) {
            // setValue signals valueChanged at once. Without the flag, the Adjust slot would call
            // the setter with the position's coarser value and replace the exact one given here.
            mMovingSlider = true;
            slider->setValue(position);
            mMovingSlider = false;
        }
    }
    const bool changed = !IsSameValue(value, stored);
    if (changed)
        stored = value;
    // Written even when nothing changed, which is how the labels get their first text. 0.12345 is
    // shown as 0.123 but stored in full.
    valueLabel->setText(QString::number(stored, 'f', 3));
    return changed;
}

// The value is stored before the signal goes out, so a listener that sets the same value again
// causes no second signal.
void VNVideoAdjustmentControls::SetBrightness(qreal fbr)
{
    if (ApplyValue(fbr, mBrightness, mBrightnessSlider, mBrightnessValue))
        emit ChangeBrightness(mBrightness);
}

void VNVideoAdjustmentControls::SetContrast(qreal fcont)
{
    if (ApplyValue(fcont, mContrast, mContrastSlider, mContrastValue))
        emit ChangeContrast(mContrast);
}

void VNVideoAdjustmentControls::SetHue(qreal fhue)
{
    if (ApplyValue(fhue, mHue, mHueSlider, mHueValue))
        emit ChangeHue(mHue);
}

void VNVideoAdjustmentControls::SetSaturation(qreal fsat)
{
    if (ApplyValue(fsat, mSaturation, mSaturationSlider, mSaturationValue))
        emit ChangeSaturation(mSaturation);
}

void VNVideoAdjustmentControls::AdjustBrightness(int ibr)
{
    // Only moves by the user pass. The conversion to qreal comes before the division, so the
    // fraction is kept.
    if (!mMovingSlider)
        SetBrightness(qreal(ibr) / SliderScale);
}

void VNVideoAdjustmentControls::AdjustContrast(int icont)
{
    if (!mMovingSlider)
        SetContrast(qreal(icont) / SliderScale);
}

void VNVideoAdjustmentControls::AdjustHue(int ihue)
{
    if (!mMovingSlider)
        SetHue(qreal(ihue) / SliderScale);
}

void VNVideoAdjustmentControls::AdjustSaturation(int isat)
{
    if (!mMovingSlider)
        SetSaturation(qreal(isat) / SliderScale);
}

void VNVideoAdjustmentControls::ApplyCaption(QLabel* label, const QString& caption)
{
    // An empty caption does not erase the present one, and an equal one causes no repaint.
    if (caption.isEmpty() || caption == label->text())
        return;
    label->setText(caption);
    update();
}

void VNVideoAdjustmentControls::SetBrightnessCaption(const QString& caption)
{
    ApplyCaption(mBrightnessCaption, caption);
}

void VNVideoAdjustmentControls::SetContrastCaption(const QString& caption)
{
    ApplyCaption(mContrastCaption, caption);
}

void VNVideoAdjustmentControls::SetHueCaption(const QString& caption)
{
    ApplyCaption(mHueCaption, caption);
}

void VNVideoAdjustmentControls::SetSaturationCaption(const QString& caption)
{
    ApplyCaption(mSaturationCaption, caption);
}

} // namespace OrvikVideo
