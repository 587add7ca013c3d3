/*
 * A tool button whose slider lives in a pop-up menu built by SliderPopup. Releasing the left mouse
 * button opens the menu, and moving the handle sends sliderMoved into ValueChanged(int), which
 * stores and shows the number and emits ValueChanged(). Initialize reads the item's flags, icon
 * and range and has to come before the other calls that show a value; SetValue shows a different
 * value without emitting ValueChanged() itself. The button holds plain pointers to the pop-up's
 * parts and deletes the menu in its destructor.
 */
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderWidget.h"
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

ZIntRangeSliderWidget::ZIntRangeSliderWidget(QWidget* parent)
    : ZToolButton(parent)
{
    setAutoRaise(true);
    const SliderPopup::Parts parts = SliderPopup::Build();
    mSliderFrame = parts.mFrame;
    mNameLabel = parts.mNameLabel;
    mValueLabel = parts.mValueLabel;
    mSlider = parts.mSlider;
    mSliderMenu = parts.mMenu;
    connect(mSlider, &QSlider::valueChanged, this, QOverload<int>::of(&ZIntRangeSliderWidget::ValueChanged));
    connect(mSlider, &QSlider::sliderPressed, this, &ZIntRangeSliderWidget::sliderPressed);
    connect(mSlider, &QSlider::sliderReleased, this, &ZIntRangeSliderWidget::sliderReleased);
    connect(mSlider, &QSlider::sliderMoved, this, &ZIntRangeSliderWidget::sliderMoved);
    // The value follows the handle while it is dragged.
    connect(this, &ZIntRangeSliderWidget::sliderMoved, this,
        QOverload<int>::of(&ZIntRangeSliderWidget::ValueChanged));
    // Animates the menu's geometry property. As a child of the button, the animation is freed with
    // it.
    mAnimation = new QPropertyAnimation(mSliderMenu, QByteArrayLiteral("geometry"), this);
    mAnimation->setDuration(250);
    setFocusPolicy(Qt::NoFocus);
}

ZIntRangeSliderWidget::~ZIntRangeSliderWidget()
{
    // Build() is given no parent, so the button deletes the menu itself.
    delete mSliderMenu;
}

void ZIntRangeSliderWidget::Initialize(QtProperty* property, const QVariant& value)
{
    const auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZIntRangeButtonType>())
        return;
    mValue = value.value<ZIntRangeButtonType>();
    mShowSliderValue = item->GetShowSliderValue();
    if (mShowSliderValue)
        mValueLabel->show();
    mValuesAreTime = item->GetSliderValuesAreTime();
    const QString maximumText = EditorSupport::SliderValueText(mValuesAreTime, mValue.mMaximum);
    mValueLabel->setText(EditorSupport::SliderValueText(mValuesAreTime, mValue.mValue));
    // Wide enough for every value up to the maximum.
    const int width = QFontMetrics(font()).boundingRect(maximumText).width();
    if (width >= 0) {
        // Equal minimum and maximum fix the label's width, so the slider beside it does not shift
        // as the digits change.
        mValueLabel->setMinimumWidth(width);
        mValueLabel->setMaximumWidth(width);
    }
    mShowDisplayName = item->GetShowDisplayName();
    if (mShowDisplayName)
        mNameLabel->show();
    setPopupMode(QToolButton::InstantPopup);
    setIcon(item->mIcon);
    mNameLabel->setText(item->propertyName());
    // Quietly: a range that moves the old handle would report that place as the value.
    const QSignalBlocker quiet(mSlider);
    mSlider->setRange(mValue.mMinimum, mValue.mMaximum);
    // Set after the range, since the slider clamps to the range in force: with 0 to 10 still set,
    // a new value of 30 would stop at 10.
    mSlider->setValue(mValue.mValue);
}

void ZIntRangeSliderWidget::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZIntRangeButtonType>())
        return;
    const ZIntRangeButtonType range = value.value<ZIntRangeButtonType>();
    if (range != mValue)
        Show(range);
}

void ZIntRangeSliderWidget::Show(const ZIntRangeButtonType& value)
{
    // Stored first, so that a report from the slider during the update compares equal in
    // ValueChanged(int) and goes no further.
    mValue = value;
    EditorSupport::ShowSliderValue(
        { mNameLabel, mValueLabel, mSlider, mShowSliderValue, mShowDisplayName, mValuesAreTime },
        value.mMinimum, value.mMaximum, value.mValue);
}

void ZIntRangeSliderWidget::ValueChanged(int value)
{
    ZIntRangeButtonType changed = mValue;
    changed.mValue = value;
    // Both valueChanged and sliderMoved lead here, so one step of a drag can bring the same number
    // twice: the first 55 is stored and emitted, the second equals mValue and is dropped.
    if (changed == mValue)
        return;
    Show(changed);
    emit ValueChanged();
}

void ZIntRangeSliderWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Another mouse button, a menu already open or a missing transformer instance leaves the
    // release to QToolButton.
    if (event->button() == Qt::LeftButton && !mSliderMenu->isVisible() && ZViewSceneTransformer::Instance()
        && mSliderFrame) {
        // The pop-up takes the mouse: the button comes up before it opens.
        setDown(false);
        // Its loop may delete the button: nothing of it is touched afterwards.
        SliderPopup::Open(this, mSliderMenu, mAnimation, this);
        event->accept();
        // Returning here skips QToolButton's own release handling, which would work on a button
        // that may be gone.
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

bool ZIntRangeSliderWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A true result from FilterResize ends the event here, and the watched object does not receive
    // it.
    if (SliderPopup::FilterResize(this, mSliderMenu, watched, event))
        return true;
    return QObject::eventFilter(watched, event);
}
