#include "CrossPlatform/properties/ui/editors/ZIntRangeWithStateSliderWidget.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"
#include "CrossPlatform/properties/ui/editors/SliderPopup.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZSlider.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QSignalBlocker>
#include <QStyleOptionToolButton>

ZIntRangeWithStateSliderWidget::ZIntRangeWithStateSliderWidget(QWidget* parent)
    : ZToolButton(parent)
{
    const SliderPopup::Parts parts = SliderPopup::Build();
    mSliderFrame = parts.mFrame;
    mNameLabel = parts.mNameLabel;
    mValueLabel = parts.mValueLabel;
    mSlider = parts.mSlider;
    mSliderMenu = parts.mMenu;
    mNameLabel->setMargin(2);
    mValueLabel->setMargin(2);
    mSlider->setMinimumHeight(0);
    connect(this, &QToolButton::clicked, this, &ZIntRangeWithStateSliderWidget::SlotClicked);
    connect(mSlider, &QSlider::valueChanged, this,
        QOverload<int>::of(&ZIntRangeWithStateSliderWidget::ValueChanged));
    connect(mSlider, &QSlider::sliderPressed, this, &ZIntRangeWithStateSliderWidget::sliderPressed);
    connect(mSlider, &QSlider::sliderReleased, this, &ZIntRangeWithStateSliderWidget::sliderReleased);
    connect(mSlider, &QSlider::sliderMoved, this, &ZIntRangeWithStateSliderWidget::sliderMoved);
    connect(this, &ZIntRangeWithStateSliderWidget::sliderMoved, this,
        QOverload<int>::of(&ZIntRangeWithStateSliderWidget::ValueChanged));
    setMenu(mSliderMenu);
    mAnimation = new QPropertyAnimation(mSliderMenu, QByteArrayLiteral("geometry"), this);
    mAnimation->setDuration(250);
}

ZIntRangeWithStateSliderWidget::~ZIntRangeWithStateSliderWidget()
{
    delete mSliderMenu;
    delete mAnimation;
}

void ZIntRangeWithStateSliderWidget::Initialize(QtProperty* property, const QVariant& value)
{
    const auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZIntRangeWithStateType>())
        return;
    mValue = value.value<ZIntRangeWithStateType>();
    mShowSliderValue = item->GetShowSliderValue();
    if (mShowSliderValue)
        mValueLabel->show();
    mValuesAreTime = item->GetSliderValuesAreTime();
    const QString maximumText = EditorSupport::SliderValueText(mValuesAreTime, mValue.mMaximum);
    mValueLabel->setText(EditorSupport::SliderValueText(mValuesAreTime, mValue.mValue));
    const int width = QFontMetrics(font()).boundingRect(maximumText).width() + 2 * mValueLabel->margin();
    mValueLabel->setMinimumWidth(width);
    mValueLabel->setMaximumWidth(width);
    mShowDisplayName = item->GetShowDisplayName();
    if (mShowDisplayName)
        mNameLabel->show();
    setCheckable(true);
    setAutoRaise(true);
    setPopupMode(QToolButton::MenuButtonPopup);
    setChecked(mValue.mState);
    setIcon(item->mIcon);
    mNameLabel->setText(item->propertyName());
    // Quietly: a range that moves the old handle would report that place as the value.
    const QSignalBlocker quiet(mSlider);
    mSlider->setRange(mValue.mMinimum, mValue.mMaximum);
    mSlider->setValue(mValue.mValue);
}

void ZIntRangeWithStateSliderWidget::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZIntRangeWithStateType>())
        return;
    const ZIntRangeWithStateType range = value.value<ZIntRangeWithStateType>();
    if (range != mValue)
        Show(range);
}

void ZIntRangeWithStateSliderWidget::Show(const ZIntRangeWithStateType& value)
{
    mValue = value;
    if (isCheckable()) {
        const QSignalBlocker blocker(this);
        setChecked(value.mState);
    }
    EditorSupport::ShowSliderValue(
        { mNameLabel, mValueLabel, mSlider, mShowSliderValue, mShowDisplayName, mValuesAreTime },
        value.mMinimum, value.mMaximum, value.mValue);
}

void ZIntRangeWithStateSliderWidget::SlotClicked(bool checked)
{
    mValue.mState = checked;
    emit ValueChanged();
}

void ZIntRangeWithStateSliderWidget::ValueChanged(int value)
{
    ZIntRangeWithStateType changed = mValue;
    changed.mValue = value;
    if (changed == mValue)
        return;
    Show(changed);
    emit ValueChanged();
}

void ZIntRangeWithStateSliderWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && menu() && popupMode() == QToolButton::MenuButtonPopup
        && ZViewSceneTransformer::Instance() && mSliderFrame) {
        QStyleOptionToolButton option;
        initStyleOption(&option);
        const QRect arrow
            = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButtonMenu, this);
        if (arrow.isValid() && arrow.contains(event->pos())) {
            // Its loop may delete the button: nothing of it is touched afterwards.
            SliderPopup::Open(this, mSliderMenu, mAnimation, this);
            event->accept();
            return;
        }
    }
    QToolButton::mousePressEvent(event);
}

bool ZIntRangeWithStateSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (SliderPopup::FilterResize(this, mSliderMenu, watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}
