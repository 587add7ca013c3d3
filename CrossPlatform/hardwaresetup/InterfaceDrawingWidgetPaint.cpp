#include "CrossPlatform/hardwaresetup/InterfaceDrawingWidget.h"

#include "CrossPlatform/hardwaresetup/DrawingCanvas.h"
#include "CrossPlatform/hardwaresetup/DrawingIcons.h"
#include "CrossPlatform/hardwaresetup/ExpansionPortManager.h"
#include "CrossPlatform/sensorsetup/SetupChannelInfo.h"
#include "CrossPlatform/sensorsetup/SetupInterfaceInfo.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/IInterface.h"
#include "hardware/measurements/IInterfaceChannel.h"
#include "hardware/measurements/IVideoSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

constexpr int WirelessDrawnType = 1048;
constexpr int ComputerType = 14;
constexpr qint32 PaintFourPortAdapterId = 266;
constexpr qint32 PaintTwoSocketAdapterId = 2055;

// Whether the painter draws whole device pixels at their place, so that a kept picture copied at its
// place gives the same pixels.
bool IsPlainPainter(const QPainter& painter)
{
    const QPaintDevice* device = painter.device();
    const QTransform& transform = painter.transform();
    return device && device->devicePixelRatioF() == 1.0 && transform.type() <= QTransform::TxTranslate
        && transform.dx() == std::round(transform.dx()) && transform.dy() == std::round(transform.dy());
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

// The drawing's pens, made once: a painting sets one for every port.
const QPen& PortPen(int width)
{
    static const QPen thin(InterfaceDrawingWidget::PortColor, 1);
    static const QPen thick(InterfaceDrawingWidget::PortColor, 2);
    return width == 1 ? thin : thick;
}

const QPen& ConnectorPen(bool present)
{
    static const QPen presentPen(QBrush(InterfaceDrawingWidget::PresentColor), 2);
    static const QPen absentPen(QBrush(InterfaceDrawingWidget::AbsentColor), 2);
    return present ? presentPen : absentPen;
}

// What a tile of the kept picture holds.
enum class TileFill {
    Clear,
    Opaque,
    Mixed,
};

TileFill FillOf(const QImage& picture, const QRect& tile)
{
    bool clear = true;
    bool opaque = true;
    for (int y = tile.top(); y <= tile.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = tile.left(); x <= tile.right(); ++x) {
            clear = clear && line[x] == 0;
            opaque = opaque && qAlpha(line[x]) == 255;
        }
        if (!clear && !opaque)
            return TileFill::Mixed;
    }
    return clear ? TileFill::Clear : (opaque ? TileFill::Opaque : TileFill::Mixed);
}
} // namespace

// Bands of tiles, each run of tiles of one kind in a band as one part; clear runs are left out.
std::vector<InterfaceDrawingWidget::KeptPart> InterfaceDrawingWidget::DrawnParts(const QImage& picture)
{
    constexpr int Tile = 16;
    std::vector<KeptPart> parts;
    for (int top = 0; top < picture.height(); top += Tile) {
        const int height = qMin(Tile, picture.height() - top);
        QRect run;
        TileFill runFill = TileFill::Clear;
        // One step past the last tile, as a clear tile, ends the band's last run.
        for (int left = 0; left < picture.width() + Tile; left += Tile) {
            const QRect tile(left, top, qMax(0, qMin(Tile, picture.width() - left)), height);
            const TileFill fill = left < picture.width() ? FillOf(picture, tile) : TileFill::Clear;
            if (fill == runFill && fill != TileFill::Clear) {
                run = run.united(tile);
                continue;
            }
            if (runFill != TileFill::Clear)
                parts.push_back({ run, runFill == TileFill::Opaque });
            run = tile;
            runFill = fill;
        }
    }
    return parts;
}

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

bool InterfaceDrawingWidget::sKeepPicture = true;

namespace {
constexpr int SensorNotPluggedTooltip = 16529;
constexpr int CameraUnavailableTooltip = 16530;
constexpr int ExpansionNotAttachedTooltip = 16532;
}

