#pragma once
#include <QLineEdit>

#include <memory>
#include <vector>

class QMenu;
class QSignalMapper;

// The program's one-line editor. Keys listed as special are reported by specialKeyPressed and never
// edit; Return and Escape are reported too. With mTrackEdits the text at focus-in is remembered: a
// changed text is reported by EditAccepted on Return or when the focus leaves, and Escape puts the
// remembered text back. The undo and redo keys can be handed to the owner. While focused the edit is
// the clipboard manager's target (without cut and paste when read-only), and its context menu is the
// workspace's, with the special-character submenus. Main thread only.
class ZLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    // Tracks edits and takes the focus by Tab and by click.
    explicit ZLineEdit(QWidget* parent = nullptr);
    // Tracks no edits.
    ZLineEdit(const QString& text, QWidget* parent);
    ~ZLineEdit() override;

    void AddSpecialKey(int key);
    void SetSpecialKeys(const std::vector<int>& keys);
    const std::vector<int>& GetSpecialKeys() const { return mSpecialKeys; }
    void SetUndoRedoKeysEnabled(bool enabled) { mUndoRedoKeys = enabled; }

    bool mTrackEdits = true;

signals:
    void EnterPressed();
    void EscapePressed();
    void EditAccepted();
    void specialKeyPressed(Qt::Key key);
    void invokedUndoRedo(bool undoInvoked);
    void AboutToShowContextMenu(QMenu* contextMenu);
    void copyAvailable(bool available);

public slots:
    void SlotInsertUnicodeChar(int hexValue);
    void SlotSelectionChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Initialize();
    // Takes the current text as the remembered one; true when that changed it.
    bool AcceptText();

    bool mUndoRedoKeys = false;
    QString mRememberedText;
    std::vector<int> mSpecialKeys;
    std::unique_ptr<QMenu> mContextMenu;
    std::unique_ptr<QSignalMapper> mCharacterMapper;
};
