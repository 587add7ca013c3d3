// The handheld's file manager over a simulated handheld holding three experiments, one of them
// selected, for people to look at.
#include "tests/support/app/ScreenshotMaker.h"

#include "CrossPlatform/hardwaresetup/HVXFileManagerDialog.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <QTreeWidget>

#include <memory>

namespace Screenshots {

// Plugs a simulated storage into a simulated bus, opens a driver on it and gives that driver to an
// interface object, through which the dialog reads the files. The files go into the storage before
// the dialog is built, because the tree is searched straight after construction. Storage, bus and
// driver are declared before the interface and so are destroyed after it.
void ShootHandheldFileManager()
{
    auto storage = std::make_shared<SimulatedHandheldStorage>(
        UsbVendorSettings::MakerVendorId(), TolvaneInterface::HandheldProduct, 8);
    for (const char* name : { "Cooling curve", "Pendulum", "Boiling point" })
        storage->SetFile(
            HVXInterface::HandheldPath(QStringLiteral("__ram"), QLatin1String(name)), "experiment");
    storage->SetFile(
        HVXInterface::HandheldPath(QStringLiteral("__flash"), QStringLiteral("Sound")), "experiment");
    SimulatedUsbBus bus;
    bus.Plug(storage);
    SimulatedUsbDriver driver(storage, bus.Present().last());
    // Never handed to the hub: the dialog alone talks to it.
    HVXInterface handheld;
    if (!handheld.SetUsbDriver(&driver))
        return;
    {
        HVXFileManagerDialog dialog(nullptr, &handheld);
        // Without a tree of this name the list stays empty, and the dialog is still shot, with
        // nothing selected.
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("HVXFileManagerTreeWidget"));
        const QList<QTreeWidgetItem*> found = tree
            ? tree->findItems(QStringLiteral("Pendulum"), Qt::MatchExactly | Qt::MatchRecursive)
            : QList<QTreeWidgetItem*>();
        if (!found.isEmpty()) {
            tree->expandAll();
            tree->setCurrentItem(found.first());
            // No mouse is involved, so the click's slot is called by hand after the row is made
            // current.
            dialog.SlotItemClicked(found.first(), 0);
        }
        dialog.show();
        Settle();
        Write(dialog.grab(), QStringLiteral("handheld-file-manager.png"));
        dialog.hide();
    }
    // Comes after the dialog's scope has closed and before the driver is destroyed.
    handheld.SetUsbDriver(nullptr);
}

} // namespace Screenshots
