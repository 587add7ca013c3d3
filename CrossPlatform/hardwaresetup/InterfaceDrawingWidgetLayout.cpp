#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IOutput.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QDebug>

#include <algorithm>

namespace {

// Type codes whose pictures the layout moves or whose icons it places by rules of their own.
constexpr int FennetType = 3;
constexpr int GorlamType = 4;
constexpr int HandheldType = 6;
constexpr int HL450Type = 9;
constexpr int HL300Type = 10;
constexpr int RQ940Type = 13;
constexpr int PolarimeterType = 21;

constexpr int HandheldSidePorts = 4;
// The expansion-port panel's place below the picture.
constexpr int ExpansionDrop = 250;
constexpr int UpperIconRise = 40;
constexpr int LowerIconGap = 9;
constexpr int ExpansionAnalogRow = 210;

bool NeedsAnalogAdapter(Korvel::ISensor& sensor)
{
    if (sensor.GetSensorID() == SetupChannelInfo::AnalogAdapterSensorId)
        return true;
    if (!sensor.InGroup6())
        return false;
    const QVector<Korvel::IInterfaceChannel*> channels = sensor.GetChannels();
    return channels.isEmpty() || !channels.first() || !channels.first()->IsExpansionAnalogChannel();
}

bool HasUserTimers(Korvel::IInterfaceChannel* channel)
{
    auto* own = dynamic_cast<OrvikInterfaceChannel*>(channel);
    return own && !own->GetCustomTimers().isEmpty();
}

qint64 Address(const void* pointer)
{
    return static_cast<qint64>(reinterpret_cast<quintptr>(pointer));
}

QRect PortSquare(const QPoint& offset, const SetupChannelInfo& entry)
{
    const int r = entry.mRadius;
    return QRect(
        offset.x() + entry.mCenter.x() - r, offset.y() + entry.mCenter.y() - r, 2 * r + 1, 2 * r + 1);
}

} // namespace

void InterfaceDrawingWidget::ReportOnce(const QString& problem)
{
    if (mReported.contains(problem))
        return;
    mReported.insert(problem);
    qWarning().noquote() << QStringLiteral("InterfaceDrawingWidget : ") + problem;
}

void InterfaceDrawingWidget::LayOutAfresh()
{
    mExtraRow = false;
    if (mInterfaceInfo)
        mInterfaceInfo->mImageOffset = QPoint(0, 0);
    LayoutChannels();
    if (!mInterfaceInfo)
        return;
    // Copied, not swapped: the buffers keep their room, and a layout run inside this one cannot
    // leave older inputs behind.
    mLayoutInputs = mNextInputs;
    mLaidOutEntries = mInterfaceInfo->mChannels;
    mLaidOutOffset = mInterfaceInfo->mImageOffset;
    mLaidOut = true;
}

void InterfaceDrawingWidget::CollectLayoutInputs(std::vector<qint64>& inputs) const
{
    inputs.clear();
    inputs.push_back(Address(mInterfaceInfo));
    if (!mInterfaceInfo)
        return;
    const QImage& image = mInterfaceInfo->mImage;
    Korvel::IInterface* iface = Interface();
    inputs.insert(inputs.end(),
        { mInterfaceInfo->mInterfaceType, image.isNull() ? 0 : 1, image.width(), image.height(),
            ZDatasheetCatalog::Instance().GetGeneration(), Address(mDigitalInterface), Address(iface) });
    if (!iface)
        return;
    inputs.push_back((iface->IsExpansionPortActive() ? 1 : 0) + (iface->IsExpansionPortPresent() ? 2 : 0));
    const QVector<Korvel::IInterfaceChannel*> channels = iface->GetChannels();
    inputs.push_back(channels.size());
    for (Korvel::IInterfaceChannel* channel : channels)
        AddChannelInputs(inputs, channel, true);
}