void InterfaceDrawingWidget::paintEvent(QPaintEvent*)
{
    if (!mInterfaceInfo)
        return;
    const EntryWalk walk(*this);
    QPainter painter(this);
    painter.setBrush(Qt::NoBrush);
    if (!sKeepPicture || !IsPlainPainter(painter)) {
        DrawingCanvas canvas(&painter);
        PaintDrawing(canvas);
        return;
    }
    // The drawing repaints after every hardware change, mostly unchanged: its picture is kept and
    // painted again only when a call or an argument of its painting differs.
    DrawingCanvas noter(nullptr);
    DrawingPaintKey& key = noter.Key();
    key.Reserve(mKeptKey.Size());
    key.Add(painter.pen());
    // Equal fonts have equal keys.
    if (mKeyFontText.isNull() || !(painter.font() == mKeyFont)) {
        mKeyFont = painter.font();
        mKeyFontText = mKeyFont.key();
    }
    key.Add(mKeyFontText);
    key.Add(painter.layoutDirection());
    key.Add(QRect(QPoint(), size()));
    PaintDrawing(noter);
    if (mKeptPicture.size() != size() || key != mKeptKey) {
        mKeptPicture = QImage(size(), QImage::Format_ARGB32_Premultiplied);
        mKeptPicture.fill(Qt::transparent);
        QPainter drawer(&mKeptPicture);
        drawer.setPen(painter.pen());
        drawer.setFont(painter.font());
        drawer.setLayoutDirection(painter.layoutDirection());
        drawer.setBrush(Qt::NoBrush);
        DrawingCanvas canvas(&drawer);
        PaintDrawing(canvas);
        drawer.end();
        mKeptKey = noter.TakeKey();
        mKeptParts = DrawnParts(mKeptPicture);
    }
    // Only the parts that hold a drawn pixel, as a clear pixel drawn over leaves what is under it; an
    // opaque part is copied, which is what blending it gives.
    for (const KeptPart& part : mKeptParts) {
        painter.setCompositionMode(
            part.mOpaque ? QPainter::CompositionMode_Source : QPainter::CompositionMode_SourceOver);
        painter.drawImage(part.mRect.topLeft(), mKeptPicture, part.mRect);
    }
}

void InterfaceDrawingWidget::DrawWarning(DrawingCanvas& canvas, const QPoint& at, int size, int reasonText)
{
    canvas.DrawIcon(at, mWarningIcon, size);
    mWarningTips.append({ QRect(at, QSize(size, size)), reasonText });
}

bool InterfaceDrawingWidget::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (const WarningTip& tip : mWarningTips) {
            if (tip.mRect.contains(help->pos())) {
                QToolTip::showText(
                    help->globalPos(), ZResourceManager::GetString(tip.mText), this, tip.mRect);
                return true;
            }
        }
    }
    return QFrame::event(event);
}

void InterfaceDrawingWidget::PaintDrawing(DrawingCanvas& canvas)
{
    // Looked up once per painting: a drawing may hold many absent sensors.
    mWarningIcon = DrawingIcons::ByFileName(QStringLiteral("general_Warning.ico"));
    mWarningTips.clear();
    Korvel::IInterface* iface = Interface();
    const QPoint offset = Offset();
    ExpansionPortManager& manager = ExpansionPortManager::Instance();
    if (iface && iface->IsExpansionPortActive() && manager.FindPanel(iface)) {
        if (QPainter* painter = canvas.Painter())
            manager.PaintPanels(iface, *painter);
        else
            manager.AddPanelKeys(iface, canvas.Key());
        const QRect warning = manager.FindPanel(iface)->GetWarningRect();
        if (!warning.isEmpty())
            mWarningTips.append({ warning, ExpansionNotAttachedTooltip });
    }
    if (!mInterfaceInfo->mImage.isNull())
        canvas.DrawPixmap(offset, Picture());
    if (iface && iface->IsExpansionPortPresent())
        canvas.DrawIcon(offset.x() + PictureWidth(), offset.y(), mExpansionIcon, 20);
    if (iface && iface->IsConnected() && iface->HasFileStorage()) {
        canvas.DrawIcon(QRect(PictureWidth() + 2 * offset.x(), offset.y(), 32, 32),
            DrawingIcons::ByFileName(QStringLiteral("file_icon.jpg")), 32);
    }
    PaintEmptyPorts(canvas);
    PaintIcons(canvas);
    PaintSubPorts(canvas);
    for (const auto& pair : mAdapterInterfaces) {
        const SetupChannelInfo& analog = *pair.second;
        if (analog.mIconRect.top() != 0)
            canvas.DrawIcon(analog.mIconRect.topLeft(), analog.mIcon, 32);
    }
}

