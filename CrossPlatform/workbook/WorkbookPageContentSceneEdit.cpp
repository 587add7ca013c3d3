/*
 * Carries out the scene's edit commands and claims or gives up the main window's clipboard target
 * as focus comes and goes. Each command signal is connected to a slot of the same scene. Copying
 * turns the selection into a "PasteRoot" document, and pasting trims such a document and passes it
 * to Load with the undoable flag set. Cutting is a copy followed by a deletion without a question.
 * Deletions go through one RemoveItemCommand on the undo stack, while restacking sets the z-value
 * directly and pushes no command.
 */
#include "CrossPlatform/workbook/RemoveItemCommand.h"
#include "CrossPlatform/workbook/WorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "framework/core/xml/ZXmlDocumentReader.h"

#include <QApplication>
#include <QClipboard>
#include <QDebug>
#include <QDomDocument>
#include <QFocusEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>

namespace {

// Far above any page of items this program copies.
constexpr qint64 MaxPastedBytes = qint64(16) * 1024 * 1024;
constexpr double StackingStep = 0.001;

} // namespace

// Emitting a command signal runs its slot at once, as sender and receiver are the same object.
// SignalDelete hands its promptUser argument on to SlotDelete.
void WorkbookPageContentScene::ConnectEditCommands()
{
    connect(this, &WorkbookPageContentScene::SignalBringToFront, this,
        &WorkbookPageContentScene::SlotBringToFront);
    connect(
        this, &WorkbookPageContentScene::SignalSendToBack, this, &WorkbookPageContentScene::SlotSendToBack);
    connect(this, &WorkbookPageContentScene::SignalCut, this, &WorkbookPageContentScene::SlotCut);
    connect(this, &WorkbookPageContentScene::SignalCopy, this, &WorkbookPageContentScene::SlotCopy);
    connect(this, &WorkbookPageContentScene::SignalPaste, this, &WorkbookPageContentScene::SlotPaste);
    connect(this, &WorkbookPageContentScene::SignalDelete, this, &WorkbookPageContentScene::SlotDelete);
}

// The lock is read here once, so after it changes the target must be registered again before cut
// and paste follow it.
void WorkbookPageContentScene::RegisterClipboardTarget()
{
    // While the page is locked its items may be copied but neither cut nor pasted.
    ZClipboardManager::Instance()->SetTarget(this, { DisplayMimeFormats::ItemCutCopyPasteFormat },
        SIGNAL(SignalCopyAvailable(bool)), mLocked ? nullptr : SLOT(SlotCut()), SLOT(SlotCopy()),
        mLocked ? nullptr : SLOT(SlotPaste()));
    // Comes after SetTarget, which was given this signal by name, so that the present state can
    // reach whatever that call connected.
    emit SignalCopyAvailable(!selectedItems().isEmpty());
}

// The argument is ignored and the scene itself is asked. While some item holds the focus, the
// current target is left alone.
void WorkbookPageContentScene::OnFocusItemChanged(WorkbookItem*)
{
    const QGraphicsItem* focused = focusItem();
    if (!focused)
        RegisterClipboardTarget();
}

void WorkbookPageContentScene::focusInEvent(QFocusEvent* event)
{
    RegisterClipboardTarget();
    QGraphicsScene::focusInEvent(event);
}

// Moving to another widget by mouse or Tab clears the selection and the target. Switching windows
// or opening a menu bar menu keeps the selection but still gives up the target, which focusInEvent
// registers again.
void WorkbookPageContentScene::focusOutEvent(QFocusEvent* event)
{
    QGraphicsScene::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
        && reason != Qt::MenuBarFocusReason)
        clearSelection();
    // A context menu works on the selection, so the target stays for it.
    if (reason != Qt::PopupFocusReason)
        ZClipboardManager::Instance()->ClearTarget();
}

// The base class goes first so that a focused item can use the Delete key itself, for instance to
// erase text. Only a key left unaccepted deletes the selected workbook items.
void WorkbookPageContentScene::keyPressEvent(QKeyEvent* event)
{
    QGraphicsScene::keyPressEvent(event);
    if (!mLocked && !event->isAccepted() && event->key() == Qt::Key_Delete && !mSelectedItems.isEmpty())
        DeleteSelected(true);
}

void WorkbookPageContentScene::SlotDelete(bool promptUser)
{
    DeleteSelected(promptUser);
}

void WorkbookPageContentScene::DeleteSelected(bool promptUser)
{
    if (promptUser) {
        ZAskRequest request;
        request.mId = QStringLiteral("DeleteDisplays");
        request.mKind = ZAskKind::Question;
        request.mTitle = ZResourceManager::GetString(10010);
        request.mText = ZResourceManager::GetString(10011);
        request.mButtons = ZAskButton::Ok | ZAskButton::Cancel;
        request.mEscapeButton = ZAskButton::Cancel;
        request.mParent = mPage;
        if (IUserAsker::Instance().Ask(request).mButton != ZAskButton::Ok)
            return;
    }
    // Read after the answer, so the command takes what is selected at that moment and a cancelled
    // question changes nothing.
    const QList<QGraphicsItem*> selected = selectedItems();
    if (selected.isEmpty())
        return;
    auto* command = new RemoveItemCommand(this);
    for (QGraphicsItem* graphicsItem : selected) {
        // The cast below is unchecked, so graphics items of other types must be skipped first.
        if (graphicsItem->type() != WorkbookItem::Type)
            continue;
        auto* item = static_cast<WorkbookItem*>(graphicsItem);
        qDebug().noquote() << "Delete item:" << item->GetContentClassName();
        command->AddItem(item);
    }
    // A selection of other graphics items leaves no empty step on the undo stack.
    if (command->GetItemCount() == 0) {
        delete command;
        return;
    }
    ZUndoStack::Instance()->Push(command);
}

