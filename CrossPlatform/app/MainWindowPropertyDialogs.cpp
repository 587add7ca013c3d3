/*
 * Opens the property dialog for an item, a widget or the program's preferences and runs it to its
 * end. The entry methods hand a rectangle in this window's coordinates to ShowPropertyDialog,
 * which lights it up, puts the dialog beside it and runs it. For an item with an id, removals
 * reported by the hardware are noted in mPropertyItemRemoved meanwhile, and the result is false
 * when that item is gone. The handlers are added just before the dialog runs and taken off right
 * after it.
 */
#include "CrossPlatform/app/MainWindow.h"

#include "CrossPlatform/app/OverLay.h"
#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"
#include "CrossPlatform/workbook/Workbook.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/InterfaceRemovedEventArgs.h"
#include "hardware/manager/events/SensorEventArgs.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <memory>

namespace {

// Undo stops at the index the dialog opened with until the dialog is gone, whichever way it goes.
class UndoLimitGuard
{
public:
    UndoLimitGuard()
    {
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->SetUndoLimit();
    }
    ~UndoLimitGuard()
    {
        if (ZUndoStack* stack = ZUndoStack::Instance())
            stack->ClearUndoLimit();
    }
    // A copy would clear the limit a second time, perhaps while the dialog is still open.
    UndoLimitGuard(const UndoLimitGuard&) = delete;
    UndoLimitGuard& operator=(const UndoLimitGuard&) = delete;
};

// Both sides must be above zero: 0 by 20 counts as not shown, and then the dialog gets neither a
// spotlight nor a place beside it.
bool IsShownRectangle(const QRectF& rectangle)
{
    return rectangle.isValid() && !rectangle.isEmpty();
}

} // namespace

bool MainWindow::ShowItemPropertyDialog(QGraphicsItem* item, const QList<QPair<QObject*, int>>& objects,
    const QRectF& itemRectangle, const QUuid& itemId)
{
    // Stays empty when the item cannot be mapped; the dialog opens all the same.
    QRectF rectangle;
    ZViewSceneTransformer* transformer = ZViewSceneTransformer::Instance();
    if (item != nullptr && transformer != nullptr && IsShownRectangle(itemRectangle)) {
        const QRectF onScreen = transformer->MapItemRect(item, itemRectangle, true);
        if (!onScreen.isNull())
            rectangle = QRectF(mapFromGlobal(onScreen.topLeft().toPoint()), onScreen.size());
    }
    return ShowPropertyDialog(rectangle, objects, itemId);
}

bool MainWindow::ShowWidgetPropertyDialog(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
    const QRectF& widgetRectangle, const QUuid& itemId)
{
    const QRectF rectangle = widget != nullptr && IsShownRectangle(widgetRectangle)
        ? MapWidgetRect(widget, widgetRectangle)
        : QRectF();
    return ShowPropertyDialog(rectangle, objects, itemId);
}

// False has two meanings here: no widget was given, or the item was removed while the dialog was
// open.
bool MainWindow::ShowPropertyPopup(QWidget* widget, const QList<QPair<QObject*, int>>& objects,
    const QRectF& widgetRectangle, const QUuid& itemId)
{
    // The pop-up is the split button-property dialog; only a widget gives it a place.
    if (widget == nullptr)
        return false;
    return ShowWidgetPropertyDialog(widget, objects, widgetRectangle, itemId);
}

// The rectangle is in this window's coordinates. The result tells only whether the item still
// exists, not how the dialog was answered; with a null id it is true.
bool MainWindow::ShowPropertyDialog(
    const QRectF& rectangle, const QList<QPair<QObject*, int>>& objects, const QUuid& itemId)
{
    const int baseWidth = VelmarinButtonPropertySplitDialog::BaseWidth();
    const UndoLimitGuard undoLimit;
    const bool spotlight = mSpotlightOverlay != nullptr && IsShownRectangle(rectangle);
    if (mSpotlightOverlay != nullptr && mSpotlightOverlay->size() != size())
        mSpotlightOverlay->resize(size());
    if (spotlight)
        ShowSpotlight(rectangle);

    QString title = ZResourceManager::GetString(10857);
    QString description = ZResourceManager::GetString(10535);
    QList<ObjectEntry> entries;
    for (const auto& object : objects) {
        if (object.first != nullptr && object.first->inherits("VNPreferences")) {
            description += QStringLiteral("\n\n") + ZResourceManager::GetString(13300);
            // The menu entry's text without the dots that say it opens a window.
            title = ZResourceManager::GetString(12005);
            // "Options..." loses its three dots in three passes, one ellipsis character goes in a
            // single pass; an empty title ends the loop.
            while (title.endsWith(QLatin1Char('.')) || title.endsWith(QChar(0x2026)))
                title.chop(1);
        }
        entries.append({ object.first, true });
    }
    auto dialog = std::make_unique<VelmarinButtonPropertySplitDialog>(
        title, description, QDialogButtonBox::Ok | QDialogButtonBox::Retry, this);
    mPropertyDialog = dialog.get();
    dialog->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    dialog->setWindowFlags(dialog->windowFlags() | Qt::CustomizeWindowHint);
    dialog->SetObjects(entries);

    // One layout pass off screen, so the size hint counts the rows the browser made.
    dialog->setAttribute(Qt::WA_DontShowOnScreen, true);
    dialog->show();
    // Delivers the waiting layout requests now; otherwise they would wait for the event loop and
    // the hint below would be read too early.
    QCoreApplication::sendPostedEvents(dialog.get(), QEvent::LayoutRequest);
    dialog->hide();
    // Must be off again before Exec, or the dialog would run without being seen.
    dialog->setAttribute(Qt::WA_DontShowOnScreen, false);

    const QSize hint = dialog->sizeHint();
    const int slider = dialog->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, nullptr, dialog.get());
    // Room for a scroll bar is added, but never less than the base width: with a base of 350 and a
    // slider of 20, a hint of 380 gives 400 and a hint of 300 gives 350.
    const int width = slider + hint.width() >= baseWidth ? hint.width() + slider : baseWidth;
    // This height serves the placing only; the resize below leaves the dialog's own height as it
    // is.
    const int height
        = hint.height() + dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, dialog.get());
    if (IsShownRectangle(rectangle))
        dialog->move(PositionPropertyDialog(QSize(width, height), rectangle));
    dialog->resize(width, dialog->height());

    if (!itemId.isNull()) {
        mPropertyItemId = itemId;
        // Cleared before the handlers are added, so that a removal noted for an earlier dialog
        // does not count.
        mPropertyItemRemoved = false;
        WirePropertyItemEvents(true);
    }
    // Each hidden pop-up uncovers the one below it. An open pop-up would keep the mouse and
    // keyboard from the dialog.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->hide();
    dialog->activateWindow();
    dialog->Exec();

    const bool removed = !itemId.isNull() && mPropertyItemRemoved;
    if (!itemId.isNull()) {
        WirePropertyItemEvents(false);
        mPropertyItemId = QUuid();
    }
    // Cleared before the dialog is destroyed, so the member does not point to a deleted object.
    mPropertyDialog = nullptr;
    dialog.reset();
    if (spotlight)
        HideSpotlight();
    return !removed;
}

