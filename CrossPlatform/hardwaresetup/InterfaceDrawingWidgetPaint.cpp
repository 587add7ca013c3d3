#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/hardwaresetup/RingPixmaps.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QPaintEvent>
#include <QPainter>

#include <cstdlib>

namespace {

constexpr int WirelessDrawnType = 1048;
constexpr int ComputerType = 14;
constexpr qint32 PaintFourPortAdapterId = 266;
constexpr qint32 PaintTwoSocketAdapterId = 2055;

QPixmap IconPixmap(const QIcon& icon, int size)
{
    return icon.pixmap(size, size, QIcon::Normal, QIcon::Off);
}

QPixmap WarningPixmap(int size)
{
    return IconPixmap(DrawingIcons::ByFileName(QStringLiteral("general_Warning.ico")), size);
}

bool IsUnavailableVideo(const SetupChannelInfo& entry)
{
    return entry.mVideoSensor && !entry.mVideoSensor->IsConnected();
}

// The x at which a connector leaves its icon: the icon's centre, or the port's when they miss by a
// pixel, so that the line stands straight.
int CloseX(const QRect& icon, const QPoint& port)
{
    return std::abs(icon.center().x() - port.x()) == 1 ? port.x() : icon.center().x();
}

} // namespace

const QColor InterfaceDrawingWidget::PortColor = Qt::yellow;
const QColor InterfaceDrawingWidget::PresentColor = Qt::green;
const QColor InterfaceDrawingWidget::AbsentColor = Qt::red;
const QColor InterfaceDrawingWidget::NumberColor = Qt::darkGreen;

const QPixmap& InterfaceDrawingWidget::Picture()
{
    // Converted once per picture: the drawing repaints on every hardware change.
    const qint64 key = mInterfaceInfo->mImage.cacheKey();
    if (key != mPictureKey) {
        mPicture = QPixmap::fromImage(mInterfaceInfo->mImage);
        mPictureKey = key;
    }
    return mPicture;
}

void InterfaceDrawingWidget::paintEvent(QPaintEvent*)
{
    if (!mInterfaceInfo)
        return;
    const EntryWalk walk(*this);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    Korvel::IInterface* iface = Interface();
    const QPoint offset = Offset();
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    if (iface && iface->IsExpansionPortActive() && manager.FindPanel(iface))
        manager.PaintPanels(iface, painter);
    if (!mInterfaceInfo->mImage.isNull())
        painter.drawPixmap(offset, Picture());
    if (iface && iface->IsExpansionPortPresent())
        painter.drawPixmap(offset.x() + PictureWidth(), offset.y(), IconPixmap(mExpansionIcon, 20));
    if (iface && iface->IsConnected() && iface->HasFileStorage()) {
        painter.drawPixmap(QRect(PictureWidth() + 2 * offset.x(), offset.y(), 32, 32),
            IconPixmap(DrawingIcons::ByFileName(QStringLiteral("file_icon.jpg")), 32));
    }
    PaintEmptyPorts(painter);
    PaintIcons(painter);
    PaintSubPorts(painter);
    for (const auto& pair : mAdapterInterfaces) {
        const SetupChannelInfo& analog = *pair.second;
        if (analog.mIconRect.top() != 0)
            painter.drawPixmap(analog.mIconRect.topLeft(), IconPixmap(analog.mIcon, 32));
    }
}

void InterfaceDrawingWidget::PaintEmptyPorts(QPainter& painter)
{
    const int type = mInterfaceInfo->mInterfaceType;
    for (const SetupChannelInfo* entry : mInterfaceInfo->mChannels) {
        if (entry->mParent && !entry->mSensor)
            continue;
        if (entry->mSensor) {
            if (type == WirelessDrawnType) {
                painter.setPen(QPen(PortColor, 2));
                painter.drawRect(entry->mPortRect);
            }
            continue;
        }
        Korvel::IInterfaceChannel* channel = entry->mChannel;
        if (entry->mProbeId != 0 || entry->mNoWarning
            || type == SetupInterfaceInfo::AnalogAdapterInterfaceType || entry->mVideoSensor
            || entry->mPortRect.top() == 0 || (channel && channel->IsExpansionChannel()))
            continue;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(PortColor, entry->mPortType == OrvikInterfaceChannel::SensorBusPort ? 1 : 2));
        RingPixmaps::DrawEllipse(painter, entry->mPortRect);
        painter.restore();
    }
}