QMimeData* WorkbookPageContentScene::MakeCopyMimeData()
{
    const QList<QGraphicsItem*> selected = selectedItems();
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("PasteRoot"));
    document.appendChild(root);
    for (QGraphicsItem* graphicsItem : selected) {
        QDomElement element = document.createElement(QStringLiteral("WorkbookItem"));
        if (graphicsItem->type() == WorkbookItem::Type) {
            auto* item = static_cast<WorkbookItem*>(graphicsItem);
            // Despite its name, the attribute holds the class name of the item's content.
            element.setAttribute(QStringLiteral("GUID"), item->GetContentClassName());
            item->Save(element);
        }
        root.appendChild(element);
    }
    auto* mime = new QMimeData;
    mime->setData(DisplayMimeFormats::ItemCutCopyPasteFormat, document.toString(1).toUtf8());
    if (selected.size() != 1 || selected.first()->type() != WorkbookItem::Type)
        return mime;

    auto* item = static_cast<WorkbookItem*>(selected.first());
    // A new QImage has undefined pixels, so it is filled with white before the item is drawn.
    QImage image(WorkbookItem::DragImageSize(item->geometry().size()), QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the finished image is handed to the mime data.
        QPainter painter(&image);
        painter.setRenderHints(
            QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        // The picture shows the display, not its selection frame.
        item->setSelected(false);
        render(&painter, QRectF(image.rect()), item->geometry(), Qt::KeepAspectRatio);
        // Selecting the item again matters to SlotCut, which deletes the current selection right
        // after copying.
        item->setSelected(true);
    }
    mime->setImageData(image);
    return mime;
}

void WorkbookPageContentScene::SlotCopy()
{
    // The clipboard takes ownership of the mime data, so nothing is deleted here.
    if (QClipboard* clipboard = QApplication::clipboard())
        clipboard->setMimeData(MakeCopyMimeData(), QClipboard::Clipboard);
}

// The copy has to come first, because it is made from the selection that the deletion then
// removes.
void WorkbookPageContentScene::SlotCut()
{
    SlotCopy();
    DeleteSelected(false);
}

void WorkbookPageContentScene::SlotPaste()
{
    const QClipboard* clipboard = QApplication::clipboard();
    const QMimeData* mime = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!mime || !mime->hasFormat(DisplayMimeFormats::ItemCutCopyPasteFormat))
        return;
    PasteItems(mime->data(DisplayMimeFormats::ItemCutCopyPasteFormat));
}

// The text is parsed under a size limit, surplus items are cut off, and Load makes the rest. Text
// that can't be read or has no "PasteRoot" element returns 0 before the scene is touched.
int WorkbookPageContentScene::PasteItems(const QByteArray& xml)
{
    QDomDocument document;
    if (!ZXmlDocumentReader::Read(xml, MaxPastedBytes, document))
        return 0;
    QDomElement root = document.firstChildElement(QStringLiteral("PasteRoot"));
    if (root.isNull())
        return 0;
    int kept = 0;
    for (QDomElement child = root.firstChildElement(QStringLiteral("WorkbookItem")); !child.isNull();) {
        // Fetched before a possible removal, since a removed element no longer has siblings. With
        // 70 items, the 65th to 70th are removed and kept ends at 70, the number the warning
        // reports.
        QDomElement next = child.nextSiblingElement(QStringLiteral("WorkbookItem"));
        if (++kept > MaxPastedItems)
            root.removeChild(child);
        child = next;
    }
    if (kept > MaxPastedItems)
        qWarning().noquote() << "The clipboard holds" << kept << "items; the first" << MaxPastedItems
                             << "are pasted";
    // The result is the growth of the item count, so an element from which Load makes no item
    // isn't counted.
    const int before = GetItemCount();
    mInsertUndoably = true;
    Load(root);
    // Reset at once, or a later ordinary page load would also add its items through undoable
    // insertions.
    mInsertUndoably = false;
    return GetItemCount() - before;
}

// Restacks a single item, the first that Qt lists, even when several are selected.
void WorkbookPageContentScene::SlotBringToFront()
{
    const QList<QGraphicsItem*> selected = selectedItems();
    if (!selected.isEmpty())
        RaiseToTop(selected.first());
}

void WorkbookPageContentScene::SlotSendToBack()
{
    const QList<QGraphicsItem*> selected = selectedItems();
    if (!selected.isEmpty())
        LowerToBottom(selected.first());
}

// Starts at 0 and steps above each item found at or over the value so far. With items at 0.001, 0
// and -0.002 the result is 0.002.
void WorkbookPageContentScene::RaiseToTop(QGraphicsItem* item)
{
    if (!item)
        return;
    double z = 0;
    for (WorkbookItem* other : GetItems(Qt::DescendingOrder))
        if (other->zValue() >= z)
            z = other->zValue() + StackingStep;
    item->setZValue(z);
}

// Mirrors RaiseToTop downwards. With items at 0.002, 0 and -0.001 the first is passed over, the
// second gives -0.001 and the third -0.002.
void WorkbookPageContentScene::LowerToBottom(QGraphicsItem* item)
{
    if (!item)
        return;
    double z = 0;
    for (WorkbookItem* other : GetItems(Qt::DescendingOrder))
        if (other->zValue() <= z)
            z = other->zValue() - StackingStep;
    item->setZValue(z);
}