void InterfaceDrawingWidget::AddChannelInputs(
    std::vector<qint64>& inputs, Korvel::IInterfaceChannel* channel, bool withSockets) const
{
    inputs.push_back(Address(channel));
    if (!channel)
        return;
    Korvel::ISensor* sensor = channel->GetSensor();
    Korvel::IOutput* output = channel->GetOutput();
    const qint64 flags = (channel->IsConnected() ? 1 : 0) + (channel->IsExpansionChannel() ? 2 : 0)
        + (channel->IsExpansionAnalogChannel() ? 4 : 0) + (channel->IsExpansionDigitalChannel() ? 8 : 0)
        + (HasUserTimers(channel) ? 16 : 0) + (output && output->IsEnabled() ? 32 : 0)
        + (sensor && NeedsAnalogAdapter(*sensor) ? 64 : 0);
    inputs.push_back(Address(sensor));
    inputs.push_back(sensor ? sensor->GetSensorID() : 0);
    inputs.push_back(channel->GetProbeType());
    inputs.push_back(channel->GetKind());
    inputs.push_back(flags);
    inputs.push_back(sensor ? sensor->GetChannels().size() : 0);
    // A socket's own sockets are never laid out.
    if (sensor && withSockets)
        AddSocketInputs(inputs, sensor);
}

bool InterfaceDrawingWidget::IsLayoutCurrent(const std::vector<qint64>& inputs) const
{
    return mLaidOut && mInterfaceInfo && inputs == mLayoutInputs
        && mInterfaceInfo->mChannels == mLaidOutEntries && mInterfaceInfo->mImageOffset == mLaidOutOffset;
}

void InterfaceDrawingWidget::ForgetLayout()
{
    mLaidOut = false;
    mLaidOutEntries.clear();
    mPanelChannelsMade = false;
}

const QVector<QPair<QRect, int>>& InterfaceDrawingWidget::CatalogPorts()
{
    // Read once per type and loaded catalog: the catalog confines its picture path on every read.
    const int type = mInterfaceInfo->mInterfaceType;
    const int generation = ZDatasheetCatalog::Instance().GetGeneration();
    if (type == mPortsType && generation == mPortsGeneration)
        return mPorts;
    mPortsType = type;
    mPortsGeneration = generation;
    QVector<QPair<QRect, int>>& ports = mPorts;
    ports.clear();
    ZInterfaceChannelImage image;
    if (!ZHWResourceInfo::Instance().GetInterfaceChannelImage(type, image)) {
        ReportOnce(QStringLiteral("the catalog has no port layout of interface type %1").arg(type));
        return ports;
    }
    for (const auto& port : image.mChannels) {
        const QRect& hit = port.first;
        // A hit rectangle off the picture's grid would put a port mark outside every picture.
        if (hit.x() < 0 || hit.y() < 0 || hit.width() <= 0 || hit.height() <= 0) {
            ReportOnce(
                QStringLiteral("channel %1 of interface type %2 has the unusable hit rectangle %3,%4,%5,%6")
                    .arg(port.second)
                    .arg(type)
                    .arg(hit.x())
                    .arg(hit.y())
                    .arg(hit.width())
                    .arg(hit.height()));
            continue;
        }
        ports.append(port);
    }
    return ports;
}

