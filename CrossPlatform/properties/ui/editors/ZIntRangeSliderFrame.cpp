/*
 * Couples a slider and two labels to the range and number held in mValue. Initialize comes first:
 * it reads the item's display flags, which Show and the drag text rely on later. Values from
 * outside then pass through SetValue to Show. When the slider reports a new number,
 * ValueChanged(int) stores and shows it and emits ValueChanged(). Both ways compare with mValue
 * first, so a value already held is neither shown nor reported again.
 */
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QStyle>

ZIntRangeSliderFrame::ZIntRangeSliderFrame(QWidget* parent)
    : QFrame(parent)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    mNameLabel = new QLabel(QStringLiteral("Test"), this);
    mNameLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mNameLabel->hide();
    // Names of measurements and runs come from files and devices.
    mNameLabel->setTextFormat(Qt::PlainText);
    mNameLabel->setFrameShape(QFrame::NoFrame);
    mValueLabel = new QLabel(this);
    mValueLabel->setFrameShape(QFrame::NoFrame);
    mValueLabel->setAlignment(Qt::AlignRight);
    mValueLabel->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mValueLabel->hide();
    mValueLabel->setTextFormat(Qt::PlainText);
    mSlider = new ZSlider(Qt::Horizontal, this);
    // Without tracking, QSlider holds valueChanged back until the handle is let go, while
    // sliderMoved still comes during the drag.
    mSlider->setTracking(false);
    mSlider->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    mSlider->setFocusPolicy(Qt::NoFocus);
    mSlider->setObjectName(QStringLiteral("PropertySlider"));
    // ValueChanged names both the signal without arguments and the slot taking an int; the
    // overload picks the slot.
    connect(mSlider, &QSlider::valueChanged, this, QOverload<int>::of(&ZIntRangeSliderFrame::ValueChanged));
    connect(mSlider, &QSlider::sliderPressed, this, &ZIntRangeSliderFrame::sliderPressed);
    connect(mSlider, &QSlider::sliderReleased, this, &ZIntRangeSliderFrame::sliderReleased);
    connect(mSlider, &QSlider::sliderMoved, this, &ZIntRangeSliderFrame::SlotSliderMoved);
    row->addWidget(mNameLabel);
    row->addWidget(mSlider);
    row->addWidget(mValueLabel);
    setLayout(row);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
}

void ZIntRangeSliderFrame::Initialize(QtProperty* property, const QVariant& value)
{
    const auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZIntRangeSliderType>())
        return;
    mValue = value.value<ZIntRangeSliderType>();
    const int maxWidth = item->GetMaxWidgetWidth();
    const int minWidth = item->GetMinWidgetWidth();
    mShowSliderValue = item->GetShowSliderValue();
    if (mShowSliderValue)
        mValueLabel->show();
    mValuesAreTime = item->GetSliderValuesAreTime();
    const QString valueText = EditorSupport::SliderValueText(mValuesAreTime, mValue.mValue);
    const QString maximumText = EditorSupport::SliderValueText(mValuesAreTime, mValue.mMaximum);
    // A width of -1 leaves the limit the widget already has.
    if (maxWidth != -1)
        setMaximumWidth(maxWidth);
    if (minWidth != -1)
        setMinimumWidth(minWidth);
    mValueLabel->setText(valueText);
    // Wide enough for every value up to the maximum, so that the slider keeps its place.
    mValueLabel->setFixedWidth(QFontMetrics(font()).boundingRect(maximumText).width()
        + 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth));
    mShowDisplayName = item->GetShowDisplayName();
    if (mShowDisplayName)
        mNameLabel->show();
    mNameLabel->setText(item->propertyName());
    // Quietly: a range that moves the old handle would report that place as the value.
    const QSignalBlocker quiet(mSlider);
    mSlider->setRange(mValue.mMinimum, mValue.mMaximum);
    // Range before value, because QSlider clamps to the range in force: on a new slider, which
    // runs from 0 to 99, a value of 150 set ahead of a range of 0 to 200 would end at 99.
    mSlider->setValue(mValue.mValue);
}

void ZIntRangeSliderFrame::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZIntRangeSliderType>())
        return;
    const ZIntRangeSliderType range = value.value<ZIntRangeSliderType>();
    if (range != mValue)
        Show(range);
}

void ZIntRangeSliderFrame::Show(const ZIntRangeSliderType& value)
{
    // Stored before the widgets change: should the slider report this number while it is being
    // shown, ValueChanged(int) finds it in mValue and stops.
    mValue = value;
    EditorSupport::ShowSliderValue(
        { mNameLabel, mValueLabel, mSlider, mShowSliderValue, mShowDisplayName, mValuesAreTime },
        value.mMinimum, value.mMaximum, value.mValue);
}

void ZIntRangeSliderFrame::ValueChanged(int value)
{
    // With 0 to 100 at 40 held and 55 reported, the copy becomes 0 to 100 at 55, differs, and is
    // shown and emitted. A second report of 55 ends at the comparison.
    ZIntRangeSliderType changed = mValue;
    changed.mValue = value;
    if (changed == mValue)
        return;
    Show(changed);
    emit ValueChanged();
}

void ZIntRangeSliderFrame::SlotSliderMoved(int value)
{
    if (mValueLabel)
        mValueLabel->setText(EditorSupport::SliderValueText(mValuesAreTime, value));
    emit sliderMoved(value);
}
