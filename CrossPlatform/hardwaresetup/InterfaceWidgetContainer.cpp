/*
 * Stacks one interface's title, an optional drawing row and the container of its sensor, camera,
 * output, accessory and timer rows in a vertical layout, and hands each request to the part that
 * carries it out. The record's flags steer the build and later calls: they decide whether a
 * drawing exists, which title controls follow the connection, and whether sensors get rows at all.
 * Title and drawing may both be absent, so methods test them first, while the row container is
 * built in every case and used without a test. A selection in the rows reaches the drawing through
 * a signal connection made in the constructor.
 */
#include "CrossPlatform/hardwaresetup/InterfaceWidgetContainer.h"

#include "CrossPlatform/hardwaresetup/CollapseImageWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"
#include "CrossPlatform/hardwaresetup/InterfaceTitleWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The computer's own sensors.
constexpr int BuiltInInterfaceType = 23;
} // namespace

InterfaceWidgetContainer::InterfaceWidgetContainer(
    SetupInterfaceInfo* info, InterfaceTitleWidget* title, QWidget* parent)
    : QFrame(parent)
    , mInfo(info)
    , mLayout(new QVBoxLayout)
    , mTitle(title)
{
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(0);
    if (mTitle)
        mLayout->addWidget(mTitle);
    // mDrawing and mCollapse stay null unless the record carries this flag, so a non-null mDrawing
    // also means that a record was given at construction.
    if (mInfo && (mInfo->mFlags & SetupInterfaceInfo::DrawingFlag)) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 10, 0, 0);
        row->setSpacing(0);
        mCollapse = new CollapseImageWidget(this);
        mCollapse->setContentsMargins(0, 0, 0, 0);
        mCollapse->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        connect(mCollapse, &CollapseImageWidget::SignalCollapseDrawing, this,
            &InterfaceWidgetContainer::SlotCollapseDrawing);
        row->addWidget(mCollapse);
        mDrawing = new InterfaceDrawingWidget(mInfo, this);
        mDrawing->setContentsMargins(10, 0, 0, 0);
        row->addWidget(mDrawing);
        // The expanding spacer takes the spare width, which keeps the button and the drawing
        // together at the leading edge.
        row->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Preferred));
        mLayout->addLayout(row);
    }
    // Built without a parent: setLayout below gives this block ownership of the widgets in the
    // layout, this container and the title among them.
    mSensorContainer = new SensorWidgetContainer(nullptr);
    mLayout->addWidget(mSensorContainer);
    // Must come after both the drawing and the container exist; without a drawing the selection
    // has no receiver here.
    if (mDrawing) {
        connect(mSensorContainer, &SensorWidgetContainer::SensorSelected, mDrawing,
            &InterfaceDrawingWidget::SlotSensorSelected);
    }
    setLayout(mLayout);
}

InterfaceWidgetContainer::~InterfaceWidgetContainer() = default;

void InterfaceWidgetContainer::SlotCollapseDrawing()
{
    // isHidden tells whether the drawing itself was hidden, not whether it is on screen, so the
    // toggle also works while the whole block is out of view.
    if (mDrawing)
        mDrawing->setVisible(mDrawing->isHidden());
}

void InterfaceWidgetContainer::SetConnected(bool connected)
{
    if (!mTitle)
        return;
    mTitle->UpdateInterfaceIcon(connected);
    mTitle->UpdateDeviceIdLabel(connected);
    // Without a record no flag is set, so only the icon and the device id label follow the
    // connection.
    const quint32 flags = mInfo ? mInfo->mFlags : 0;
    const std::pair<quint32, QWidget*> controls[] = {
        { SetupInterfaceInfo::BatteryFlag, mTitle->GetBatteryLabel() },
        { SetupInterfaceInfo::DisconnectFlag, mTitle->GetDisconnectButton() },
        { SetupInterfaceInfo::PropertiesFlag, mTitle->GetPropertiesButton() },
        { SetupInterfaceInfo::RemoteLoggingFlag, mTitle->GetRemoteLoggingButton() },
    };
    for (const auto& control : controls) {
        // A control whose flag is missing is left as it is, not hidden. With only BatteryFlag set,
        // the battery label follows connected and the three buttons are not touched.
        if ((flags & control.first) && control.second)
            control.second->setVisible(connected);
    }
}

