/*
 * Places the sockets and icons of sensor adapters in the drawing of an interface. LayoutAdapters
 * walks the port entries and either has LayoutSubPorts build one entry per assigned channel in
 * mSubPorts, or gives an analog adapter a pseudo-interface kept in mAdapterInterfaces. PlaceSocket
 * works from rectangles the ports and adapter icons already have, so those must be set first.
 * LayoutSubPortIcons then reads the socket rectangles, so it has to run after LayoutAdapters.
 */
#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/manager/TolvaneDigitalInterface.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <array>

namespace {

constexpr qint32 FourPortAdapterId = 266;
constexpr qint32 TwoSocketAdapterId = 2055;
constexpr qint32 TimingAdapterId = 1129;
constexpr qint32 GateAdapterId = 1128;
constexpr int AdapterAnalogGroup = 6;

// The four sockets of adapter 266 and their numbers, from the adapter icon's top-left corner. The
// second socket lies far left on purpose: it has no place of its own in the drawing.
constexpr std::array<QPoint, 4> FourPortSockets { QPoint(24, 22), QPoint(-5000, 22), QPoint(24, 5),
    QPoint(6, 3) };
constexpr std::array<QPoint, 4> FourPortNumbers { QPoint(32, 22), QPoint(18, 23), QPoint(31, -2),
    QPoint(2, -2) };

} // namespace

// Returns true when at least one pseudo-interface was made, which is also when mHeight has grown.
bool InterfaceDrawingWidget::LayoutAdapters()
{
    bool madePseudoInterface = false;
    // Copied: a pseudo-interface changes the port entry but never the list.
    const SetupChannelVector entries = mInterfaceInfo->mChannels;
    for (SetupChannelInfo* port : entries) {
        Korvel::ISensor* sensor = port->mChannel ? port->mChannel->GetSensor() : nullptr;
        // A port without a live sensor gets id 0, which matches neither 1129 nor 1128. It can
        // still enter the first branch through mSensorId, and LayoutSubPorts then returns at once
        // on the null sensor.
        const qint32 sensorId = sensor ? sensor->GetSensorID() : 0;
        if (sensorId == TimingAdapterId || sensorId == GateAdapterId || port->mSensorId == FourPortAdapterId
            || port->mSensorId == TwoSocketAdapterId) {
            LayoutSubPorts(*port, sensor);
        } else if (sensor && port->mPortType == OrvikInterfaceChannel::SensorBusPort
            && ZDatasheetCatalog::Instance().SensorGroupContains(sensorId, AdapterAnalogGroup)) {
            // The extra row is shared: three analog adapters raise the height by one RowHeight,
            // not three.
            if (!madePseudoInterface)
                mHeight += RowHeight;
            madePseudoInterface = true;
            AddAnalogAdapterInterface(port);
        }
    }
    return madePseudoInterface;
}

// The sensor must not be null, since its id is read before any check. Nothing is appended for a
// sensor that is not one of the four adapters.
void InterfaceDrawingWidget::AddSocketInputs(std::vector<qint64>& inputs, Korvel::ISensor* sensor) const
{
    const qint32 id = sensor->GetSensorID();
    if (id != TimingAdapterId && id != GateAdapterId && id != FourPortAdapterId && id != TwoSocketAdapterId)
        return;
    auto* orvikSensor = dynamic_cast<OrvikSensor*>(sensor);
    if (!mDigitalInterface || !orvikSensor)
        return;
    const QVector<OrvikInterfaceChannel*> sockets = mDigitalInterface->GetPortAssignments(orvikSensor);
    // The count goes in ahead of the sockets' own values, so gaining or losing a socket shows in
    // the list by itself.
    inputs.push_back(sockets.size());
    for (OrvikInterfaceChannel* socket : sockets)
        AddChannelInputs(inputs, socket, false);
}

// The place of a channel in the assignment list becomes the socket's port number, which the mouse
// handling later uses to tell the sockets apart. Each socket points back at the adapter entry, so
// that entry must outlive it.
void InterfaceDrawingWidget::LayoutSubPorts(SetupChannelInfo& adapter, Korvel::ISensor* sensor)
{
    auto* orvikSensor = dynamic_cast<OrvikSensor*>(sensor);
    if (!mDigitalInterface || !orvikSensor)
        return;
    const QVector<OrvikInterfaceChannel*> assignments = mDigitalInterface->GetPortAssignments(orvikSensor);
    for (int k = 0; k < assignments.size(); ++k) {
        auto* socket = new SetupChannelInfo;
        mSubPorts.push_back(socket);
        // Filled first, so that the number, parent, centre and radius set below are the ones that
        // remain.
        FillEntry(*socket, assignments[k]);
        socket->mPortNumber = k;
        socket->mParent = &adapter;
        socket->mCenter = QPoint(0, 0);
        socket->mRadius = 4;
        PlaceSocket(adapter, *socket, k);
    }
}

