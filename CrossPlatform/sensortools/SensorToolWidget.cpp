/*
 * Keeps a picker menu in step with the hub's sensors of one kind and remembers the selection as an
 * EUID, not as a pointer, looking the sensor up again at each use. Hub events arrive in the OnHub
 * handlers, which filter by kind, call the virtual hooks for subclasses and refill the menu
 * through RebuildSensorMenu. The user's choice comes back through the menu's triggered signal to
 * OnSensorSelected. Until CreateToolBar has made the menu, a rebuild does nothing, so no sensor is
 * selected automatically before then.
 */
#include "CrossPlatform/sensortools/SensorToolWidget.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QDomElement>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// With more than one sensor of the same id the plain names could not be told apart, so the
// qualified name is shown.
QString DisplayNameOf(OrvikHardware* hub, Korvel::ISensor* sensor)
{
    return hub->HasDuplicateSensor(sensor->GetSensorID()) ? sensor->GetQualifiedName() : sensor->GetName();
}
} // namespace

SensorToolWidget::SensorToolWidget(int sensorKind, QWidget* parent)
    : QFrame(parent)
    , mSensorKind(sensorKind)
{
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        hub->OnSensorAdded.AddHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorAppeared));
        hub->OnSensorRemoved.AddHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorRemoved));
        hub->OnSensorRestored.AddHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorAppeared));
        hub->OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorConnected));
        hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorsChanged));
    }
}

SensorToolWidget::~SensorToolWidget()
{
    if (OrvikHardware* hub = OrvikHardware::Instance()) {
        // The delegates must name the same object and methods as in the constructor; a handler
        // left behind would be called on a destroyed panel.
        hub->OnSensorAdded.RemoveHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorAppeared));
        hub->OnSensorRemoved.RemoveHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorRemoved));
        hub->OnSensorRestored.RemoveHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorAppeared));
        hub->OnSensorConnected.RemoveHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorConnected));
        hub->OnSensorNameChanged.RemoveHandler(ZTwoArgDelegate(this, &SensorToolWidget::OnHubSensorsChanged));
    }
    // The menu was created without a parent, and the picker button only refers to it, so it is
    // deleted here.
    delete mSensorMenu;
}

Korvel::ISensor* SensorToolWidget::GetSelectedSensor() const
{
    OrvikHardware* hub = OrvikHardware::Instance();
    return hub && !mSelectedEUID.isNull() ? hub->FindSensorByEuid(mSelectedEUID) : nullptr;
}

Korvel::IInterface* SensorToolWidget::GetSelectedSensorInterface() const
{
    Korvel::ISensor* sensor = GetSelectedSensor();
    return sensor ? sensor->GetInterface() : nullptr;
}

Korvel::IInterface* SensorToolWidget::GetSensorInterface(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::ISensor* sensor = hub && !euid.isNull() ? hub->FindSensorByEuid(euid) : nullptr;
    return sensor ? sensor->GetInterface() : nullptr;
}

void SensorToolWidget::SaveSelectedEUID(QDomElement& element) const
{
    element.setAttribute(QStringLiteral("SelectedEUID"), mSelectedEUID.toString());
}

void SensorToolWidget::LoadSelectedEUID(const QDomElement& element)
{
    // A missing or unreadable attribute gives a null EUID, which means no selection; the next
    // rebuild then picks the first sensor of the kind. The picker's text is not touched here.
    mSelectedEUID = QUuid(element.attribute(QStringLiteral("SelectedEUID")));
}

void SensorToolWidget::OnSensorSelected(QAction* action)
{
    if (action)
        OnSensorSelected(action->data().toUuid());
}

void SensorToolWidget::OnSensorSelected(const QUuid& euid)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    Korvel::ISensor* sensor = hub && !euid.isNull() ? hub->FindSensorByEuid(euid) : nullptr;
    // The hook runs before the assignment, so a subclass can still read the old selection from
    // GetSelectedEUID. An EUID the hub does not know is stored too, but the picker keeps its text.
    OnSensorChosen(euid);
    mSelectedEUID = euid;
    if (sensor)
        SetPickerText(DisplayNameOf(hub, sensor));
}

