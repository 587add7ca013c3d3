#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleSlider.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QHBoxLayout>
#include <QLabel>

#include <cmath>
#include <limits>

namespace {

// Whole milliseconds toward zero; NaN is 0 and a number beyond the 64-bit range its nearer end.
qint64 TruncatedMilliseconds(double value)
{
    if (std::isnan(value))
        return 0;
    constexpr double limit = 9.2e18;
    if (value >= limit)
        return std::numeric_limits<qint64>::max();
    if (value <= -limit)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(value);
}

// NaN equals NaN here: a value that never equals itself would be shown again at every report of the
// slider, without end.
bool SameNumber(double first, double second)
{
    return first == second || (std::isnan(first) && std::isnan(second));
}

bool SameRange(const ZDoubleRangeType& first, const ZDoubleRangeType& second)
{
    return SameNumber(first.mMinimum, second.mMinimum) && SameNumber(first.mMaximum, second.mMaximum)
        && SameNumber(first.mValue, second.mValue);
}

// A step the slider can count the range in: a hundredth of the range for a step that is not above
// zero or not finite, and no finer than the slider's most steps.
double UsableStep(double step, double span)
{
    if (!(step > 0) || !std::isfinite(step))
        step = span / 100;
    if (span / step > ZDoubleSlider::MaxStepCount)
        step = span / ZDoubleSlider::MaxStepCount;
    while (std::ceil(span / step) > ZDoubleSlider::MaxStepCount)
        step = std::nextafter(step, std::numeric_limits<double>::infinity());
    // An empty range takes any step.
    return step > 0 ? step : 1.0;
}

} // namespace

ZDoubleRangeSliderWidget::ZDoubleRangeSliderWidget(QWidget* parent)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    mNameLabel = new QLabel(QStringLiteral("Test"), this);
    mNameLabel->hide();
    // Names of measurements and runs come from files and devices.
    mNameLabel->setTextFormat(Qt::PlainText);
    mValueLabel = new QLabel(this);
    mValueLabel->hide();
    mValueLabel->setTextFormat(Qt::PlainText);
    mSlider = new ZDoubleSlider(this, Qt::Horizontal);
    mSlider->setFocusPolicy(Qt::NoFocus);
    connect(mSlider, &ZDoubleSlider::ValueChanged, this,
        QOverload<double>::of(&ZDoubleRangeSliderWidget::ValueChanged));
    connect(mSlider, &ZDoubleSlider::SliderPressed, this, &ZDoubleRangeSliderWidget::sliderPressed);
    connect(mSlider, &ZDoubleSlider::SliderReleased, this, &ZDoubleRangeSliderWidget::sliderReleased);
    connect(mSlider, &ZDoubleSlider::SliderMoved, this, &ZDoubleRangeSliderWidget::sliderMoved);
    row->addWidget(mNameLabel);
    row->addWidget(mSlider);
    row->addWidget(mValueLabel);
    setLayout(row);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

QString ZDoubleRangeSliderWidget::ValueText(double value) const
{
    if (mValuesAreTime)
        return EditorSupport::TimeText(TruncatedMilliseconds(value));
    ZNumberFormatter formatter;
    formatter.SetFixedDecimals(mPrecision);
    return formatter.FormatValue(value);
}

void ZDoubleRangeSliderWidget::Initialize(QtProperty* property, const QVariant& value)
{
    const auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZDoubleRangeType>())
        return;
    mShowSliderValue = item->GetShowSliderValue();
    mValuesAreTime = item->GetSliderValuesAreTime();
    mShowDisplayName = item->GetShowDisplayName();
    mValueLabel->setVisible(mShowSliderValue);
    mNameLabel->setText(item->propertyName());
    bool isNumber = false;
    const double step = item->GetAttribute(QStringLiteral("singleStep")).toDouble(&isNumber);
    mSingleStep = isNumber ? step : 1.0;
    const int precision = item->GetAttribute(QStringLiteral("precision")).toInt(&isNumber);
    mPrecision = isNumber ? precision : 2;
    // Range, step and texts are set up even for a value equal to the one held since construction.
    Show(value.value<ZDoubleRangeType>(), true);
}

void ZDoubleRangeSliderWidget::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZDoubleRangeType>())
        return;
    const ZDoubleRangeType range = value.value<ZDoubleRangeType>();
    if (!SameRange(range, mValue))
        Show(range, false);
}

void ZDoubleRangeSliderWidget::Show(const ZDoubleRangeType& value, bool setRange)
{
    mValue = value;
    if (mShowSliderValue) {
        mValueLabel->show();
        mValueLabel->setText(ValueText(value.mValue));
    }
    if (mShowDisplayName && mNameLabel->isHidden())
        mNameLabel->show();
    // A range without finite ends is not the slider's to show.
    const double span = std::abs(value.mMaximum - value.mMinimum);
    const bool finite = std::isfinite(span);
    mSlider->setEnabled(finite);
    if (!finite)
        return;
    if (setRange || mSlider->GetMinimum() != value.mMinimum || mSlider->GetMaximum() != value.mMaximum)
        mSlider->SetRange(value.mMinimum, value.mMaximum, UsableStep(mSingleStep, span));
    if (!std::isnan(value.mValue))
        mSlider->SetValue(value.mValue);
}

void ZDoubleRangeSliderWidget::ValueChanged(double value)
{
    ZDoubleRangeType changed = mValue;
    changed.mValue = value;
    if (SameRange(changed, mValue))
        return;
    Show(changed, false);
    emit ValueChanged();
}
