/*
 * Derives ids, texts and pictures from a wireless device's name and type code, keeps a column of
 * device rows in order and takes an interface out of the experiment. The functions hold no device
 * state of their own: they work on what is passed in and on the hardware and undo singletons.
 * SortListRows relies on the group that each row derives from IsTopGroupKind, so a change to that
 * range also changes which rows are sorted and where the double border falls.
 */
#include "CrossPlatform/sensorsetup/BleSensorListFunctions.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/hardwaresetup/HardwareUndoRemoveCommands.h"
#include "CrossPlatform/propertyadapters/commands/RemoveSensorUndoCommand.h"
#include "CrossPlatform/sensorsetup/BleSensorListItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikDigitalInterface.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/OrvikInterface.h"
#include "hardware/manager/OrvikSensor.h"
#include "hardware/measurements/OrvikInterfaceChannel.h"
#include "hardware/transports/ble/driver/OrvikBLEDriver.h"

#include <QApplication>
#include <QBoxLayout>
#include <QIcon>
#include <QPixmap>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

constexpr int RemoveInterfaceMacroText = 10736;
constexpr int ShortestIdName = 7;
constexpr int NumberDigits = 6;
constexpr int SmallPicture = 30;
constexpr int LargePicture = 32;

const char* const RowStyle
    = "#BleSensorListItem {background-color: white; border-bottom: 1px solid #cecece; }";
const char* const LastTopRowStyle
    = "#BleSensorListItem {background-color: white; border-bottom: 3px double #a4a4a4; }";

// QIcon scales a larger picture down to the size but does not enlarge a smaller one, so the size
// is an upper bound.
QPixmap PixmapOf(const QString& path, int size)
{
    return QIcon(path).pixmap(size, size);
}

QPixmap NamedPixmap(const char* fileName, int size)
{
    return PixmapOf(ZResourceManager::GetImagePath(QString::fromLatin1(fileName)), size);
}

// Setting a style sheet makes Qt polish the row and its children again, so an unchanged one is not
// set.
void SetStyleOnce(QWidget* row, const QString& style)
{
    if (row->styleSheet() != style)
        row->setStyleSheet(style);
}

} // namespace

// For "AB 123-456" the last six characters give 123456 and the nine character codes add up to 472;
// 472 * 65536 + 123456 = 31056448. The codes are summed, so the same letters in another order give
// the same id.
int DeviceIdFromName(const QString& name)
{
    // The length is tested with the dashes still in the name, so fewer than seven characters may
    // remain after their removal.
    if (name.size() < ShortestIdName)
        return 0;
    QString copy = name;
    copy.remove(QLatin1Char('-'));
    bool isNumber = false;
    const uint32_t number = copy.right(NumberDigits).toUInt(&isNumber);
    // Unsigned, so that the wrap the id relies on is defined.
    uint32_t id = isNumber ? number : 0u;
    for (const QChar c : qAsConst(copy))
        id += uint32_t(c.unicode()) << 16;
    return int32_t(id);
}

// "AB 123-4567" gives "123-456", and "12-345" gives "000-000" because its first part has two
// characters.
QString FormatDeviceIdText(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char('-'));
    if (parts.size() < 2 || parts[0].size() <= 2 || parts[1].size() <= 2)
        return QStringLiteral("000-000");
    return QStringLiteral("%1-%2").arg(parts[0].right(3), parts[1].left(3));
}

// With the driver name "Temp" and the stored name "123-456>9" the result is "Temp 123-456"; a
// stored name without ">" is used whole.
QString GetDeviceDisplayName(Korvel::IInterface* iface)
{
    OrvikBLEDriver* driver = iface ? iface->GetBleDriver() : nullptr;
    if (!driver)
        return QString();
    const QString stored = iface->GetDeviceName();
    const int end = stored.indexOf(QLatin1Char('>'));
    return QStringLiteral("%1 %2").arg(driver->GetCachedName(), end < 0 ? stored : stored.left(end));
}

QPixmap GetDevicePixmap(int type, int subtype)
{
    switch (type) {
    case 16:
        return NamedPixmap("Interface_BRENXlink.png", SmallPicture);
    case 17:
    case 1024:
        return NamedPixmap("InterfaceSkerrit.png", SmallPicture);
    case 18:
    case 29:
        return NamedPixmap("Ohaus.png", LargePicture);
    case 21:
        // This type has one picture for all subtypes, hence the fixed 0; the range below passes
        // the subtype on.
        return PixmapOf(ZHWResourceInfo::Instance().GetDiscoveryImagePath(type, 0), SmallPicture);
    case 22:
        return NamedPixmap("InterfaceRQ620.png", SmallPicture);
    default:
        break;
    }
    if (type == 24 || (type >= 1025 && type <= 1279))
        return PixmapOf(ZHWResourceInfo::Instance().GetDiscoveryImagePath(type, subtype), LargePicture);
    return QPixmap();
}

bool IsWirelessSensorKind(int type)
{
    return type == 24 || type == 29 || (type >= 1025 && type <= 1279);
}

