#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QRect>

class QFrame;
class QGridLayout;

// The property browser of the panels and dialogs that lays items out as a grid of name labels
// ("propertyLabel") and editors; an item with sub-items becomes a checkable group button
// ("groupingButton") that folds its sub-items open and shut in a raised panel ("buttonContainerFrame").
// A press on a label or on any part of an editor makes that item the current one: currentItemChanged
// is emitted and a frame ("buttonSelectionFrame", transparent to the mouse) is drawn around its label
// and editor. Groups start collapsed. Main thread.
class QtButtonPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    explicit QtButtonPropertyBrowser(QWidget* parent = nullptr);
    ~QtButtonPropertyBrowser() override;

    // Unknown places are ignored.
    void setExpanded(QtBrowserItem* item, bool expanded);
    bool isExpanded(QtBrowserItem* item) const;
    // From the top left of the item's label to the bottom right of its editor (mirrored right to left),
    // in this browser's coordinates; empty without label or editor.
    QRect itemRect(QtBrowserItem* item) const;
    // The group button and its panel follow only while the browser is shown.
    void setItemVisible(QtBrowserItem* item, bool visible);
    // Removes every item as clear() does and leaves the browser as a new one, for a browser that goes
    // next: the rows' widgets go together after the grid, so no removal moves the rows below it or makes
    // a layout walk its cells.
    void clearAtOnce();

signals:
    // The user folded a group shut or open.
    void collapsed(QtBrowserItem* item);
    void expanded(QtBrowserItem* item);

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void slotUpdate();
    void slotEditorDestroyed();
    void slotToggled(bool checked);

private:
    struct Private;
    Private* d;
};
