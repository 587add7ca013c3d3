#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>

// A property browser for tests: it shows no widgets and writes the item tree as text instead, one
// row per place in tree order: the labels of the place's ancestors joined by "⟂" and ": ", then the
// item's label and, for an item that has a value, " = " and its value text (the value itself as text
// where the manager shows none). A category whose text nests levels in one label shows its separator
// as "⟂" as well. It counts the places inserted, removed and changed. On request it opens a place's
// editor from the factory set for the item's manager, as the tree opens one for the current row; the
// editor is a child of the browser and is deleted when its place goes, as in the kit's browsers.
// Main thread.
class RecordingPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    using QtAbstractPropertyBrowser::QtAbstractPropertyBrowser;

    QStringList Rows() const;
    // The item of the first place with this path ("Appearance: Line colour"), null when none.
    QtProperty* Find(const QString& path) const;

    // A new editor for the first place with this path, null when there is no such place or no
    // factory makes one.
    QWidget* OpenEditor(const QString& path);
    // Every editor made through OpenEditor that is still alive.
    QList<QWidget*> OpenEditors() const;

    int mInserted = 0;
    int mRemoved = 0;
    int mChanged = 0;

protected:
    void itemInserted(QtBrowserItem*, QtBrowserItem*) override { ++mInserted; }
    void itemRemoved(QtBrowserItem* item) override;
    void itemChanged(QtBrowserItem*) override { ++mChanged; }

private:
    QtBrowserItem* FindPlace(const QString& path) const;

    QHash<QtBrowserItem*, QList<QPointer<QWidget>>> mEditors;
};