void InterfaceDrawingWidget::LayoutChannels()
{
    if (!mInterfaceInfo)
        return;
    // Everything that points into the entries goes before they do.
    ClearSelection();
    mPendingTimerPort = -1;
    CloseChildPopups();
    mRowRects.clear();
    mColumnRects.clear();

    Korvel::IInterface* iface = Interface();
    const int pictureHeight = PictureHeight();
    if (mInterfaceInfo->mImage.isNull() || pictureHeight == 0)
        ReportOnce(QStringLiteral("interface type %1 has no picture").arg(mInterfaceInfo->mInterfaceType));
    mHeight = pictureHeight + RowHeight;
    if (iface && iface->IsExpansionPortActive())
        mHeight += ExpansionDrop;
    if (mExtraRow)
        mHeight += RowHeight;

    const QVector<Korvel::IInterfaceChannel*> channels
        = iface ? iface->GetChannels() : QVector<Korvel::IInterfaceChannel*>();
    const QVector<QPair<QRect, int>>& ports = CatalogPorts();
    DeleteEntries();

    QPoint& offset = mInterfaceInfo->mImageOffset;
    switch (mInterfaceInfo->mInterfaceType) {
    case FennetType:
    case GorlamType:
    case PolarimeterType:
        offset = QPoint(30, 0);
        break;
    case HandheldType:
        offset = QPoint(30, 20);
        mHeight += 20;
        break;
    case RQ940Type:
        mHeight += RowHeight;
        offset = QPoint(0, 45);
        break;
    default:
        break;
    }

    SetupChannelVector& entries = mInterfaceInfo->mChannels;
    int placed = 0;
    for (int i = 0; i < channels.size(); ++i) {
        auto* entry = new SetupChannelInfo;
        entries.push_back(entry);
        FillEntry(*entry, channels[i]);
        entry->mPortNumber = (i % 2) + 1;
        const auto hit = std::find_if(
            ports.begin(), ports.end(), [i](const QPair<QRect, int>& port) { return port.second == i; });
        if (hit != ports.end()) {
            ++placed;
            entry->mCenter = hit->first.center();
            entry->mRadius = hit->first.width() / 2;
            if (entry->mSensorId == UnplacedSensorId)
                continue;
            entry->mPortRect = PortSquare(offset, *entry);
            for (SetupChannelInfo* other : entries) {
                if (other != entry && other->mRadius != 0 && other->mCenter == entry->mCenter) {
                    other->mStackedChannels.append(entry);
                    break;
                }
            }
        }
        entry->mKind = KindOf(*entry);
    }
    if (placed < ports.size())
        ReportOnce(QStringLiteral("interface type %1 has %2 channels; %3 of its picture's ports have none")
                       .arg(mInterfaceInfo->mInterfaceType)
                       .arg(channels.size())
                       .arg(ports.size() - placed));

    LayoutIcons();
    const bool madePseudoInterface = LayoutAdapters();
    if (!mSubPorts.empty() && !madePseudoInterface)
        mHeight += RowHeight;
    LayoutSubPortIcons();
    for (auto& pair : mAdapterInterfaces)
        pair.second->mIconRect = pair.second->mParent->mIconRect.translated(0, AdapterDrop);
    SortAndSpread(mRowRects, false);
    SortAndSpread(mColumnRects, true);

    if (mLayoutAgain) {
        mLayoutAgain = false;
        LayoutChannels();
        return;
    }
    update();
    updateGeometry();
}

void InterfaceDrawingWidget::FillEntry(SetupChannelInfo& entry, Korvel::IInterfaceChannel* channel) const
{
    entry.mChannel = channel;
    entry.mInterfaceInfo = mInterfaceInfo;
    if (!channel)
        return;
    entry.mSensor = channel->GetSensor();
    entry.mSensorId = entry.mSensor ? entry.mSensor->GetSensorID() : 0;
    entry.mProbeId = channel->GetProbeType();
    entry.mPortType = channel->GetKind();
    entry.mConnected = channel->IsConnected();
    const qint32 iconId = entry.mProbeId != 0 ? entry.mProbeId : entry.mSensorId;
    if (entry.mSensor || entry.mProbeId != 0)
        entry.mIcon = DrawingIcons::ByCatalogId(iconId);
}

qint32 InterfaceDrawingWidget::KindOf(const SetupChannelInfo& entry)
{
    SetupChannelInfo::PortContents port;
    port.mHasSensor = entry.mSensor != nullptr;
    port.mSensorId = entry.mSensorId;
    if (entry.mSensor) {
        port.mSensorPortCount = entry.mSensor->GetChannels().size();
        port.mNeedsAnalogAdapter = NeedsAnalogAdapter(*entry.mSensor);
    }
    port.mHasUserTimers = HasUserTimers(entry.mChannel);
    Korvel::IOutput* output = entry.mChannel ? entry.mChannel->GetOutput() : nullptr;
    port.mOutputEnabled = output && output->IsEnabled();
    return SetupChannelInfo::KindOf(port);
}

