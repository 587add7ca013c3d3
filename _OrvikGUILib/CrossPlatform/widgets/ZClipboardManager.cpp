/*
 * Routes one shared set of actions to one target at a time and keeps their enabled state current.
 * SetActions comes first; SetTarget then connects both ways, the target's availability signals to
 * the manager's slots and the actions' triggered() to the target's slots. From then on reports
 * from the target and clipboard changes switch the actions on and off. The stored member names
 * double as flags: a null name means that the target has no such ability. Replacing, clearing or
 * losing a target goes through DisconnectTarget, so that an action does not stay tied to the old
 * one.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"

#include <QAction>
#include <QGuiApplication>
#include <QMimeData>

ZClipboardManager* ZClipboardManager::sInstance = nullptr;

ZClipboardManager* ZClipboardManager::Instance()
{
    if (!sInstance) {
        sInstance = new ZClipboardManager;
        // Connected only at creation, so the first call has to come when the application object
        // exists, or Paste does not follow the clipboard.
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            connect(clipboard, &QClipboard::changed, sInstance, &ZClipboardManager::SlotClipboardChanged);
    }
    return sInstance;
}

void ZClipboardManager::DestroyInstance()
{
    if (!sInstance)
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        disconnect(clipboard, nullptr, sInstance, nullptr);
    // Before the actions are dropped: ClearTarget does nothing once HasActions is false, and the
    // target would stay connected to them.
    sInstance->ClearTarget();
    sInstance->SetActions(nullptr, nullptr, nullptr);
    sInstance->SetClearAction(nullptr);
    delete sInstance;
    sInstance = nullptr;
}

ZClipboardManager::ZClipboardManager() = default;

ZClipboardManager::~ZClipboardManager() = default;

void ZClipboardManager::SetActions(QAction* cut, QAction* copy, QAction* paste)
{
    // Removing the old watch first also keeps a repeated call with the same action from stacking
    // connections.
    for (QAction* previous : { mCutAction.data(), mCopyAction.data(), mPasteAction.data() }) {
        if (previous)
            disconnect(previous, &QObject::destroyed, this, &ZClipboardManager::SlotActionDeleted);
    }
    mCutAction = cut;
    mCopyAction = copy;
    mPasteAction = paste;
    for (QAction* action : { cut, copy, paste }) {
        if (action)
            connect(action, &QObject::destroyed, this, &ZClipboardManager::SlotActionDeleted);
    }
}

void ZClipboardManager::SetClearAction(QAction* clear)
{
    if (mClearAction)
        disconnect(mClearAction, &QObject::destroyed, this, &ZClipboardManager::SlotActionDeleted);
    mClearAction = clear;
    if (clear) {
        // Off until the target reports something to cut or copy. SetTarget makes the connection to
        // the target's slot, so the clear action has to be set before the target.
        clear->setEnabled(false);
        connect(clear, &QObject::destroyed, this, &ZClipboardManager::SlotActionDeleted);
    }
}

bool ZClipboardManager::HasActions() const
{
    // The clear action is left out because it is optional.
    return mCutAction && mCopyAction && mPasteAction;
}

void ZClipboardManager::SetTarget(QObject* target, const QStringList& pasteFormats,
    const char* copyAvailableSignal, const char* cutSlot, const char* copySlot, const char* pasteSlot,
    const char* pasteAvailableSignal, const char* cutAvailableSignal, const char* clearSlot)
{
    // A refused call leaves the earlier target bound.
    if (!HasActions() || !target || !copyAvailableSignal)
        return;
    // Also needed when the same target is set again: with doubled connections one Paste would call
    // its slot twice.
    if (mTarget && !mCopyAvailableSignal.isNull())
        DisconnectTarget(mTarget);
    mTarget = target;
    mPasteFormats = pasteFormats;
    // A null pointer gives a null array, and the isNull() tests below and in the slots read that
    // as "not offered".
    mCopyAvailableSignal = copyAvailableSignal;
    mCutSlot = cutSlot;
    mCopySlot = copySlot;
    mPasteSlot = pasteSlot;
    mPasteAvailableSignal = pasteAvailableSignal;
    mCutAvailableSignal = cutAvailableSignal;
    mClearSlot = clearSlot;
    // A target with a paste slot counts as able to paste until its own signal says otherwise.
    mPastePossible = pasteSlot != nullptr;
    // Worked out at once, since the clipboard may already hold a fitting format and no change
    // would announce it.
    Enable(mPasteAction, IsPasteFormatAvailable() && mPastePossible && !mPasteSlot.isNull());

    connect(target, &QObject::destroyed, this, &ZClipboardManager::SlotTargetDestroyed);
    connect(target, mCopyAvailableSignal.constData(), this, SLOT(SlotCopyAvailable(bool)));
    if (!mCutSlot.isNull())
        connect(mCutAction, SIGNAL(triggered()), target, mCutSlot.constData());
    if (!mCopySlot.isNull())
        connect(mCopyAction, SIGNAL(triggered()), target, mCopySlot.constData());
    if (!mPasteSlot.isNull())
        connect(mPasteAction, SIGNAL(triggered()), target, mPasteSlot.constData());
    if (mClearAction && !mClearSlot.isNull())
        connect(mClearAction, SIGNAL(triggered()), target, mClearSlot.constData());
    if (!mPasteAvailableSignal.isNull())
        connect(target, mPasteAvailableSignal.constData(), this, SLOT(SlotPasteAvailable(bool)));
    if (!mCutAvailableSignal.isNull())
        connect(target, mCutAvailableSignal.constData(), this, SLOT(SlotCutAvailable(bool)));
}

void ZClipboardManager::ClearTarget()
{
    if (!HasActions() || !mTarget || mCopyAvailableSignal.isNull())
        return;
    DisconnectTarget(mTarget);
    ForgetTarget();
}

void ZClipboardManager::DisconnectTarget(QObject* target)
{
    // Takes the destruction watch away as well, so a replaced target that dies later cannot make
    // the manager forget its successor.
    disconnect(target, nullptr, this, nullptr);
    // Only the connections to the target: menus and tool bars that show the actions keep theirs, and
    // so does the manager's watch on the actions' destruction.
    for (QAction* action :
        { mCutAction.data(), mCopyAction.data(), mPasteAction.data(), mClearAction.data() }) {
        if (action)
            disconnect(action, SIGNAL(triggered()), target, nullptr);
    }
    Enable(mClearAction, false);
    Enable(mCutAction, false);
    Enable(mPasteAction, false);
    Enable(mCopyAction, false);
}

void ZClipboardManager::ForgetTarget()
{
    mTarget = nullptr;
    mCopyAvailableSignal.clear();
    mCutAvailableSignal.clear();
    mCutSlot.clear();
    mCopySlot.clear();
    // With this name null, a later clipboard change cannot turn Paste on while there is no target.
    mPasteSlot.clear();
    mClearSlot.clear();
}

void ZClipboardManager::Enable(QAction* action, bool enabled)
{
    if (action)
        action->setEnabled(enabled);
}

bool ZClipboardManager::IsCopyEnabled() const
{
    // The slot is tested too, because SetCopyEnabled can turn the action on for a target that has
    // none.
    return mCopyAction && !mCopySlot.isNull() && mCopyAction->isEnabled();
}

bool ZClipboardManager::IsCutEnabled() const
{
    return mCutAction && !mCutSlot.isNull() && mCutAction->isEnabled();
}

bool ZClipboardManager::IsPasteEnabled() const
{
    return mPasteAction && !mPasteSlot.isNull() && mPasteAction->isEnabled();
}

void ZClipboardManager::SetCopyEnabled(bool enabled)
{
    Enable(mCopyAction, enabled);
}

void ZClipboardManager::SetCutEnabled(bool enabled)
{
    Enable(mCutAction, enabled);
}

void ZClipboardManager::SetPasteEnabled(bool enabled)
{
    Enable(mPasteAction, enabled);
}

bool ZClipboardManager::IsPasteFormatAvailable() const
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData(QClipboard::Clipboard) : nullptr;
    if (!data)
        return false;
    // One match is enough: with "text/html" and "text/plain" wanted, a clipboard holding only the
    // latter gives true. An empty format list gives false.
    for (const QString& format : mPasteFormats) {
        if (data->hasFormat(format))
            return true;
    }
    return false;
}

void ZClipboardManager::SlotCopyAvailable(bool isAvailable)
{
    if (!mCutAction || !mCopyAction)
        return;
    Enable(mCopyAction, isAvailable && !mCopySlot.isNull());
    // Without a cut signal of its own, the target's copy report stands for Cut and Clear too. A
    // target whose selection can be copied but not removed needs that signal to keep Cut off.
    if (mCutAvailableSignal.isNull()) {
        Enable(mCutAction, isAvailable && !mCutSlot.isNull());
        Enable(mClearAction, isAvailable && !mClearSlot.isNull());
    }
}

void ZClipboardManager::SlotCutAvailable(bool isAvailable)
{
    if (!mCutAction || !mCopyAction)
        return;
    Enable(mCutAction, isAvailable && !mCutSlot.isNull());
    Enable(mClearAction, isAvailable && !mClearSlot.isNull());
}

void ZClipboardManager::SlotClipboardChanged(QClipboard::Mode mode)
{
    // Other modes, such as the X11 mouse selection, have no bearing on Paste.
    if (mode != QClipboard::Clipboard)
        return;
    Enable(mPasteAction, IsPasteFormatAvailable() && mPastePossible && !mPasteSlot.isNull());
}

void ZClipboardManager::SlotTargetDestroyed(QObject* object)
{
    // A widget tells of its end before its guarded pointers know, a plain object after: the object
    // that goes is the target either way, since a replaced target is disconnected.
    if (object)
        DisconnectTarget(object);
    ForgetTarget();
}

void ZClipboardManager::SlotPasteAvailable(bool isAvailable)
{
    // Kept for SlotClipboardChanged: Paste needs both the target's consent and a fitting format,
    // and either may change last.
    mPastePossible = isAvailable;
    Enable(mPasteAction, isAvailable && IsPasteFormatAvailable());
}

// Once Cut, Copy or Paste is gone, HasActions is false and SetTarget does nothing until SetActions
// is called again.
void ZClipboardManager::SlotActionDeleted(QObject* object)
{
    // The guarded pointers of a plain object are null by now already.
    if (object == mCutAction.data())
        mCutAction = nullptr;
    else if (object == mCopyAction.data())
        mCopyAction = nullptr;
    else if (object == mPasteAction.data())
        mPasteAction = nullptr;
    else if (object == mClearAction.data())
        mClearAction = nullptr;
}
