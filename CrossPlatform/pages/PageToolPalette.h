#pragma once
#include "CrossPlatform/pages/ConfigurableToolBar.h"

namespace Korvel {
class IOutput;
}

// The page's tool palette on its leading side. No page tool exists in this program yet: the palette
// keeps its pinned, orientation and multi-select states and tells its page when it is pinned, and the
// operations on its tools have nothing to act on.
class PageToolPalette : public ConfigurableToolBar
{
    Q_OBJECT
    Q_PROPERTY(bool MultiToolSelect READ GetMultiToolSelect WRITE SetMultiToolSelect)
    Q_PROPERTY(bool VerticalToolPalette READ GetVerticalToolPalette WRITE SetVerticalToolPalette)
    Q_PROPERTY(bool PinnedToolPalette READ GetPinnedToolPalette WRITE SetPinnedToolPalette)

public:
    explicit PageToolPalette(QWidget* parent);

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

signals:
    void SignalOrientationChanged();
    void SignalToolPalettePinned(bool isToolPalettePinned);
    void SignalResized(const QSize& size);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool mMultiToolSelect = false;
    bool mVertical = true;
    bool mPinned = false;
};