QPoint MainWindow::PositionPropertyDialog(const QSize& size, const QRectF& rectangle) const
{
    const QRect onScreen(mapToGlobal(rectangle.topLeft().toPoint()), rectangle.size().toSize());
    const QScreen* screen
        = windowHandle() != nullptr ? windowHandle()->screen() : QGuiApplication::primaryScreen();
    return PositionPropertyDialog(size, onScreen, screen != nullptr ? screen->geometry() : QRect());
}

// Tries above, right, below and left, and takes the first side with room on the screen. A 300 by
// 400 dialog for a rectangle at (100, 300), 200 by 50, on a 1920 by 1080 screen: above would start
// at -100, so it goes right, to (300, 300).
QPoint MainWindow::PositionPropertyDialog(const QSize& size, const QRect& rectangle, const QRect& screen)
{
    // QRect's right and bottom are one short of the edges.
    const int rectangleRight = rectangle.x() + rectangle.width();
    const int rectangleBottom = rectangle.y() + rectangle.height();
    if (rectangle.y() - size.height() >= screen.y())
        return QPoint(rectangle.x(), rectangle.y() - size.height());
    if (rectangleRight + size.width() <= screen.x() + screen.width())
        return QPoint(rectangleRight, rectangle.y());
    if (rectangleBottom + size.height() <= screen.y() + screen.height())
        return QPoint(rectangle.x(), rectangleBottom);
    if (rectangle.x() - size.width() >= screen.x())
        return QPoint(rectangle.x() - size.width(), rectangle.y());
    // No side has room: the dialog is centred over the rectangle and covers it.
    return QPoint(rectangle.x() + (rectangle.width() - size.width()) / 2,
        rectangle.y() + (rectangle.height() - size.height()) / 2);
}

void MainWindow::WirePropertyItemEvents(bool subscribe)
{
    OrvikHardware* hub = OrvikHardware::Instance();
    if (hub == nullptr)
        return;
    // Built from the same object and methods on both calls, so that removing names the handlers
    // that were added.
    const ZTwoArgDelegate onSensor(this, &MainWindow::OnPropertySensorRemoved);
    const ZTwoArgDelegate onInterface(this, &MainWindow::OnPropertyInterfaceRemoved);
    if (subscribe) {
        hub->OnSensorRemoved.AddHandler(onSensor);
        hub->OnInterfaceRemoved.AddHandler(onInterface);
    } else {
        hub->OnSensorRemoved.RemoveHandler(onSensor);
        hub->OnInterfaceRemoved.RemoveHandler(onInterface);
    }
}

// Only notes the removal; ShowPropertyDialog reads the flag once the dialog has ended.
void MainWindow::OnPropertySensorRemoved(Korvel::IKorvel&, Korvel::SensorEventArgs& arguments)
{
    if (arguments.mSensor != nullptr && arguments.mSensor->GetEUID() == mPropertyItemId)
        mPropertyItemRemoved = true;
}

void MainWindow::OnPropertyInterfaceRemoved(Korvel::IKorvel&, Korvel::InterfaceRemovedEventArgs& arguments)
{
    if (arguments.mInterface != nullptr && arguments.mInterface->GetEUID() == mPropertyItemId)
        mPropertyItemRemoved = true;
}

void MainWindow::Preferences()
{
    const int stepBefore = ZUndoStack::Instance()->ActiveIndex();
    {
        // The block destroys the preferences before the undo steps are dealt with. The undo limit
        // is gone by then too, as ShowPropertyDialog has returned.
        VNPreferences preferences;
        QList<QPair<QObject*, int>> objects;
        preferences.GetEditedObjects(objects);
        ShowPropertyDialog(QRectF(), objects, QUuid());
    }
    // The preferences are the program's, no edit of the experiment: the dialog's steps went with its
    // object, and what they changed stays.
    if (stepBefore >= 0 && ZUndoStack::Instance()->ActiveIndex() != stepBefore)
        ZUndoStack::Instance()->ReplaceStepsSince(stepBefore, nullptr);
    // The start screens show some of the preferences: they are not read again on a page switch.
    if (mWorkbook)
        mWorkbook->UpdateStartScreens();
}
