/*
 * Builds the row for a user-built timer and keeps it in step with the hub. Input goes outward: the
 * toggle pushes an undo command, the properties button opens a dialog, and a left press emits the
 * timer's ports. Changes come back as hub events, which are filtered down to this timer's sensor
 * or measurement name before they touch the label or the toggle. The sensor and the measurement
 * are not stored but followed from the timer each time.
 */
#include "CrossPlatform/hardwaresetup/CustomTimerSensorWidget.h"

#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stream/MeasurementEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/ICustomTimer.h"
#include "hardware/measurements/IMeasurement.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QToolButton>

CustomTimerSensorWidget::CustomTimerSensorWidget(
    Korvel::ICustomTimer* timer, const Korvel::InterfaceChannelCollection& channels, QWidget* parent)
    : SensorWidgetBase(parent)
    , mTimer(timer)
    , mChannels(channels)
{
    // Without a hub the row is still built, but it then gets no updates of names or state.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnMeasurementNameChanged.AddHandler(
            ZTwoArgDelegate(this, &CustomTimerSensorWidget::OnMeasurementNameChanged));
        hub->OnSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &CustomTimerSensorWidget::OnTurnedOn));
        hub->OnSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &CustomTimerSensorWidget::OnTurnedOff));
        hub->OnSensorNameChanged.AddHandler(
            ZTwoArgDelegate(this, &CustomTimerSensorWidget::OnSensorNameChanged));
    }
    Korvel::ISensor* sensor = TimerSensor();
    auto* layout = new QHBoxLayout;
    AddIconLabel(layout, sensor ? ZHWResourceInfo::Instance().GetIconPath(sensor->GetSensorID()) : QString(),
        QStringLiteral("WirelessSensorIcon"));
    AddNameLabel(layout, MeasurementName());
    AddSpacer(layout);
    // Bound to clicked, which Qt does not emit for setChecked(), so a state set from code does not
    // push another undo step. Without a sensor the toggle starts off.
    connect(AddToggleButton(layout, sensor && sensor->IsOn()), &QToolButton::clicked, this,
        &CustomTimerSensorWidget::SlotSensorToggleOnOff);
    connect(AddPropertiesButton(layout), &QToolButton::clicked, this,
        &CustomTimerSensorWidget::SlotSensorProperties);
    setLayout(layout);
}

CustomTimerSensorWidget::~CustomTimerSensorWidget() = default;

Korvel::ISensor* CustomTimerSensorWidget::TimerSensor() const
{
    // The chain from timer to measurement to sensor can end at either link, so callers have to
    // expect null.
    Korvel::IMeasurement* measurement = mTimer ? mTimer->GetMeasurement() : nullptr;
    return measurement ? measurement->GetSensor() : nullptr;
}

QString CustomTimerSensorWidget::MeasurementName() const
{
    Korvel::IMeasurement* measurement = mTimer ? mTimer->GetMeasurement() : nullptr;
    return measurement ? measurement->GetName() : QString();
}

void CustomTimerSensorWidget::SlotSensorProperties()
{
    QList<QObject*> adapters;
    if (Korvel::ISensor* sensor = TimerSensor()) {
        if (QObject* adapter = SensorPropertyAdapterManager::Instance()->GetSensorAdapter(sensor))
            adapters.append(adapter);
    }
    // Called even without a sensor or adapter, in which case the list is empty.
    ShowPropertyDialog(adapters);
}

void CustomTimerSensorWidget::SlotSensorToggleOnOff()
{
    Korvel::ISensor* sensor = TimerSensor();
    QToolButton* toggle = GetToggleButton();
    if (!sensor || !toggle)
        return;
    // The click has already flipped the button, so this is the state the user wants: clicking a
    // row that is off gives true, and both the step's text and its action use it.
    const bool on = toggle->isChecked();
    ZUndoStack::Instance()->Push(new ZDataUndoEnableISensor(ToggleText(on), on, sensor));
}

void CustomTimerSensorWidget::mousePressEvent(QMouseEvent* event)
{
    // Other buttons, and a timer without ports, select nothing.
    if (event->button() == Qt::LeftButton && !mChannels.isEmpty())
        emit SensorSelected(mChannels);
}

bool CustomTimerSensorWidget::IsOurs(const Korvel::SensorEventArgs& args) const
{
    // The null test matters: without it, an event carrying no sensor would match a row that has
    // none.
    Korvel::ISensor* sensor = TimerSensor();
    return sensor && args.mSensor == sensor;
}

void CustomTimerSensorWidget::OnMeasurementNameChanged(Korvel::IKorvel&, Korvel::MeasurementEventArgs& args)
{
    Korvel::IMeasurement* measurement = args.mMeasurement;
    Korvel::ISensor* owner = measurement ? measurement->GetSensor() : nullptr;
    // Drops renames of measurements that belong to other sensors, before any names are compared.
    if (!owner || owner->GetSensorID() != TimerSensorId)
        return;
    const QString name = measurement->GetName();
    // The match is by text, not by pointer. The timer's measurement is read now, after the rename,
    // so its name equals the new one; if another timer's measurement has the same name, the label
    // is merely set to the text it should show anyway. An empty name never replaces the label.
    if (!name.isEmpty() && name == MeasurementName())
        SetNameText(name);
}

void CustomTimerSensorWidget::OnTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetToggleChecked(true);
}

void CustomTimerSensorWidget::OnTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetToggleChecked(false);
}

void CustomTimerSensorWidget::OnSensorNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // IsOurs() has already ruled out a null sensor, so it can be dereferenced here.
    if (IsOurs(args))
        SetNameText(args.mSensor->GetName());
}
