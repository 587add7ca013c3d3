/*
 * Turns the label, icon path and identifier stored in an action into a live entry widget whenever
 * a container asks for one. The widget sends double clicks and dropped measurements straight to
 * the palette, while the start of a drag goes through the shared signal mapper, which passes on
 * the widget itself. Only the widget made last is remembered, through a guarded pointer.
 */
#include "CrossPlatform/pages/PageDisplayPaletteItemWidgetAction.h"
#include "CrossPlatform/pages/PageDisplayPalette.h"
#include "CrossPlatform/pages/PageDisplayPaletteItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"

#include <QLabel>
#include <QLayout>
#include <QSignalMapper>

PageDisplayPaletteItemWidgetAction::PageDisplayPaletteItemWidgetAction(QObject* parent,
    PageDisplayPalette* palette, QSignalMapper* itemMapper, const QString& label, const QString& iconPath,
    const QString& guid, bool showLabel, int displayType)
    : QWidgetAction(parent)
    , mPalette(palette)
    , mItemMapper(itemMapper)
    , mLabel(label)
    , mIconPath(iconPath)
    , mGuid(guid)
    , mShowLabel(showLabel)
    , mDisplayType(displayType)
{
}

PageDisplayPaletteItem* PageDisplayPaletteItemWidgetAction::GetItem() const
{
    return mItem;
}

QWidget* PageDisplayPaletteItemWidgetAction::createWidget(QWidget* parent)
{
    // Both serve as receivers of the connections below. A null result makes the container fall
    // back to the action's default look.
    if (!mPalette || !mItemMapper)
        return nullptr;
    auto* item = new PageDisplayPaletteItem(parent);
    item->mTextLabel->setText(mLabel);
    const QIcon icon = ZImageIcon::LoadPath(mIconPath);
    item->mIconLabel->setPixmap(icon.pixmap(24, 24));
    // An entry whose picture does not read shows its label, whatever the palette's choice.
    const bool showLabel = mShowLabel || icon.isNull();
    item->mIconLabel->setVisible(!icon.isNull());
    item->mGuid = mGuid;
    item->setObjectName(mGuid);
    item->setToolTip(toolTip());
    item->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    item->mTextLabel->setVisible(showLabel);
    // An icon standing alone gets 4 pixels on either side; the top and bottom margins stay as they
    // were.
    if (!showLabel) {
        QMargins margins = item->layout()->contentsMargins();
        margins.setLeft(4);
        margins.setRight(4);
        item->layout()->setContentsMargins(margins);
    }
    mItem = item;
    connect(item, &PageDisplayPaletteItem::SignalItemDoubleClicked, mPalette,
        &PageDisplayPalette::SlotItemDoubleClicked);
    connect(item, &PageDisplayPaletteItem::SignalDataTokenDropped, mPalette,
        &PageDisplayPalette::SlotDataTokenDragged);
    // The map() without arguments looks up its sender, so the mapping set next must name this same
    // item.
    connect(item, &PageDisplayPaletteItem::SignalItemDragged, mItemMapper, qOverload<>(&QSignalMapper::map));
    // As an object: the widget overload would map it to the mapper's widget signal.
    mItemMapper->setMapping(item, static_cast<QObject*>(item));
    return item;
}

void PageDisplayPaletteItemWidgetAction::deleteWidget(QWidget* widget)
{
    // A container may destroy an older widget, which must not clear the pointer to a newer one.
    if (widget == mItem)
        mItem = nullptr;
    QWidgetAction::deleteWidget(widget);
}