void InterfaceDrawingWidget::LayoutIcons()
{
    const QPoint offset = Offset();
    SetupChannelVector& entries = mInterfaceInfo->mChannels;
    for (SetupChannelInfo* entry : entries)
        entry->mPortRect = PortSquare(offset, *entry);
    bool expansionRow = false;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (PlaceIcon(i, expansionRow))
            ++i;
    }
    SortAndSpread(mRowRects, false);
    SortAndSpread(mColumnRects, true);
}

bool InterfaceDrawingWidget::PlaceIcon(size_t index, bool& expansionRow)
{
    SetupChannelVector& entries = mInterfaceInfo->mChannels;
    SetupChannelInfo& entry = *entries[index];
    SetupChannelInfo* next = index + 1 < entries.size() ? entries[index + 1] : nullptr;
    const int type = mInterfaceInfo->mInterfaceType;
    const int pictureHeight = PictureHeight();
    const QPoint port = entry.mPortRect.center();
    entry.mIconRect.setCoords(0, 0, 0, 0);
    if (entry.mKind == SetupChannelInfo::OutputKind) {
        entry.mIcon = DrawingIcons::ByFileName(QStringLiteral("IconDigitalOutput.ico"));
        entry.mIconRect = QRect(port.x() - 12, Offset().y() + pictureHeight + ExpansionDrop, 24, 24);
        mRowRects.push_back(&entry.mIconRect);
    }
    if (entry.mSensorId == 0 && entry.mProbeId == 0)
        return false;
    const bool upper = type == RQ940Type && port.y() < Offset().y() + pictureHeight / 2;
    if (IsTwoPortSensor(entry.mSensorId)) {
        const int y = upper ? Offset().y() - UpperIconRise : Offset().y() + pictureHeight + LowerIconGap;
        const int nextX = next ? next->mPortRect.center().x() : port.x();
        entry.mIconRect = QRect((port.x() + nextX) / 2 - 16, y, 32, 32);
        mRowRects.push_back(&entry.mIconRect);
        entry.mNoWarning = true;
        return true;
    }
    if (type == HandheldType && index >= HandheldSidePorts) {
        entry.mIconRect = QRect(PictureWidth() + 10, port.y() - 16, 32, 32);
        mColumnRects.push_back(&entry.mIconRect);
        entry.mSideIcon = true;
        return false;
    }
    if (type == HL450Type || type == HL300Type) {
        entry.mIconRect = QRect(port.x() - 16, Offset().y() + static_cast<int>(pictureHeight * 1.1), 32, 32);
        mRowRects.push_back(&entry.mIconRect);
        return false;
    }
    Korvel::IInterface* iface = Interface();
    Korvel::IInterfaceChannel* channel = entry.mChannel;
    int y = 0;
    if (iface && iface->IsExpansionPortPresent() && channel && channel->IsExpansionChannel()) {
        if (channel->IsExpansionAnalogChannel()) {
            y = Offset().y() + ExpansionAnalogRow;
            if (!expansionRow) {
                expansionRow = true;
                mHeight += RowHeight;
                mExtraRow = true;
            }
        } else if (channel->IsExpansionDigitalChannel()) {
            y = Offset().y() + pictureHeight + ExpansionDrop;
        }
    } else if (upper) {
        mInterfaceInfo->mImageOffset = QPoint(0, 45);
        y = Offset().y() - UpperIconRise;
        if (!mExtraRow) {
            mHeight += RowHeight;
            mExtraRow = true;
            mLayoutAgain = true;
        }
    } else {
        y = Offset().y() + pictureHeight + LowerIconGap;
    }
    if (entry.mPortRect.top() == 0)
        return false;
    if (entry.mKind == SetupChannelInfo::TimingSensorKind)
        entry.mIconRect = QRect(port.x() - 12, y, 24, 24);
    else
        entry.mIconRect = QRect(port.x() - 16, y, 32, 32);
    mRowRects.push_back(&entry.mIconRect);
    return false;
}
