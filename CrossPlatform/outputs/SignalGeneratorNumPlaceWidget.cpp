#include "CrossPlatform/outputs/SignalGeneratorNumPlaceWidget.h"

#include "CrossPlatform/outputs/ParameterDescriptor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceUnitEditor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace {
const char* const PlainRowLeftIcon = "signalGenerator_MoveTargetDigitLeft.ico";
const char* const PlainRowRightIcon = "signalGenerator_MoveTargetDigitRight.ico";
// A step is applied before it is tested against the range.
constexpr bool PlainRowFreeStepping = true;

QIcon PlainRowIcon(const char* name)
{
    return ZImageIcon::Load(QString::fromLatin1(name));
}
} // namespace

SignalGeneratorNumPlaceWidget::SignalGeneratorNumPlaceWidget(QWidget* parent)
    : QWidget(parent)
{
}

SignalGeneratorNumPlaceWidget::~SignalGeneratorNumPlaceWidget() = default;

void SignalGeneratorNumPlaceWidget::SetupEditor(QWidget* parent, const QString& unitText,
    const ParameterDescriptor& descriptor, QObject* receiver, const char* valueSlot)
{
    Q_UNUSED(parent)
    mEditor = new ZNumberPlaceEditor(this, unitText, PlainRowIcon(PlainRowLeftIcon),
        PlainRowIcon(PlainRowRightIcon), PlainRowFreeStepping);
    Configure(descriptor, receiver, valueSlot);
}

void SignalGeneratorNumPlaceWidget::SetupUnitEditor(QWidget* parent, const QString& firstUnit,
    const QString& secondUnit, double factor, const ParameterDescriptor& descriptor, QObject* receiver,
    const char* valueSlot, const char* unitSlot)
{
    Q_UNUSED(parent)
    auto* editor = new ZNumberPlaceUnitEditor(this, { firstUnit, secondUnit }, factor,
        PlainRowIcon(PlainRowLeftIcon), PlainRowIcon(PlainRowRightIcon), PlainRowFreeStepping, false);
    mEditor = editor;
    Configure(descriptor, receiver, valueSlot);
    if (receiver && unitSlot)
        connect(editor, SIGNAL(UnitChanged(ZNumberPlaceUnitEditor*, int, int)), receiver, unitSlot);
}

void SignalGeneratorNumPlaceWidget::Configure(
    const ParameterDescriptor& descriptor, QObject* receiver, const char* valueSlot)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mEditor);
    mEditor->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    mEditor->SetPlaces(descriptor.mLowestPlace, descriptor.mHighestPlace, descriptor.mTargetPlace, true);
    mEditor->SetRangeAndValue(descriptor.mMinimum, descriptor.mMaximum, descriptor.mValue);
    if (receiver && valueSlot)
        connect(mEditor, SIGNAL(ValueChanged(double, int)), receiver, valueSlot);
}

void SignalGeneratorNumPlaceWidget::SetRowVisible(bool visible)
{
    setVisible(visible);
    if (mEditor)
        mEditor->setVisible(visible);
    if (mLabel)
        mLabel->setVisible(visible);
}

bool SignalGeneratorNumPlaceWidget::IsVisible() const
{
    return mEditor && !mEditor->isHidden() && !isHidden();
}

void SignalGeneratorNumPlaceWidget::SetRange(double minimum, double maximum)
{
    if (mEditor)
        mEditor->SetRange(minimum, maximum);
}

void SignalGeneratorNumPlaceWidget::SetValue(double value)
{
    if (!mEditor)
        return;
    const QSignalBlocker quiet(mEditor);
    mEditor->SetValue(value);
}