void InterfaceDrawingWidget::PaintIcons(QPainter& painter)
{
    Korvel::IInterface* iface = Interface();
    const SetupChannelVector& entries = mInterfaceInfo->mChannels;
    const bool panelShown = ExpansionPortManager::Instance().IsPanelVisible(iface);
    for (size_t i = 0; i < entries.size(); ++i) {
        SetupChannelInfo& entry = *entries[i];
        if (entry.mChannel && entry.mChannel->IsExpansionChannel() && !panelShown)
            continue;
        if (entry.mPortType == OrvikInterfaceChannel::OutputKind || entry.mSensorId == PaintTwoSocketAdapterId
            || entry.mIconRect.top() == 0)
            continue;
        const bool small = entry.mKind == SetupChannelInfo::TimingSensorKind
            || entry.mKind == SetupChannelInfo::OutputKind;
        const int size = small ? 24 : 32;
        painter.save();
        if (IsUnavailableVideo(entry))
            painter.setOpacity(0.5);
        painter.drawPixmap(
            QRect(entry.mIconRect.topLeft(), QSize(size, size)), IconPixmap(entry.mIcon, size));
        painter.restore();
        PaintConnectors(painter, entry, i + 1 < entries.size() ? entries[i + 1] : nullptr);
        if (mInterfaceInfo->mInterfaceType == ComputerType && IsUnavailableVideo(entry))
            painter.drawPixmap(entry.mIconRect.left() - 10, entry.mIconRect.top() - 10, WarningPixmap(16));
        if (entry.mSensorId == SetupChannelInfo::AnalogAdapterSensorId)
            PaintAdapterMark(painter, entry);
    }
}

void InterfaceDrawingWidget::PaintSubPorts(QPainter& painter)
{
    const SetupChannelVector& entries = mInterfaceInfo->mChannels;
    for (size_t i = 0; i < mSubPorts.size(); ++i) {
        const SetupChannelInfo& socket = *mSubPorts[i];
        if (socket.mIconRect.top() != 0) {
            painter.drawPixmap(
                QRect(socket.mIconRect.topLeft(), QSize(32, 32)), IconPixmap(socket.mIcon, 32));
            // The next port is the next socket, else the interface port after the adapter's.
            const SetupChannelInfo* next = nullptr;
            if (i + 1 < mSubPorts.size()) {
                next = mSubPorts[i + 1];
            } else {
                const auto adapter = std::find(entries.begin(), entries.end(), socket.mParent);
                if (adapter != entries.end() && adapter + 1 != entries.end())
                    next = *(adapter + 1);
            }
            PaintConnectors(painter, socket, next);
        }
        PaintSocket(painter, socket);
    }
}

