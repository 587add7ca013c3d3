#pragma once
#include <QString>

class QBoxLayout;
class QPixmap;
class QWidget;

namespace Korvel {
class IInterface;
} // namespace Korvel

// What the wireless device rows and lists share. Main thread.

// The integer that a device's name gives: 0 for fewer than 7 characters; else, with the dashes taken
// out, the last six characters as a number (0 when they are none) plus every character's code shifted
// 16 bits to the left, wrapping in 32 bits. A lossy hash: rows are told apart by their full names.
int DeviceIdFromName(const QString& name);
// "ddd-ddd" from the three characters before and after the name's first dash, "000-000" when either
// side of it is shorter than 3 characters or there is no dash.
QString FormatDeviceIdText(const QString& name);
// A connected wireless interface's name: the name its driver last read from the device and the saved
// device name up to its first ">". Never asks the device; empty without a Bluetooth LE driver.
QString GetDeviceDisplayName(Korvel::IInterface* iface);
// The picture of a device kind; empty for a type without one.
QPixmap GetDevicePixmap(int type, int subtype);
// The wireless sensor type codes: 24, 29 and 1025 to 1279.
bool IsWirelessSensorKind(int type);
// The rows placed first and sorted: 24, 29 and every code from 1024.
bool IsTopGroupKind(int type);
// Orders a column of BleSensorListItem rows: each run of neighbouring top-group rows by descending sort
// key, equal keys keeping their order, every other row in its place; then the borders, a double one
// below the last top-group row above another kind. Each row's style sheet is set only when it changes.
void SortListRows(QBoxLayout* column);
// Takes the first connected interface of the type out of the set-up as one undo step; nothing without
// one.
void RemoveInterfaceFromSetup(int type);
// The active window, else the main window; null without either.
QWidget* GetDialogParent();
