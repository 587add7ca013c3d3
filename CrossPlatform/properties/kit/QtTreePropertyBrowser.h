#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QHash>
#include <QPointer>

class QTreeWidget;
class QTreeWidgetItem;

// The tree browser of the kit: one row per place in a two-column tree, the item's label in the first
// column and its value text with its icon in the second. Only the current row has an editor, made by
// the factory set for its item's manager and put over the value column; it goes when another row
// becomes current or the row goes. A hidden item is a hidden row, a disabled item a disabled row.
// The name column is as wide as splitterPosition says; resizeMode says how the value column takes its
// width. Main thread.
class QtTreePropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT
    Q_PROPERTY(bool rootIsDecorated READ rootIsDecorated WRITE setRootIsDecorated)
    Q_PROPERTY(bool headerVisible READ isHeaderVisible WRITE setHeaderVisible)
    Q_PROPERTY(bool alternatingRowColors READ alternatingRowColors WRITE setAlternatingRowColors)
    Q_PROPERTY(ResizeMode resizeMode READ resizeMode WRITE setResizeMode)
    Q_PROPERTY(int splitterPosition READ splitterPosition WRITE setSplitterPosition)

public:
    enum ResizeMode { Interactive, Stretch, Fixed, ResizeToContents };
    Q_ENUM(ResizeMode)

    explicit QtTreePropertyBrowser(QWidget* parent = nullptr);
    ~QtTreePropertyBrowser() override;

    bool rootIsDecorated() const;
    void setRootIsDecorated(bool decorated);
    bool isHeaderVisible() const;
    void setHeaderVisible(bool visible);
    bool alternatingRowColors() const;
    void setAlternatingRowColors(bool alternate);
    ResizeMode resizeMode() const { return mResizeMode; }
    void setResizeMode(ResizeMode mode);
    // The width of the name column in pixels.
    int splitterPosition() const;
    void setSplitterPosition(int position);

    void setExpanded(QtBrowserItem* item, bool expanded);
    bool isExpanded(QtBrowserItem* item) const;

    // The view itself and the row of a place, for those who look at what is shown.
    QTreeWidget* treeWidget() const { return mTree; }
    QTreeWidgetItem* rowOf(QtBrowserItem* item) const { return mRows.value(item); }
    // The editor of the current row, null when it has none.
    QWidget* currentEditor() const { return mEditor; }

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* afterItem) override;
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem* item) override;

private slots:
    void SlotRowChanged(QTreeWidgetItem* current);
    void SlotCurrentItemChanged(QtBrowserItem* item);

private:
    void RefreshRow(QtBrowserItem* item);
    void CloseEditor();
    void OpenEditor(QtBrowserItem* item);

    QTreeWidget* mTree;
    QHash<QtBrowserItem*, QTreeWidgetItem*> mRows;
    QHash<QTreeWidgetItem*, QtBrowserItem*> mPlaces;
    ResizeMode mResizeMode = Stretch;
    // The factory may delete it first.
    QPointer<QWidget> mEditor;
    QtBrowserItem* mEditedItem = nullptr;
};