// Wider than IsWirelessSensorKind: 1024 and the codes above 1279 are in the top group without
// being wireless sensor kinds.
bool IsTopGroupKind(int type)
{
    return type == 24 || type == 29 || type >= 1024;
}

// All rows are collected before anything moves, so a column with a foreign item, such as a spacer,
// is left as it was.
void SortListRows(QBoxLayout* column)
{
    if (!column || column->count() < 2)
        return;
    std::vector<BleSensorListItem*> rows;
    rows.reserve(size_t(column->count()));
    for (int i = 0; i < column->count(); ++i) {
        auto* row = qobject_cast<BleSensorListItem*>(column->itemAt(i)->widget());
        if (!row) {
            qWarning("SortListRows : the column holds something other than rows");
            return;
        }
        rows.push_back(row);
    }
    // Each run of neighbouring top-group rows, highest key first; a stable sort keeps equal keys in
    // their order, as neighbouring swaps would.
    std::vector<BleSensorListItem*> sorted = rows;
    // Other kinds act as fixed walls between the runs. With top-group keys 5 and 9, another kind,
    // then keys 3 and 7, the order becomes 9, 5, the other kind, 7, 3.
    for (auto begin = sorted.begin(); begin != sorted.end();) {
        if ((*begin)->IsOtherDeviceKind()) {
            ++begin;
            continue;
        }
        auto end = std::find_if(
            begin, sorted.end(), [](BleSensorListItem* row) { return row->IsOtherDeviceKind(); });
        std::stable_sort(begin, end,
            [](BleSensorListItem* a, BleSensorListItem* b) { return a->GetSortKey() > b->GetSortKey(); });
        begin = end;
    }
    if (sorted != rows) {
        // The layout's own items move: taking a widget out and adding it again would re-adopt it and
        // make a new item each time.
        for (int i = 0; i < int(sorted.size()); ++i) {
            if (column->itemAt(i)->widget() == sorted[i])
                continue;
            // Positions before i are final and both lists hold the same rows, so the wanted one is
            // further on. To turn A B C into C A B, C is taken from 2 and inserted at 0, after
            // which A and B already match.
            int from = i + 1;
            while (column->itemAt(from)->widget() != sorted[i])
                ++from;
            column->insertItem(i, column->takeAt(from));
        }
    }
    // Made once: a row keeps a share of the text it was given, so that the check for a change
    // compares two pointers.
    static const QString rowStyle = QString::fromLatin1(RowStyle);
    static const QString lastTopStyle = QString::fromLatin1(LastTopRowStyle);
    // The column now lists the rows as sorted.
    for (int i = 0; i + 1 < int(sorted.size()); ++i) {
        const bool boundary = !sorted[i]->IsOtherDeviceKind() && sorted[i + 1]->IsOtherDeviceKind();
        SetStyleOnce(sorted[i], boundary ? lastTopStyle : rowStyle);
    }
}

void RemoveInterfaceFromSetup(int type)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    OrvikInterface* iface = hub ? hub->FindInterfaceByType(type) : nullptr;
    ZUndoStack* undo = ZUndoStack::Instance();
    // Tested before BeginMacro, so that an early return cannot leave a macro open.
    if (!iface || !undo)
        return;
    undo->BeginMacro(ZResourceManager::GetString(RemoveInterfaceMacroText).arg(iface->GetName()));
    HardwareUndoRemoveCommands::SensorChannelMap kept;
    for (OrvikInterfaceChannel* channel : iface->GetOrvikChannels()) {
        // A local copy of the list: taking timers from it is independent of the removals from the
        // channel in the same loop.
        QVector<Korvel::ICustomTimer*> timers = channel->GetCustomTimers();
        if (!timers.isEmpty() && hub->HasDigitalInterface()) {
            while (!timers.isEmpty()) {
                Korvel::ICustomTimer* timer = timers.takeFirst();
                hub->GetDigitalInterface()->RemoveCustomTimer(timer, true);
                channel->RemoveCustomTimer(timer);
                hub->RemoveCustomTimer(timer);
            }
        }
        OrvikSensor* sensor = channel->GetOrvikSensor();
        if (!sensor)
            continue;
        // A sensor that may not be removed stays, and its channels are recorded for the interface
        // command.
        if (sensor->CanRemove())
            undo->Push(new RemoveSensorUndoCommand(sensor, channel, sensor->GetSensorID(), false));
        else
            kept.insert(sensor, hub->GetSensorChannels(sensor));
    }
    // Pushed after the loop because kept has to be complete when the command receives it.
    undo->Push(new HardwareUndoRemoveCommands(iface, kept));
    undo->EndMacro();
}

QWidget* GetDialogParent()
{
    if (QWidget* active = QApplication::activeWindow())
        return active;
    // The cast gives null for another application class, and the caller's dialog then has no
    // parent.
    auto* app = qobject_cast<VelmarinApp*>(QCoreApplication::instance());
    return app ? app->GetMainWindow() : nullptr;
}