void InterfaceWidgetContainer::AddSensor(Korvel::ISensor* sensor)
{
    // An interface with a single built-in sensor shows that sensor's name in its title instead of
    // a row, so the container never hears of the sensor from here.
    if (mInfo && (mInfo->mFlags & SetupInterfaceInfo::SingleSensorFlag)) {
        if (mTitle)
            mTitle->UpdateSingleSensorName();
        return;
    }
    mSensorContainer->AddSensorWidget(sensor);
    // Comes after the row is added, so that the title's icon is renewed against the new set of
    // rows.
    RefreshBuiltInLook();
}

bool InterfaceWidgetContainer::HasSensorWidget(Korvel::ISensor* sensor) const
{
    return mSensorContainer->HasSensorWidget(sensor);
}

void InterfaceWidgetContainer::RemoveSensorWidget(Korvel::ISensor* sensor)
{
    mSensorContainer->RemoveSensorWidget(sensor);
    RefreshBuiltInLook();
}

void InterfaceWidgetContainer::RefreshBuiltInLook()
{
    if (mTitle && mInfo && mInfo->mInterfaceType == BuiltInInterfaceType)
        mTitle->UpdateInterfaceIcon(false);
}

void InterfaceWidgetContainer::AddVideoSensorWidget(Korvel::IVideoSensor* camera)
{
    // A single-sensor interface gets no camera row either; a null camera is ignored.
    if (!camera || (mInfo && (mInfo->mFlags & SetupInterfaceInfo::SingleSensorFlag)))
        return;
    mSensorContainer->AddVideoSensorWidget(camera);
}

void InterfaceWidgetContainer::RemoveVideoSensorWidget(Korvel::IVideoSensor* camera)
{
    mSensorContainer->RemoveVideoSensorWidget(camera);
}

void InterfaceWidgetContainer::AddOutputWidget(Korvel::IOutput* output)
{
    mSensorContainer->AddOutputWidget(output);
}

void InterfaceWidgetContainer::RemoveOutputWidget(Korvel::IOutput* output)
{
    mSensorContainer->RemoveOutputWidget(output);
}

void InterfaceWidgetContainer::AddAccessoryWidget(Korvel::IInterface* iface, int kind)
{
    mSensorContainer->AddAccessoryWidget(iface, kind);
}

void InterfaceWidgetContainer::RemoveAccessoryWidget(Korvel::IInterface* iface)
{
    mSensorContainer->RemoveAccessoryWidget(iface);
}

void InterfaceWidgetContainer::AddCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args)
{
    mSensorContainer->AddCustomTimerWidget(args);
}

void InterfaceWidgetContainer::RemoveCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args)
{
    mSensorContainer->RemoveCustomTimerWidget(args);
}

void InterfaceWidgetContainer::UpdateDrawing()
{
    if (mDrawing)
        mDrawing->Relayout();
}

void InterfaceWidgetContainer::UpdateExpansionPort()
{
    // mInfo was not null when the drawing was built, since the constructor makes a drawing only
    // for a record.
    if (mDrawing)
        mDrawing->ShowExpansionPort(mInfo);
}

void InterfaceWidgetContainer::ResetDrawing()
{
    if (mDrawing)
        mDrawing->ClearDrawing();
}

void InterfaceWidgetContainer::PrepareForRemoval()
{
    // Nothing is deleted here: the parts only let go of what they hold outside the block, and the
    // widgets live on until the block itself is destroyed.
    if (mDrawing)
        mDrawing->DropRecord();
    if (mTitle) {
        mTitle->CloseRemoteLoggingDialog();
        mTitle->UnsubscribeAll();
    }
}
