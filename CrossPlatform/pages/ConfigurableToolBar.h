#pragma once
#include "CrossPlatform/pages/ConfigurableFrame.h"
#include "framework/core/xml/ISavable.h"

class QLabel;
class QToolButton;

// The base of the three page palettes: a configurable frame with a title bar ("TitleFrameLabel",
// "CloseButton"), a closed state that decides its visibility, and buttons hidden while the page is
// locked or the program runs in run mode. Each palette builds its form and then calls SetupTitleBar.
// Main thread only.
class ConfigurableToolBar : public ConfigurableFrame, public ISavable
{
    Q_OBJECT

public:
    explicit ConfigurableToolBar(QWidget* parent);
    ~ConfigurableToolBar() override;

    bool IsClosed() const { return mClosed; }
    // With undo: pushes a command that does the same. Without: stores the flag, tells the listeners,
    // then shows the palette when open and hides it when closed.
    void SetClosed(bool closed, bool undoable);
    void SetButtonsEnabled(bool enabled);
    // Shows exactly the named entries, widgets and actions (exclusive: hides the others), as one
    // command when undoable; false when nothing changes.
    bool SetVisibleItems(const QStringList& names, bool exclusive, bool undoable);
    virtual void SetLocked(bool locked);
    // The workbook is about to be torn down; nothing here.
    virtual void PrepareForClose() { }
    // Finds the title label and the buttons of the form by name and dresses them.
    virtual void SetupTitleBar();
    // Lets a one-time attention hint run again; nothing here.
    virtual void ResetHint() { }

    QToolButton* GetCloseButton() const { return mCloseButton; }
    QLabel* GetTitleLabel() const { return mTitleLabel; }

    // The attributes "VisibilityConfigurable", "Closable" (each only with its button) and "Visible".
    // Load emits nothing and pushes nothing.
    void Save(QDomElement& element) override;
    void Load(QDomElement& element) override;

signals:
    // Emitted before the palette shows or hides itself.
    void SignalClosedStatusChanged(bool closed);

protected:
    // The least title frame (label, close and visibility buttons) of a palette whose own form has
    // not come yet.
    void AddPlainTitleFrame();

private:
    friend class CloseConfigurableToolBar;

    QToolButton* mCloseButton = nullptr;
    QLabel* mTitleLabel = nullptr;
    bool mClosed = false;
};
