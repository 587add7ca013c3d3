/*
 * Turns the key, focus and menu events of a line edit into signals for its owner. A key is tried
 * as a special key first, then as undo or redo, then as Return or Escape, and what is not consumed
 * reaches QLineEdit. The remembered text ties the tracking together: focus-in sets it, AcceptText
 * advances it and Escape restores it. Focus also decides when the edit is the clipboard manager's
 * target.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZClipboardManager.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZViewSceneTransformer.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalMapper>

#include <algorithm>

ZLineEdit::ZLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    Initialize();
}

ZLineEdit::ZLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
    , mTrackEdits(false)
{
    Initialize();
}

// Defined here because the unique_ptr members need the complete QMenu and QSignalMapper types to
// delete them.
ZLineEdit::~ZLineEdit() = default;

void ZLineEdit::Initialize()
{
    mContextMenu = std::make_unique<QMenu>();
    mContextMenu->setObjectName(QStringLiteral("ZLineEditContextMenu"));
    mCharacterMapper = std::make_unique<QSignalMapper>();
    connect(this, &QLineEdit::selectionChanged, this, &ZLineEdit::SlotSelectionChanged);
    connect(mCharacterMapper.get(), &QSignalMapper::mappedInt, this, &ZLineEdit::SlotInsertUnicodeChar);
}

void ZLineEdit::AddSpecialKey(int key)
{
    if (std::find(mSpecialKeys.begin(), mSpecialKeys.end(), key) == mSpecialKeys.end())
        mSpecialKeys.push_back(key);
}

void ZLineEdit::SetSpecialKeys(const std::vector<int>& keys)
{
    mSpecialKeys = keys;
}

bool ZLineEdit::AcceptText()
{
    // Keeps one edit from being reported twice: after "5" becomes "7", Return stores "7", and the
    // focus loss that follows finds no difference.
    if (mRememberedText == text())
        return false;
    mRememberedText = text();
    return true;
}

void ZLineEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (std::find(mSpecialKeys.begin(), mSpecialKeys.end(), key) != mSpecialKeys.end()) {
        emit specialKeyPressed(Qt::Key(key));
        event->accept();
        return;
    }
    if (mUndoRedoKeys && (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))) {
        emit invokedUndoRedo(event->matches(QKeySequence::Undo));
        event->accept();
        return;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit EnterPressed();
        // EnterPressed goes out first, so a text corrected by its slot is the one compared and
        // accepted.
        if (mTrackEdits && AcceptText())
            emit EditAccepted();
    } else if (key == Qt::Key_Escape) {
        // Restored before EscapePressed, so that slots read the old text, and a later focus loss
        // has no change to report.
        if (mTrackEdits)
            setText(mRememberedText);
        emit EscapePressed();
    }
    QLineEdit::keyPressEvent(event);
}

void ZLineEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    const bool editable = !isReadOnly();
    ZClipboardManager::Instance()->SetTarget(this, { ClipboardFormats::PlainTextFormat },
        SIGNAL(copyAvailable(bool)), editable ? SLOT(cut()) : nullptr, SLOT(copy()),
        editable ? SLOT(paste()) : nullptr);
    // Reports the selection as it stands now; selectionChanged alone would tell only of later
    // changes.
    emit copyAvailable(hasSelectedText());
    if (mTrackEdits)
        mRememberedText = text();
}

void ZLineEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu popping up takes the focus only for a while, so the edit stays the clipboard target
    // meanwhile.
    if (event->reason() != Qt::PopupFocusReason)
        ZClipboardManager::Instance()->ClearTarget();
    // Runs for pop-ups too: focusInEvent overwrites the remembered text on return, so a change not
    // reported here would go unnoticed.
    if (mTrackEdits && AcceptText())
        emit EditAccepted();
}

void ZLineEdit::contextMenuEvent(QContextMenuEvent* event)
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace) {
        // QLineEdit's own menu, run through the asker as every menu is.
        std::unique_ptr<QMenu> standard(createStandardContextMenu());
        ZViewSceneTransformer::ExecMenuAt(standard.get(), event->globalPos());
        event->accept();
        return;
    }
    workspace->BuildLineEditContextMenu(this, mContextMenu.get(), mCharacterMapper.get());
    emit AboutToShowContextMenu(mContextMenu.get());
    if (!ZViewSceneTransformer::ExecContextMenu(this, mContextMenu.get(), event->pos()))
        ZViewSceneTransformer::ExecMenuAt(mContextMenu.get(), event->globalPos());
    event->accept();
}

void ZLineEdit::SlotInsertUnicodeChar(int hexValue)
{
    // Zero, negative values and anything beyond the last Unicode code point are dropped. A code
    // above 0xFFFF, such as 0x1D400, is inserted as a surrogate pair.
    if (hexValue <= 0 || hexValue > 0x10FFFF)
        return;
    const char32_t code = char32_t(hexValue);
    insert(QString::fromUcs4(&code, 1));
}

void ZLineEdit::SlotSelectionChanged()
{
    emit copyAvailable(hasSelectedText());
}
