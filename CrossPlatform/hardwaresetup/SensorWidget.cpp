/*
 * Builds one sensor's row from the parts the base class offers and keeps it in step with the hub.
 * The constructor subscribes to the hub's events and lays out icon, name, badge and buttons; the
 * handlers then pick out the events about this row's sensor and refresh the part concerned. User
 * actions run the other way: a click on the toggle or a confirmed removal pushes an undo command,
 * while the hub's on and off events set the toggle. A left press on the row announces the sensor's
 * channels.
 */
#include "CrossPlatform/hardwaresetup/SensorWidget.h"

#include "CrossPlatform/propertyadapters/commands/RemoveDisconnectedSensorUndoCmd.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableISensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/manager/events/StressStrainUsageChangedEventArgs.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int StressStrainBadgeEntry = 4000;
constexpr int StressStrainBadgeTooltip = 13621;
constexpr int RemoveAbsentSensorText = 10467;

// The interfaces whose rows name the sensor's ports.
bool NamesPorts(int interfaceType)
{
    static const int types[] = { 4, 6, 7, 8, 9, 10, 13, 16, 22, 25, 26, 28 };
    return std::find(std::begin(types), std::end(types), interfaceType) != std::end(types);
}

} // namespace

SensorWidget::SensorWidget(Korvel::ISensor* sensor, QWidget* parent)
    : SensorWidgetBase(parent)
    , mSensor(sensor)
{
    // Without a hub the row is still built, but it then shows only the state read here. The base
    // class's handler host ends these subscriptions.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnSensorConnected.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnConnected));
        hub->OnSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnDisconnected));
        hub->OnSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnTurnedOn));
        hub->OnSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnTurnedOff));
        hub->OnSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnNameChanged));
        // Both name events share one handler, because it reads the name afresh from the sensor
        // instead of taking it from the event.
        hub->OnSensorDisplayNameChanged.AddHandler(ZTwoArgDelegate(this, &SensorWidget::OnNameChanged));
        hub->OnStressStrainUsageChanged.AddHandler(
            ZTwoArgDelegate(this, &SensorWidget::OnStressStrainUsageChanged));
    }
    auto* layout = new QHBoxLayout;
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    const int sensorId = mSensor ? mSensor->GetSensorID() : 0;
    AddIconLabel(layout, catalog.GetIconPath(sensorId), QStringLiteral("WirelessSensorIcon"));
    mStressStrainBadge = new QLabel(this);
    mStressStrainBadge->setObjectName(QStringLiteral("WirelessSensorIcon"));
    mStressStrainBadge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    const QString badge = catalog.GetIconPath(StressStrainBadgeEntry);
    if (!badge.isEmpty())
        mStressStrainBadge->setPixmap(QIcon(badge).pixmap(32, 32));
    mStressStrainBadge->setToolTip(ZResourceManager::GetString(StressStrainBadgeTooltip));
    mStressStrainBadge->hide();
    AddNameLabel(layout, DisplayedName(mSensor));
    SetLabelsEnabled(mSensor && mSensor->IsConnected());
    AddSpacer(layout);
    layout->addWidget(mStressStrainBadge);
    // For a sensor in the unswitchable group no toggle is made, so GetToggleButton stays null and
    // the on and off handlers have no effect on the row.
    if (mSensor && !ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, UnswitchableSensorGroup)) {
        // The slot hangs on clicked, not toggled: setChecked emits only toggled, so a hub event
        // that moves the toggle does not push another undo command.
        connect(AddToggleButton(layout, mSensor->IsOn()), &QToolButton::clicked, this,
            &SensorWidget::SlotSensorToggleOnOff);
        connect(
            AddPropertiesButton(layout), &QToolButton::clicked, this, &SensorWidget::SlotSensorProperties);
    }
    setLayout(layout);
}

SensorWidget::~SensorWidget() = default;