void InterfaceDrawingWidget::PaintEmptyPorts(DrawingCanvas& canvas)
{
    const int type = mInterfaceInfo->mInterfaceType;
    for (const SetupChannelInfo* entry : mInterfaceInfo->mChannels) {
        if (entry->mParent && !entry->mSensor)
            continue;
        if (entry->mSensor) {
            if (type == WirelessDrawnType) {
                canvas.SetPen(PortPen(2));
                canvas.DrawRect(entry->mPortRect);
            }
            continue;
        }
        Korvel::IInterfaceChannel* channel = entry->mChannel;
        if (entry->mProbeId != 0 || entry->mNoWarning
            || type == SetupInterfaceInfo::AnalogAdapterInterfaceType || entry->mVideoSensor
            || entry->mPortRect.top() == 0 || (channel && channel->IsExpansionChannel()))
            continue;
        canvas.Save();
        canvas.SetRenderHint(QPainter::Antialiasing, true);
        canvas.SetPen(PortPen(entry->mPortType == OrvikInterfaceChannel::SensorBusPort ? 1 : 2));
        canvas.DrawRing(entry->mPortRect);
        canvas.Restore();
    }
}

void InterfaceDrawingWidget::PaintIcons(DrawingCanvas& canvas)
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
        canvas.Save();
        if (IsUnavailableVideo(entry))
            canvas.SetOpacity(0.5);
        canvas.DrawIcon(QRect(entry.mIconRect.topLeft(), QSize(size, size)), entry.mIcon, size);
        canvas.Restore();
        PaintConnectors(canvas, entry, i + 1 < entries.size() ? entries[i + 1] : nullptr);
        if (mInterfaceInfo->mInterfaceType == ComputerType && IsUnavailableVideo(entry))
            DrawWarning(canvas, QPoint(entry.mIconRect.left() - 10, entry.mIconRect.top() - 10), 16,
                CameraUnavailableTooltip);
        if (entry.mSensorId == SetupChannelInfo::AnalogAdapterSensorId)
            PaintAdapterMark(canvas, entry);
    }
}

void InterfaceDrawingWidget::PaintSubPorts(DrawingCanvas& canvas)
{
    const SetupChannelVector& entries = mInterfaceInfo->mChannels;
    for (size_t i = 0; i < mSubPorts.size(); ++i) {
        const SetupChannelInfo& socket = *mSubPorts[i];
        if (socket.mIconRect.top() != 0) {
            canvas.DrawIcon(QRect(socket.mIconRect.topLeft(), QSize(32, 32)), socket.mIcon, 32);
            // The next port is the next socket, else the interface port after the adapter's.
            const SetupChannelInfo* next = nullptr;
            if (i + 1 < mSubPorts.size()) {
                next = mSubPorts[i + 1];
            } else {
                const auto adapter = std::find(entries.begin(), entries.end(), socket.mParent);
                if (adapter != entries.end() && adapter + 1 != entries.end())
                    next = *(adapter + 1);
            }
            PaintConnectors(canvas, socket, next);
        }
        PaintSocket(canvas, socket);
    }
}