void InterfaceDrawingWidget::PlaceSocket(SetupChannelInfo& adapter, SetupChannelInfo& socket, int k)
{
    // A top of 0 stands for an icon not yet placed. Adapter 2055 is exempt because its sockets
    // copy port rectangles and do not use this corner.
    const QPoint corner = adapter.mIconRect.topLeft();
    // Sockets placed around the adapter's icon have no place while it has none: they would land on
    // the picture's corner.
    if (adapter.mSensorId != TwoSocketAdapterId && adapter.mIconRect.top() == 0) {
        ReportOnce(QStringLiteral("adapter %1 sits on a port without a place in the picture")
                       .arg(adapter.mSensorId));
        return;
    }
    switch (adapter.mSensorId) {
    case FourPortAdapterId: {
        // Keeps the index inside the two four-element tables; a fifth socket, k = 4, would share
        // the place of socket 0.
        const int j = k % 4;
        // With the icon's corner at (100, 50), socket 0 gets a 10 by 10 rectangle at (120, 72),
        // and its number an 8 by 8 one at (128, 72).
        socket.mPortRect
            = QRect(FourPortSockets[j].x() - 4, FourPortSockets[j].y(), 10, 10).translated(corner);
        socket.mNumberRect
            = QRect(FourPortNumbers[j].x() - 4, FourPortNumbers[j].y(), 8, 8).translated(corner);
        break;
    }
    case TwoSocketAdapterId: {
        // The adapter's sockets are the interface's own ports.
        SetupChannelVector& entries = mInterfaceInfo->mChannels;
        if (k >= static_cast<int>(entries.size())) {
            ReportOnce(QStringLiteral("adapter %1 has socket %2 on a port the interface lacks")
                           .arg(adapter.mSensorId)
                           .arg(k + 1));
            break;
        }
        socket.mPortRect = entries[k]->mPortRect;
        // For a port 20 high, both numbers start 25 below the port's top; the first is 40 high and
        // the second 15.
        const int h = socket.mPortRect.height();
        if (k == 0) {
            socket.mNumberRect = socket.mPortRect.adjusted(-10, h + 5, 15, h + 25);
        } else if (k == 1) {
            socket.mNumberRect = socket.mPortRect.adjusted(10, h + 5, 0, h);
            entries[k]->mNoWarning = true;
        }
        break;
    }
    default:
        // Even sockets sit 4 from the icon's left edge and odd ones 20, all on one line.
        socket.mPortRect = QRect(k % 2 == 1 ? 20 : 4, 8, 9, 9).translated(corner);
        break;
    }
}

void InterfaceDrawingWidget::LayoutSubPortIcons()
{
    for (size_t i = 0; i < mSubPorts.size(); ++i) {
        SetupChannelInfo& socket = *mSubPorts[i];
        const SetupChannelInfo& adapter = *socket.mParent;
        if (socket.mSensorId == UnplacedSensorId)
            continue;
        // The first two sockets of these adapters get no icon rectangle from this method.
        if ((adapter.mSensorId == FourPortAdapterId || adapter.mSensorId == TwoSocketAdapterId)
            && (socket.mPortNumber == 0 || socket.mPortNumber == 1))
            continue;
        const bool twoPorts = IsTwoPortSensor(socket.mSensorId);
        if ((socket.mSensor || socket.mProbeId != 0) && adapter.mIconRect.top() != 0) {
            // The icon hangs AdapterDrop below the adapter's own. mRowRects takes a pointer to the
            // rectangle, so the move to the left further down still reaches it, and the entry must
            // live as long as that list is used.
            socket.mIconRect = adapter.mIconRect.translated(0, AdapterDrop);
            if (!twoPorts)
                mRowRects.push_back(&socket.mIconRect);
            if (!socket.mNoWarning)
                socket.mIconRect.moveLeft(socket.mPortRect.center().x() - 16);
        }
        if (twoPorts) {
            // A two-port sensor is centred between its socket and the next: centres at 104 and 120
            // give a middle of 112 and a left edge of 96. The last socket in the list has no next
            // one and uses its own centre.
            const SetupChannelInfo* next = i + 1 < mSubPorts.size() ? mSubPorts[i + 1] : nullptr;
            const int nextX = next ? next->mPortRect.center().x() : socket.mPortRect.center().x();
            const int middle = (socket.mPortRect.center().x() + nextX) / 2;
            socket.mIconRect = QRect(middle - 16, socket.mIconRect.top(), 32, 32);
            mRowRects.push_back(&socket.mIconRect);
            socket.mNoWarning = true;
            // The next socket belongs to the same sensor and must not get a second icon.
            ++i;
        }
    }
}

void InterfaceDrawingWidget::AddAnalogAdapterInterface(SetupChannelInfo* port)
{
    SetupInterfaceInfo* pseudo = SetupInterfaceInfo::MakeAnalogAdapterInterface(
        *port, DrawingIcons::ByCatalogId(SetupChannelInfo::AnalogAdapterSensorId));
    SetupChannelInfo* analog = pseudo->mChannels.front();
    // One pseudo-interface is kept per port. On a repeat, the earlier one is deleted through its
    // channel's back pointer before the map entry takes the new channel, because the map is what
    // still leads to it.
    const auto earlier = mAdapterInterfaces.find(port);
    if (earlier != mAdapterInterfaces.end()) {
        delete earlier->second->mInterfaceInfo;
        earlier->second = analog;
        return;
    }
    mAdapterInterfaces.emplace(port, analog);
}
