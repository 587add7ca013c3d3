#pragma once
#include <QByteArray>
#include <QClipboard>
#include <QObject>
#include <QPointer>
#include <QStringList>

class QAction;

// Binds the main window's Cut, Copy and Paste actions to the object that has the keyboard focus (the
// target: an editor, a table, a page), enables each while the target can carry it out and Paste while
// the clipboard holds a format the target takes. The target does the work in its own slots; the
// manager only wires the actions to them and looks at the clipboard's formats, never at its data.
// Signals and slots are named as Qt's string-based connections name them ("2copyAvailable(bool)",
// "1paste()"); the manager keeps copies. Process-wide, made on first use; main thread only.
class ZClipboardManager : public QObject
{
    Q_OBJECT

public:
    static ZClipboardManager* Instance();
    // Stops following the clipboard, clears the target, forgets the actions and deletes the manager.
    static void DestroyInstance();

    // The actions the targets are bound to; each may be null. They are forgotten when destroyed.
    void SetActions(QAction* cut, QAction* copy, QAction* paste);
    // Clear (the selection emptied, nothing copied): on with Cut for a target that has a clear slot.
    void SetClearAction(QAction* clear);
    // Binds the actions to the target in place of the previous one; does nothing until the actions are
    // set, or without a target or its copy-available signal. Cut and Copy stay off until the target
    // reports what it can copy; Paste is on while the target has a paste slot and the clipboard one of
    // its formats.
    void SetTarget(QObject* target, const QStringList& pasteFormats, const char* copyAvailableSignal,
        const char* cutSlot, const char* copySlot, const char* pasteSlot,
        const char* pasteAvailableSignal = nullptr, const char* cutAvailableSignal = nullptr,
        const char* clearSlot = nullptr);
    // Unbinds the target and turns the three actions off.
    void ClearTarget();

    bool IsCopyEnabled() const;
    bool IsCutEnabled() const;
    bool IsPasteEnabled() const;
    void SetCopyEnabled(bool enabled);
    void SetCutEnabled(bool enabled);
    void SetPasteEnabled(bool enabled);
    // The clipboard holds data in one of the target's paste formats.
    bool IsPasteFormatAvailable() const;

public slots:
    void SlotCopyAvailable(bool isAvailable);
    void SlotCutAvailable(bool isAvailable);
    void SlotClipboardChanged(QClipboard::Mode mode);
    void SlotTargetDestroyed(QObject* object);
    void SlotPasteAvailable(bool isAvailable);
    void SlotActionDeleted(QObject* object);

private:
    ZClipboardManager();
    ~ZClipboardManager() override;

    bool HasActions() const;
    // Removes the target's connections to the manager and the actions' to the target, and turns the
    // actions there are off.
    void DisconnectTarget(QObject* target);
    // Forgets the target and the names of its members.
    void ForgetTarget();
    static void Enable(QAction* action, bool enabled);

    // Guarded: a target that goes unbinds itself, and nothing is left dangling meanwhile.
    QPointer<QObject> mTarget;
    QStringList mPasteFormats;
    QByteArray mCopyAvailableSignal;
    QByteArray mCutAvailableSignal;
    QByteArray mPasteAvailableSignal;
    QByteArray mCutSlot;
    QByteArray mCopySlot;
    QByteArray mPasteSlot;
    QByteArray mClearSlot;
    bool mPastePossible = false;
    QPointer<QAction> mCutAction;
    QPointer<QAction> mCopyAction;
    QPointer<QAction> mPasteAction;
    QPointer<QAction> mClearAction;

    static ZClipboardManager* sInstance;
};