QToolBar* SensorToolWidget::CreateToolBar(QWidget* parent)
{
    auto* toolBar = new QToolBar(parent);
    toolBar->setObjectName(QStringLiteral("TimerSetupToolBar"));
    toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The menu is made and connected once and reused if another tool bar is created, so that one
    // choice does not arrive twice.
    if (!mSensorMenu) {
        mSensorMenu = new QMenu();
        connect(mSensorMenu, &QMenu::triggered, this,
            static_cast<void (SensorToolWidget::*)(QAction*)>(&SensorToolWidget::OnSensorSelected));
    }
    // The button does not exist yet, so the name of a sensor selected by this rebuild is carried
    // over in the returned text.
    const QString text = RebuildSensorMenu(QUuid());
    mPickerButton = new QToolButton(toolBar);
    mPickerButton->setObjectName(QStringLiteral("TimerPickerButton"));
    mPickerButton->setText(text);
    mPickerButton->setMenu(mSensorMenu);
    mPickerButton->setPopupMode(QToolButton::InstantPopup);
    mPickerButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolBar->addWidget(mPickerButton);
    AddToolBarItems(toolBar);
    return toolBar;
}

void SensorToolWidget::AddToolBarItems(QToolBar*)
{
}
void SensorToolWidget::OnSensorAdded(const QUuid&)
{
}
void SensorToolWidget::OnSensorConnected(const QUuid&)
{
}
void SensorToolWidget::OnSensorChosen(const QUuid&)
{
}
void SensorToolWidget::OnSelectedSensorConnected()
{
}

// Refills the menu and, if nothing is selected, selects the first sensor it lists. A selection
// that is not among the listed sensors is kept, and the result is then empty: with A selected and
// only B present, B is listed but not chosen.
QString SensorToolWidget::RebuildSensorMenu(const QUuid& leftOut)
{
    QString result;
    OrvikHardware* hub = OrvikHardware::Instance();
    if (!mSensorMenu || !hub)
        return result;
    mSensorMenu->clear();
    for (Korvel::ISensor* sensor : hub->GetSensors()) {
        if (!sensor || sensor->GetSensorID() != mSensorKind || sensor->GetEUID() == leftOut)
            continue;
        const QString name = DisplayNameOf(hub, sensor);
        const QUuid euid = sensor->GetEUID();
        if (mSelectedEUID.isNull()) {
            // Same order as in OnSensorSelected: the hook first, then the new selection.
            OnSensorChosen(euid);
            mSelectedEUID = euid;
            result = name;
        } else if (mSelectedEUID == euid) {
            result = name;
        }
        QAction* action = mSensorMenu->addAction(name);
        // The EUID travels with the action; OnSensorSelected reads it back from there.
        action->setData(euid);
    }
    return result;
}

bool SensorToolWidget::IsOfKind(const Korvel::SensorEventArgs& arguments) const
{
    return arguments.mSensor && arguments.mSensor->GetSensorID() == mSensorKind;
}

void SensorToolWidget::SetPickerText(const QString& text)
{
    if (mPickerButton)
        mPickerButton->setText(text);
}

void SensorToolWidget::OnHubSensorAppeared(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (!IsOfKind(arguments))
        return;
    // The subclass hears of the sensor before the rebuild, which may select it and call
    // OnSensorChosen.
    OnSensorAdded(arguments.mSensor->GetEUID());
    SetPickerText(RebuildSensorMenu(QUuid()));
}

void SensorToolWidget::OnHubSensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (!IsOfKind(arguments))
        return;
    mSelectedEUID = QUuid();
    // The sensor is left out by its EUID, so it does not return to the menu even if the hub still
    // lists it during this event.
    SetPickerText(RebuildSensorMenu(arguments.mSensor->GetEUID()));
}

void SensorToolWidget::OnHubSensorConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    // Tested separately because the selection check below does not depend on the kind and also
    // needs the sensor.
    if (!arguments.mSensor)
        return;
    if (IsOfKind(arguments))
        OnSensorConnected(arguments.mSensor->GetEUID());
    if (arguments.mSensor->GetEUID() == mSelectedEUID)
        OnSelectedSensorConnected();
}

void SensorToolWidget::OnHubSensorsChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (IsOfKind(arguments))
        SetPickerText(RebuildSensorMenu(QUuid()));
}