void InterfaceDrawingWidget::PaintConnectors(
    DrawingCanvas& canvas, const SetupChannelInfo& entry, const SetupChannelInfo* next)
{
    if (entry.mRadius == 0 || entry.mVideoSensor)
        return;
    canvas.Save();
    canvas.SetRenderHint(QPainter::Antialiasing, true);
    canvas.SetPen(ConnectorPen(entry.mConnected));
    const QRect& icon = entry.mIconRect;
    const QPoint port = entry.mPortRect.center();
    const QPoint iconCentre = icon.center();
    const bool warn = !entry.mNoWarning;
    const bool below = entry.mPortRect.bottom() < icon.top();
    if (entry.mSideIcon) {
        int y = iconCentre.y();
        if (entry.mConnected && std::abs(y - port.y()) == 1)
            y = port.y();
        canvas.DrawLine(QPoint(icon.left() - 2, y), port);
        if (!entry.mConnected && warn) {
            const int shift = icon.top() < port.y() ? -5 : 5;
            DrawWarning(canvas,
                QPoint((port.x() + iconCentre.x()) / 2 - 15, (port.y() + icon.top()) / 2 + shift), 17,
                SensorNotPluggedTooltip);
        }
    } else if (entry.mConnected) {
        const int closeX = CloseX(icon, port);
        canvas.DrawLine(QPoint(closeX, below ? icon.top() - 2 : icon.bottom() + 3), port);
    } else {
        const int c = mInterfaceInfo->mInterfaceType == SetupInterfaceInfo::AnalogAdapterInterfaceType
            ? (icon.left() + icon.right()) / 2
            : port.x();
        const int e = iconCentre.x();
        const int g = (c + e) / 2;
        const int start = below ? icon.top() - 3 : icon.bottom() + 3;
        const int m = below ? (icon.top() + port.y()) / 2 : (icon.bottom() + 3 + port.y()) / 2;
        canvas.DrawLine(QPoint(e + 3, start), QPoint(g + 3, m));
        canvas.DrawLine(QPoint(g + 3, m), QPoint(c + 2, port.y() - 1));
        if (warn) {
            int x = 0;
            if (std::abs(c - e) < 4)
                x = below ? g - 5 : g - 4;
            else if (c > e)
                x = below ? g - 8 : g - 5;
            else
                x = below ? g - 3 : g - 2;
            DrawWarning(canvas, QPoint(x, below ? m - 6 : m - 10), 17, SensorNotPluggedTooltip);
        }
    }
    if (entry.mNoWarning && next) {
        const QPoint from
            = below ? QPoint(iconCentre.x() + 4, icon.top() - 2) : QPoint(iconCentre.x(), icon.bottom() + 3);
        canvas.DrawLine(from, next->mPortRect.center());
        if (!entry.mConnected) {
            DrawWarning(canvas, QPoint(iconCentre.x() - 5, below ? icon.top() - 25 : icon.top() + 40), 17,
                SensorNotPluggedTooltip);
        }
    }
    canvas.Restore();
}

void InterfaceDrawingWidget::PaintAdapterMark(DrawingCanvas& canvas, SetupChannelInfo& entry)
{
    canvas.Save();
    canvas.SetRenderHint(QPainter::Antialiasing, true);
    if (entry.mSensor) {
        const QRect mark = GetMarkRect(entry);
        if (mark.top() != 0) {
            canvas.SetPen(PortPen(2));
            canvas.DrawRing(mark);
        }
    }
    const auto analog = mAdapterInterfaces.find(&entry);
    if (entry.mRadius != 0 && analog != mAdapterInterfaces.end()) {
        const QPoint port = entry.mPortRect.center();
        if (entry.mPortRect.bottom() < entry.mIconRect.top()) {
            canvas.SetPen(ConnectorPen(true));
            canvas.DrawLine(QPoint(CloseX(entry.mIconRect, port), entry.mIconRect.center().y()),
                QPoint(port.x(), analog->second->mIconRect.top()));
        }
    }
    canvas.Restore();
}

void InterfaceDrawingWidget::PaintSocket(DrawingCanvas& canvas, const SetupChannelInfo& socket)
{
    if (socket.mPortRect.top() == 0)
        return;
    const qint32 adapter = socket.mParent ? socket.mParent->mSensorId : 0;
    canvas.SetPen(PortPen(2));
    if (adapter == PaintFourPortAdapterId && socket.mPortNumber == 0)
        canvas.DrawRect(socket.mPortRect);
    else if (adapter != PaintTwoSocketAdapterId)
        canvas.DrawRing(socket.mPortRect);
    const int h = socket.mPortRect.height();
    QRect box = socket.mPortRect.adjusted(0, h + 8, 0, h + 12);
    if (!socket.mNumberRect.isEmpty())
        box.moveTopLeft(socket.mNumberRect.topLeft());
    if (box.isEmpty())
        return;
    canvas.SetPen(NumberColor);
    canvas.DrawText(box, QString::number(socket.mPortNumber + 1));
}

QVector<QRect> InterfaceDrawingWidget::GetWarningRects() const
{
    QVector<QRect> rects;
    for (const WarningTip& tip : mWarningTips)
        rects << tip.mRect;
    return rects;
}
