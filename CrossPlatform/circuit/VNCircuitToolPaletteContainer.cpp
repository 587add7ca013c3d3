/*
 * Builds the palette's column from a fixed table and swaps the pictures that differ between the US
 * and international symbols. Both pictures of such an entry are made at the start, but only one is
 * in the layout; the other is hidden and kept with its row number. A style change exchanges the
 * two in that row, and a drag from either picture leaves through the container's own signal.
 */
#include "CrossPlatform/circuit/VNCircuitToolPaletteContainer.h"

#include "CrossPlatform/circuit/CircuitItemType.h"
#include "CrossPlatform/circuit/ImageItem.h"
#include "framework/core/language/ZResourceManager.h"

#include <QGraphicsLinearLayout>
#include <QGraphicsSceneMouseEvent>

using namespace VNCircuitLibrary;

namespace {

// One row of the column; a null mInternational means that the one picture serves both styles.
struct PaletteEntry
{
    int mKind;
    int mTip;
    const char* mUS;
    const char* mInternational;
};

// Top to bottom; no motor and no inductor.
const PaletteEntry PaletteEntries[] = {
    { CircuitItemSourceType, 13413, "batteryPalette.svg", nullptr },
    { CircuitItemResistorType, 13414, "resistorUSPalette.svg", "resistorINTPalette.svg" },
    { CircuitItemLampType, 13415, "lampUSPalette.svg", "lampINTPalette.svg" },
    { CircuitItemLEDType, 13416, "LEDPalette.svg", nullptr },
    { CircuitItemCapacitorType, 13417, "capacitorUSPalette.svg", "capacitorINTPalette.svg" },
    { CircuitItemSwitchSPSTType, 13419, "SPSTopenPalette.svg", nullptr },
    { CircuitItemSwitchSPDTType, 13420, "SPDTopenPalette.svg", nullptr },
    { CircuitItemVoltmeterType, 13421, "CircuitsVoltmeterPalette.svg", nullptr },
    { CircuitItemAmmeterType, 13422, "CircuitsAmmeterPalette.svg", nullptr },
};

} // namespace

VNCircuitToolPaletteContainer::VNCircuitToolPaletteContainer(int style, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mLayout(new QGraphicsLinearLayout(Qt::Vertical))
{
    mLayout->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Ignored);
    int position = 0;
    for (const PaletteEntry& entry : PaletteEntries) {
        ImageItem* us = MakeItem(entry.mUS, entry.mKind, entry.mTip);
        if (!entry.mInternational) {
            mLayout->addItem(us);
        } else {
            ImageItem* international = MakeItem(entry.mInternational, entry.mKind, entry.mTip);
            ImageItem* shown = style == 1 ? us : international;
            ImageItem* hidden = style == 1 ? international : us;
            hidden->hide();
            mLayout->addItem(shown);
            // The row is the entry's index in the table, which is also its layout index, as each
            // entry adds exactly one item: 1 for the resistor, 2 for the lamp, 4 for the
            // capacitor.
            mSwitchableEntries.append({ position, us, international });
        }
        ++position;
    }
    setLayout(mLayout);
}

ImageItem* VNCircuitToolPaletteContainer::MakeItem(const char* fileName, int kind, int tip)
{
    auto* item = new ImageItem(ZResourceManager::GetImagePath(QString::fromLatin1(fileName)), kind, this);
    item->setToolTip(ZResourceManager::GetString(tip));
    connect(item, &ImageItem::SignalStartDrag, this, &VNCircuitToolPaletteContainer::SignalStartDrag);
    return item;
}

// Puts the right picture of each switchable entry into its row. Both are removed first, so a call
// with the present style also works: the shown picture is taken out and put back. Each entry is
// restored before the next is touched, which keeps the later row numbers valid.
void VNCircuitToolPaletteContainer::SetComponentStyle(int style)
{
    for (const SwitchableEntry& entry : qAsConst(mSwitchableEntries)) {
        ImageItem* shown = style == 1 ? entry.mUS : entry.mInternational;
        ImageItem* hidden = style == 1 ? entry.mInternational : entry.mUS;
        hidden->hide();
        mLayout->removeItem(hidden);
        mLayout->removeItem(shown);
        mLayout->insertItem(entry.mPosition, shown);
        shown->show();
    }
}

// Reads the layout and not the child items, so the hidden alternatives are left out.
QList<ImageItem*> VNCircuitToolPaletteContainer::GetShownItems() const
{
    QList<ImageItem*> items;
    for (int i = 0; i < mLayout->count(); ++i) {
        if (auto* item = dynamic_cast<ImageItem*>(mLayout->itemAt(i)))
            items.append(item);
    }
    return items;
}
