#pragma once
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"

#include <QStringList>

// A property browser for tests: it shows no widgets and writes the item tree as text instead, one
// row per place in tree order: the labels of the place's ancestors joined by "⟂" and ": ", then the
// item's label and, for an item that has a value, " = " and its value text (the value itself as text
// where the manager shows none). A category whose text nests levels in one label shows its separator
// as "⟂" as well. It counts the places inserted, removed and changed. Main thread.
class RecordingPropertyBrowser : public QtAbstractPropertyBrowser
{
    Q_OBJECT

public:
    using QtAbstractPropertyBrowser::QtAbstractPropertyBrowser;

    QStringList Rows() const;
    // The item of the first place with this path ("Appearance: Line colour"), null when none.
    QtProperty* Find(const QString& path) const;

    int mInserted = 0;
    int mRemoved = 0;
    int mChanged = 0;

protected:
    void itemInserted(QtBrowserItem*, QtBrowserItem*) override { ++mInserted; }
    void itemRemoved(QtBrowserItem*) override { ++mRemoved; }
    void itemChanged(QtBrowserItem*) override { ++mChanged; }
};
