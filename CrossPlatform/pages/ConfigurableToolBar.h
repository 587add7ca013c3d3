#pragma once
#include "framework/core/xml/ISavable.h"

#include <QFrame>

class QToolButton;

// The base of the three page palettes: a frame with a "CloseButton" tool button, a closed flag that
// decides its visibility, and a lock that hides the close button. Closing with undo goes through a
// CloseConfigurableToolBar command on the main undo stack. Main thread only.
class ConfigurableToolBar : public QFrame, public ISavable
{
    Q_OBJECT

public:
    // The palette kind's text names it in the undo command's text.
    ConfigurableToolBar(int kindTextId, QWidget* parent);
    ~ConfigurableToolBar() override;

    bool IsClosed() const { return mClosed; }
    // With undo: pushes a command that does the same. Without: stores the flag, tells the listeners,
    // then shows the palette when open and hides it when closed.
    void SetClosed(bool closed, bool undoable);
    virtual void SetLocked(bool lock);
    bool IsLocked() const { return mLocked; }
    // Lets a one-time attention hint run again; nothing here.
    virtual void ResetHint() { }
    int GetKindTextId() const { return mKindTextId; }
    QToolButton* GetCloseButton() const { return mCloseButton; }

    // The attribute "Closed" (1 or 0); a missing one leaves the palette as it is.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    // Emitted before the palette shows or hides itself.
    void SignalClosedStatusChanged(bool closed);

private:
    int mKindTextId;
    bool mClosed = false;
    bool mLocked = false;
    QToolButton* mCloseButton = nullptr;
};
