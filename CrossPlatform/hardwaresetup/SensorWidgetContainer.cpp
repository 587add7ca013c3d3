/*
 * Keeps the rows of one block in a vertical layout and, beside it, in maps from each item to its
 * row. Adding creates the row, enters it in its map, places it in the layout and refits the
 * height; removing undoes these steps. Sensor rows are placed by port, while the other kinds are
 * appended at the end. Map and layout have to change together, because lookups use the maps but
 * the port search walks the layout.
 */
#include "CrossPlatform/hardwaresetup/SensorWidgetContainer.h"

#include "CrossPlatform/hardwaresetup/AccessoryWidget.h"
#include "CrossPlatform/hardwaresetup/CustomTimerSensorWidget.h"
#include "CrossPlatform/hardwaresetup/OutputWidget.h"
#include "CrossPlatform/hardwaresetup/SensorWidget.h"
#include "CrossPlatform/hardwaresetup/VideoSensorWidget.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/CustomerTimerEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"
#include "hardware/measurements/IInterfaceChannel.h"

#include <QDebug>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {

// The adapter sensors that stand for a port rather than a device get no row.
constexpr int HiddenSensorIds[] = { 1129, 221 };
constexpr int SideMargin = 10;

// Guards AddSensorWidget: a null sensor or a hidden id is dropped silently, so HasSensorWidget
// stays false for it after the call.
bool HasRow(Korvel::ISensor* sensor)
{
    if (!sensor)
        return false;
    const int id = sensor->GetSensorID();
    return std::find(std::begin(HiddenSensorIds), std::end(HiddenSensorIds), id) == std::end(HiddenSensorIds);
}

} // namespace

SensorWidgetContainer::SensorWidgetContainer(QWidget* parent)
    : QFrame(parent)
    , mLayout(new QVBoxLayout)
{
    mLayout->setContentsMargins(SideMargin, 0, SideMargin, 0);
    mLayout->setSpacing(0);
    setLayout(mLayout);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorRestored.AddHandler(ZTwoArgDelegate(this, &SensorWidgetContainer::OnSensorRestored));
}

// The rows are Qt children; the handler host takes the subscription back.
SensorWidgetContainer::~SensorWidgetContainer() = default;

// Looks for the row with the smallest port above the sensor's own. With rows for ports 1, 4 and 6
// and a new sensor on port 2, the row of port 4 at item 1 lowers the bound to 4, port 6 no longer
// qualifies, and the index is 1. For port 7 nothing qualifies: the result is false and index is
// left untouched, as it is when the interface is missing or not connected.
bool SensorWidgetContainer::FindSensorInsertIndex(Korvel::ISensor* sensor, int& index) const
{
    Korvel::IInterface* iface = sensor ? sensor->GetInterface() : nullptr;
    if (!iface || !iface->IsConnected())
        return false;
    const int port = sensor->GetPortIndex();
    int bound = PortBound;
    int best = -1;
    for (int item = 0; item < mLayout->count(); ++item) {
        auto* row = qobject_cast<SensorWidget*>(mLayout->itemAt(item)->widget());
        // Output, camera, timer and accessory rows are passed over, but they still count in the
        // item number, which is therefore a valid layout position.
        if (!row || !row->GetSensor())
            continue;
        // Reads the port from the sensor itself, so a sensor has to stay alive as long as its row
        // is in the layout.
        const int rowPort = row->GetSensor()->GetPortIndex();
        if (rowPort > port && rowPort < bound) {
            bound = rowPort;
            best = item;
        }
        // No port can lie closer than the next one, so the search can stop here.
        if (rowPort == port + 1) {
            best = item;
            break;
        }
    }
    if (best < 0)
        return false;
    index = best;
    return true;
}

void SensorWidgetContainer::AddSensorWidget(Korvel::ISensor* sensor)
{
    if (!HasRow(sensor))
        return;
    auto* row = new SensorWidget(sensor, this);
    // The signal has two overloads; only the one that carries channels is passed on.
    connect(row, qOverload<const Korvel::InterfaceChannelCollection&>(&SensorWidgetBase::SensorSelected),
        this, &SensorWidgetContainer::SensorSelected);
    // A sensor added twice gets a fresh row. The old one leaves the layout before the position is
    // sought, so it can neither be found by the search nor shift the index.
    if (SensorWidget* old = mSensorWidgets.value(sensor))
        DropRow(old);
    mSensorWidgets.insert(sensor, row);
    int index = 0;
    if (FindSensorInsertIndex(sensor, index))
        mLayout->insertWidget(index, row);
    else if (!mOutputWidgets.isEmpty())
        mLayout->insertWidget(mLayout->count() - mOutputWidgets.size(), row);
    else
        mLayout->addWidget(row);
    FitHeight();
}

