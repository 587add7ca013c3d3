#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"

#include <QVector>

class QAction;
namespace Korvel {
class IOutput;
}

// The page's tool palette on its leading side. It keeps its pinned, orientation and multi-select
// states and tells its page when it is pinned. Of its tools it knows yet only the shared ones of the
// page tool manager, which it adopts when it opens them; its own tools do not exist yet.
class PageToolPalette : public ConfigurableToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool MultiToolSelect READ GetMultiToolSelect WRITE SetMultiToolSelect)
    Q_PROPERTY(bool VerticalToolPalette READ GetVerticalToolPalette WRITE SetVerticalToolPalette)
    Q_PROPERTY(bool PinnedToolPalette READ GetPinnedToolPalette WRITE SetPinnedToolPalette)

public:
    explicit PageToolPalette(QWidget* parent);
    // Lets go of the shared tools it adopted: they outlive every page.
    ~PageToolPalette() override;

    int GetPaletteKind() const override { return 1; }
    QString GetVisibilityToolTip() const override;

    bool GetMultiToolSelect() const { return mMultiToolSelect; }
    void SetMultiToolSelect(bool value) { mMultiToolSelect = value; }
    bool GetVerticalToolPalette() const { return mVertical; }
    void SetVerticalToolPalette(bool value);
    bool GetPinnedToolPalette() const { return mPinned; }
    // Emits SignalToolPalettePinned whenever set.
    void SetPinnedToolPalette(bool pinned);

    // The width of the column of tool buttons: the placeholder's minimum width.
    int GetButtonColumnWidth() const;
    // True and the main window's width less 50 when the palette is visible, unpinned, wider than that
    // and twice its button column is narrower.
    bool ClampWidthToWindow(int& width) const;
    bool HitsButtonColumn(const QPoint& point) const;

    void ActivateTools() { }
    void DeactivateTools() { }
    void StopAllOutputs() { }
    void CopyToolSettings(PageToolPalette* other) { Q_UNUSED(other) }
    void NotifyGenerationEnded(Korvel::IOutput* output) { Q_UNUSED(output) }
    void SetCodeBlocksPresent(bool hasBlocks, bool activePage)
    {
        Q_UNUSED(hasBlocks)
        Q_UNUSED(activePage)
    }

    // -- Until the tool buttons and the tool area exist ------------------------------------------------
    // Tool indexes 0 to 15. Each button stands as an action that is only shown or hidden, and an open
    // tool is a shown child of the palette. The tool of an index: the manager's hardware set-up,
    // calculator, melting-temperature and Geiger counter tools; its calibration, digital timer and
    // digital output tools only while the palette is shown; null for the palette's own tools, 1 and 11.
    QWidget* GetToolWidget(int toolIndex);
    bool IsToolButtonShown(int toolIndex) const;
    // With undo, one command that records the button's new visibility.
    void SetToolButtonVisible(int toolIndex, bool visible, bool undoable);
    // Opens or closes a page tool (adopting it first), with undo as one command; false for an object
    // that is no page tool.
    bool ToggleToolWidget(QObject* tool, bool undoable);
    // Pins or unpins when the state differs.
    void TogglePinnedIfDifferent(bool pinned);
    // --------------------------------------------------------------------------------------------------

signals:
    void SignalOrientationChanged();
    void SignalToolPalettePinned(bool isToolPalettePinned);
    void SignalResized(const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QAction* ButtonOf(int toolIndex) const;

    QVector<QAction*> mButtons;
    bool mMultiToolSelect = false;
    bool mVertical = true;
    bool mPinned = false;
};
