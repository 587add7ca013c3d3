/*
 * Builds one sensor's row and keeps it in step with the hardware hub, which raises its events for
 * whichever sensor changed, so each handler first compares the sensor in the arguments with its
 * own. User actions run the other way: the toggle and the removal menu change nothing directly but
 * push commands on ZUndoStack, so they can be undone. The icon and name follow connection, the
 * toggle follows the on and off events. The sensor pointer is fixed at construction.
 */
#include "CrossPlatform/hardwaresetup/VideoSensorWidget.h"

#include "CrossPlatform/movie/RemoveDisconnectedVideoSensorCommand.h"
#include "CrossPlatform/movie/RemoveVideoSensorCommand.h"
#include "CrossPlatform/propertyadapters/sensors/PropertyVideoSensorAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/SensorPropertyAdapterManager.h"
#include "CrossPlatform/propertyadapters/sensors/VideoPropertyAdapters.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataUndoEnableIVideoSensor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/VideoSensorConnectionEventArgs.h"
#include "hardware/manager/events/VideoSensorEventArgs.h"
#include "hardware/measurements/IVideoSensor.h"

#include <QAction>
#include <QDebug>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>

namespace {

constexpr int RemoveVideoSensorText = 10467;
constexpr int RemoveActionData = 1;

} // namespace

VideoSensorWidget::VideoSensorWidget(Korvel::IVideoSensor* videoSensor, QWidget* parent)
    : SensorWidgetBase(parent)
    , mVideoSensor(videoSensor)
{
    // Without a hub the row is still built and shows the sensor's state of this moment, but no
    // later event reaches it.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance()) {
        hub->OnVideoSensorConnected.AddHandler(ZTwoArgDelegate(this, &VideoSensorWidget::OnConnected));
        hub->OnVideoSensorDisconnected.AddHandler(ZTwoArgDelegate(this, &VideoSensorWidget::OnDisconnected));
        hub->OnVideoSensorTurnedOn.AddHandler(ZTwoArgDelegate(this, &VideoSensorWidget::OnTurnedOn));
        hub->OnVideoSensorTurnedOff.AddHandler(ZTwoArgDelegate(this, &VideoSensorWidget::OnTurnedOff));
        hub->OnVideoSensorNameChanged.AddHandler(ZTwoArgDelegate(this, &VideoSensorWidget::OnNameChanged));
    }
    auto* layout = new QHBoxLayout;
    AddIconLabel(layout, ZHWResourceInfo::Instance().GetIconPath(mVideoSensor->GetSensorID()),
        QStringLiteral("WirelessSensorIcon"));
    AddNameLabel(layout, mVideoSensor->GetName());
    AddSpacer(layout);
    // QToolButton::clicked comes from a click and not from setChecked(), so a state set by program
    // code does not push a command of its own.
    connect(AddToggleButton(layout, mVideoSensor->IsEnabled()), &QToolButton::clicked, this,
        &VideoSensorWidget::SlotSensorToggleOnOff);
    connect(
        AddPropertiesButton(layout), &QToolButton::clicked, this, &VideoSensorWidget::SlotSensorProperties);
    setLayout(layout);
}

VideoSensorWidget::~VideoSensorWidget() = default;

void VideoSensorWidget::SlotSensorProperties()
{
    QList<QObject*> adapters;
    if (mVideoSensor) {
        if (VideoPropertyAdapters* pair
            = SensorPropertyAdapterManager::Instance()->GetVideoAdapters(mVideoSensor)) {
            if (pair->mSensorAdapter)
                adapters.append(pair->mSensorAdapter);
        }
    }
    // The dialog is asked for even when no adapter was found; the list is then empty.
    ShowPropertyDialog(adapters);
}

void VideoSensorWidget::SlotSensorToggleOnOff()
{
    QToolButton* toggle = GetToggleButton();
    if (!mVideoSensor || !toggle)
        return;
    // A checkable button has already flipped when clicked arrives, so isChecked() is the state the
    // user wants, not the one being left. The same value picks the command's text.
    const bool on = toggle->isChecked();
    ZUndoStack::Instance()->Push(new ZDataUndoEnableIVideoSensor(ToggleText(on), on, mVideoSensor));
}

void VideoSensorWidget::mousePressEvent(QMouseEvent* event)
{
    // The null test here is the one AskRemoval relies on: it uses mVideoSensor without testing it
    // again. Other buttons do nothing on the row.
    if (mVideoSensor && event->button() == Qt::RightButton)
        AskRemoval(event->globalPos());
}

void VideoSensorWidget::AskRemoval(const QPoint& globalPosition)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("VideoSensorMenu"));
    menu.addAction(ZResourceManager::GetString(RemoveVideoSensorText))->setData(RemoveActionData);
    QAction* chosen = IUserAsker::Instance().ExecMenu(&menu, globalPosition);
    // A menu closed without a choice gives null, which has to be tested before the action's data
    // is read.
    if (!chosen || chosen->data().toInt() != RemoveActionData)
        return;
    if (mVideoSensor->IsConnected()) {
        ZUndoStack::Instance()->Push(new RemoveVideoSensorCommand(mVideoSensor));
        return;
    }
    // Only an absent sensor reaches this question; a refusal leaves everything as it was.
    if (!ConfirmRemoval())
        return;
    // An absent sensor may still have an interface, and then the same command serves as for a
    // connected one. Without an interface the command for disconnected sensors is needed.
    if (mVideoSensor->GetInterface())
        ZUndoStack::Instance()->Push(new RemoveVideoSensorCommand(mVideoSensor));
    else
        ZUndoStack::Instance()->Push(new RemoveDisconnectedVideoSensorCommand(mVideoSensor));
}

void VideoSensorWidget::OnConnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    if (mVideoSensor == args.mSensor) {
        qDebug("DIREZIDADIZ: Inside VideoSensorWidget::OnVideoSensorConnected where we'll enable the name & "
               "icon "
               "because mVideoSensor == args.mSensor");
        SetLabelsEnabled(true);
        return;
    }
    qDebug("DIREZIDADIZ: Inside VideoSensorWidget::OnVideoSensorConnected where we didn't enable the name & "
           "icon "
           "because mVideoSensor != args.mSensor");
}

void VideoSensorWidget::OnDisconnected(Korvel::IKorvel&, Korvel::VideoSensorConnectionEventArgs& args)
{
    // Disconnecting only disables the labels; the row stays, and OnConnected enables them again
    // for the same sensor.
    if (mVideoSensor == args.mSensor)
        SetLabelsEnabled(false);
}

void VideoSensorWidget::OnTurnedOn(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    if (mVideoSensor == args.mSensor)
        SetToggleChecked(true);
}

void VideoSensorWidget::OnTurnedOff(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    if (mVideoSensor == args.mSensor)
        SetToggleChecked(false);
}

void VideoSensorWidget::OnNameChanged(Korvel::IKorvel&, Korvel::VideoSensorEventArgs& args)
{
    // The name is read afresh from the sensor, since the arguments serve only to tell which sensor
    // changed.
    if (mVideoSensor && mVideoSensor == args.mSensor)
        SetNameText(mVideoSensor->GetName());
}