void InterfaceDrawingWidget::PaintConnectors(
    QPainter& painter, const SetupChannelInfo& entry, const SetupChannelInfo* next)
{
    if (entry.mRadius == 0 || entry.mVideoSensor)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QBrush(entry.mConnected ? PresentColor : AbsentColor), 2));
    const QRect& icon = entry.mIconRect;
    const QPoint port = entry.mPortRect.center();
    const QPoint iconCentre = icon.center();
    const bool warn = !entry.mNoWarning;
    const bool below = entry.mPortRect.bottom() < icon.top();
    if (entry.mSideIcon) {
        int y = iconCentre.y();
        if (entry.mConnected && std::abs(y - port.y()) == 1)
            y = port.y();
        painter.drawLine(QPoint(icon.left() - 2, y), port);
        if (!entry.mConnected && warn) {
            const int shift = icon.top() < port.y() ? -5 : 5;
            painter.drawPixmap(
                (port.x() + iconCentre.x()) / 2 - 15, (port.y() + icon.top()) / 2 + shift, WarningPixmap(17));
        }
    } else if (entry.mConnected) {
        const int closeX = CloseX(icon, port);
        painter.drawLine(QPoint(closeX, below ? icon.top() - 2 : icon.bottom() + 3), port);
    } else {
        const int c = mInterfaceInfo->mInterfaceType == SetupInterfaceInfo::AnalogAdapterInterfaceType
            ? (icon.left() + icon.right()) / 2
            : port.x();
        const int e = iconCentre.x();
        const int g = (c + e) / 2;
        const int start = below ? icon.top() - 3 : icon.bottom() + 3;
        const int m = below ? (icon.top() + port.y()) / 2 : (icon.bottom() + 3 + port.y()) / 2;
        painter.drawLine(QPoint(e + 3, start), QPoint(g + 3, m));
        painter.drawLine(QPoint(g + 3, m), QPoint(c + 2, port.y() - 1));
        if (warn) {
            int x = 0;
            if (std::abs(c - e) < 4)
                x = below ? g - 5 : g - 4;
            else if (c > e)
                x = below ? g - 8 : g - 5;
            else
                x = below ? g - 3 : g - 2;
            painter.drawPixmap(x, below ? m - 6 : m - 10, WarningPixmap(17));
        }
    }
    if (entry.mNoWarning && next) {
        const QPoint from
            = below ? QPoint(iconCentre.x() + 4, icon.top() - 2) : QPoint(iconCentre.x(), icon.bottom() + 3);
        painter.drawLine(from, next->mPortRect.center());
        if (!entry.mConnected) {
            painter.drawPixmap(
                iconCentre.x() - 5, below ? icon.top() - 25 : icon.top() + 40, WarningPixmap(17));
        }
    }
    painter.restore();
}

void InterfaceDrawingWidget::PaintAdapterMark(QPainter& painter, SetupChannelInfo& entry)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (entry.mSensor) {
        const QRect mark = GetMarkRect(entry);
        if (mark.top() != 0) {
            painter.setPen(QPen(PortColor, 2));
            RingPixmaps::DrawEllipse(painter, mark);
        }
    }
    const auto analog = mAdapterInterfaces.find(&entry);
    if (entry.mRadius != 0 && analog != mAdapterInterfaces.end()) {
        const QPoint port = entry.mPortRect.center();
        if (entry.mPortRect.bottom() < entry.mIconRect.top()) {
            painter.setPen(QPen(QBrush(PresentColor), 2));
            painter.drawLine(QPoint(CloseX(entry.mIconRect, port), entry.mIconRect.center().y()),
                QPoint(port.x(), analog->second->mIconRect.top()));
        }
    }
    painter.restore();
}

void InterfaceDrawingWidget::PaintSocket(QPainter& painter, const SetupChannelInfo& socket)
{
    if (socket.mPortRect.top() == 0)
        return;
    const qint32 adapter = socket.mParent ? socket.mParent->mSensorId : 0;
    painter.setPen(QPen(PortColor, 2));
    if (adapter == PaintFourPortAdapterId && socket.mPortNumber == 0)
        painter.drawRect(socket.mPortRect);
    else if (adapter != PaintTwoSocketAdapterId)
        RingPixmaps::DrawEllipse(painter, socket.mPortRect);
    const int h = socket.mPortRect.height();
    QRect box = socket.mPortRect.adjusted(0, h + 8, 0, h + 12);
    if (!socket.mNumberRect.isEmpty())
        box.moveTopLeft(socket.mNumberRect.topLeft());
    if (box.isEmpty())
        return;
    painter.setPen(NumberColor);
    painter.drawText(box, QString::number(socket.mPortNumber + 1));
}