QString SensorWidget::DisplayedName(Korvel::ISensor* sensor)
{
    if (!sensor)
        return QString();
    Korvel::IInterface* iface = sensor->GetInterface();
    // The name with its port is used only when the interface is known and its type is in the list;
    // a sensor without an interface shows its plain name.
    return iface && NamesPorts(iface->GetType()) ? sensor->GetNameWithPort() : sensor->GetName();
}

void SensorWidget::SlotSensorProperties()
{
    QList<QObject*> adapters;
    if (mSensor) {
        if (QObject* adapter = SensorPropertyAdapterManager::Instance()->GetSensorAdapter(mSensor))
            adapters.append(adapter);
    }
    ShowPropertyDialog(adapters);
}

void SensorWidget::SlotSensorToggleOnOff()
{
    QToolButton* toggle = GetToggleButton();
    if (!mSensor || !toggle)
        return;
    // Qt flips a checkable button before it emits clicked, so isChecked already gives the state
    // the user wants, not the one being left.
    const bool on = toggle->isChecked();
    ZUndoStack::Instance()->Push(new ZDataUndoEnableISensor(ToggleText(on), on, mSensor));
}

// Buttons other than the left one lead to AskRemoval, which returns at once unless the hub lists
// the sensor as unconnected. The event is not passed to the base class, so a press on the row goes
// no further.
void SensorWidget::mousePressEvent(QMouseEvent* event)
{
    if (!mSensor)
        return;
    if (event->button() == Qt::LeftButton) {
        emit SensorSelected(mSensor->GetChannels());
        return;
    }
    AskRemoval(event->globalPos());
}

// Runs in two steps, the menu and then the question, and leaves without a change when either is
// declined. Membership in the hub's unconnected list is tested before the menu opens and again
// before the command is pushed; both tests compare pointers and do not touch the sensor itself.
void SensorWidget::AskRemoval(const QPoint& globalPosition)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub || !hub->GetUnconnectedSensors().contains(mSensor))
        return;
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("AbsentSensorMenu"));
    menu.addAction(ZResourceManager::GetString(RemoveAbsentSensorText));
    if (!IUserAsker::Instance().ExecMenu(&menu, globalPosition))
        return;
    if (!ConfirmRemoval())
        return;
    // The question ran a nested loop: the sensor may have gone meanwhile.
    if (!hub->GetUnconnectedSensors().contains(mSensor))
        return;
    ZUndoStack::Instance()->Push(new RemoveDisconnectedSensorUndoCmd(mSensor, nullptr));
}

// The hub reports events for its sensors to every subscribed row, so the handlers use this pointer
// comparison to find their own. A row without a sensor matches nothing, even an event whose sensor
// is null.
bool SensorWidget::IsOurs(const Korvel::SensorEventArgs& args) const
{
    return mSensor && args.mSensor == mSensor;
}

void SensorWidget::OnConnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetLabelsEnabled(true);
}

void SensorWidget::OnDisconnected(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetLabelsEnabled(false);
}

void SensorWidget::OnTurnedOn(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    // Covers changes that did not start at this button, so the toggle shows the sensor's state
    // whoever switched it.
    if (IsOurs(args))
        SetToggleChecked(true);
}

void SensorWidget::OnTurnedOff(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetToggleChecked(false);
}

void SensorWidget::OnNameChanged(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (IsOurs(args))
        SetNameText(DisplayedName(mSensor));
}

// One event serves two rows: when the use moves from sensor A to sensor B, A's row matches
// mPreviousSensor and hides its badge, while B's row matches mSensor and shows it. Other rows
// match neither and stay as they are.
void SensorWidget::OnStressStrainUsageChanged(
    Korvel::IKorvel&, Korvel::StressStrainUsageChangedEventArgs& args)
{
    if (!mSensor)
        return;
    if (args.mPreviousSensor == mSensor)
        mStressStrainBadge->hide();
    else if (args.mSensor == mSensor)
        mStressStrainBadge->show();
}