void SensorWidgetContainer::AddVideoSensorWidget(Korvel::IVideoSensor* videoSensor)
{
    if (!videoSensor)
        return;
    // Made without a parent; adding it to the installed layout makes this frame its parent and so
    // its owner.
    auto* row = new VideoSensorWidget(videoSensor, nullptr);
    connect(row, qOverload<const Korvel::InterfaceChannelCollection&>(&SensorWidgetBase::SensorSelected),
        this, &SensorWidgetContainer::SensorSelected);
    mVideoSensorWidgets.insert(videoSensor, row);
    mLayout->addWidget(row);
    FitHeight();
}

void SensorWidgetContainer::AddCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args)
{
    // A timer that already has a row keeps it, and the channels of the repeated event are not
    // used.
    if (!args.mTimer || mCustomTimerWidgets.contains(args.mTimer))
        return;
    auto* row = new CustomTimerSensorWidget(args.mTimer, args.mChannels, nullptr);
    connect(row, qOverload<const Korvel::InterfaceChannelCollection&>(&SensorWidgetBase::SensorSelected),
        this, &SensorWidgetContainer::SensorSelected);
    mCustomTimerWidgets.insert(args.mTimer, row);
    mLayout->addWidget(row);
    FitHeight();
}

void SensorWidgetContainer::AddOutputWidget(Korvel::IOutput* output)
{
    if (!output || mOutputWidgets.contains(output))
        return;
    auto* row = new OutputWidget(output, this);
    mOutputWidgets.insert(output, row);
    mLayout->addWidget(row);
    FitHeight();
}

void SensorWidgetContainer::AddAccessoryWidget(Korvel::IInterface* iface, int kind)
{
    if (!iface)
        return;
    AccessoryWidget* existing = mAccessoryWidgets.value(iface);
    if (existing && existing->GetKind() == kind)
        return;
    auto* row = new AccessoryWidget(iface, kind, this);
    mAccessoryWidgets.insert(iface, row);
    mLayout->addWidget(row);
    FitHeight();
}

// Leaving the layout first lets the caller's FitHeight measure without the row. It stays a child
// of this frame until the event loop deletes it, hence the hide. The deferred deletion also allows
// a removal that starts inside one of the row's own handlers. The caller takes the row out of its
// map or replaces the entry.
void SensorWidgetContainer::DropRow(QWidget* row)
{
    mLayout->removeWidget(row);
    row->hide();
    row->deleteLater();
}

void SensorWidgetContainer::RemoveSensorWidget(Korvel::ISensor* sensor)
{
    // For an unknown sensor take returns null, so removing it twice or without a row does nothing.
    if (SensorWidget* row = mSensorWidgets.take(sensor)) {
        DropRow(row);
        FitHeight();
    }
}

void SensorWidgetContainer::RemoveVideoSensorWidget(Korvel::IVideoSensor* videoSensor)
{
    if (VideoSensorWidget* row = mVideoSensorWidgets.take(videoSensor)) {
        DropRow(row);
        FitHeight();
    }
}

void SensorWidgetContainer::RemoveCustomTimerWidget(const Korvel::CustomerTimerEventArgs& args)
{
    if (args.mChannels.isEmpty() || !mCustomTimerWidgets.contains(args.mTimer))
        return;
    CustomTimerSensorWidget* row = mCustomTimerWidgets.take(args.mTimer);
    mLayout->removeWidget(row);
    // Deleted on the spot, unlike the rows that go through DropRow, so this must not be called
    // from within the row's own code.
    delete row;
    FitHeight();
}

void SensorWidgetContainer::RemoveOutputWidget(Korvel::IOutput* output)
{
    if (OutputWidget* row = mOutputWidgets.take(output)) {
        DropRow(row);
        FitHeight();
    }
}

void SensorWidgetContainer::RemoveAccessoryWidget(Korvel::IInterface* iface)
{
    if (AccessoryWidget* row = mAccessoryWidgets.take(iface)) {
        DropRow(row);
        FitHeight();
    }
}

void SensorWidgetContainer::Clear()
{
    // takeAt returns null once the layout is empty, which ends the loop. It also hands over the
    // layout item, which is deleted here; that does not delete the widget, so the row is scheduled
    // separately.
    while (QLayoutItem* item = mLayout->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            row->hide();
            row->deleteLater();
        }
        delete item;
    }
    mSensorWidgets.clear();
    FitHeight();
}

bool SensorWidgetContainer::HasSensorWidget(Korvel::ISensor* sensor) const
{
    return mSensorWidgets.contains(sensor);
}

SensorWidget* SensorWidgetContainer::FindSensorWidget(Korvel::ISensor* sensor) const
{
    return sensor ? mSensorWidgets.value(sensor) : nullptr;
}

bool SensorWidgetContainer::IsEmpty() const
{
    return mSensorWidgets.isEmpty();
}

void SensorWidgetContainer::FitHeight()
{
    // The layout's minimum covers its rows and margins. It is a snapshot, so the methods that add
    // or remove rows call this last.
    setMinimumHeight(mLayout->minimumSize().height());
}

void SensorWidgetContainer::OnSensorRestored(Korvel::IKorvel&, Korvel::SensorEventArgs& args)
{
    if (args.mSensor)
        qDebug("sensor restored");
}
