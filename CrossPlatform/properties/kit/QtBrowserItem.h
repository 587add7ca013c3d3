#pragma once
#include <QList>
#include <QMetaType>

class QtAbstractPropertyBrowser;
class QtProperty;

// One place of a property item in a browser: the item at top level or under one place of its parent.
// An item shown twice (under two parents) has two places. Made and deleted by its browser. Main thread.
class QtBrowserItem
{
public:
    QtProperty* property() const { return mProperty; }
    QtBrowserItem* parent() const { return mParent; }
    QList<QtBrowserItem*> children() const { return mChildren; }
    QtAbstractPropertyBrowser* browser() const { return mBrowser; }

private:
    friend class QtAbstractPropertyBrowser;
    QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent);
    ~QtBrowserItem() = default;
    QtBrowserItem(const QtBrowserItem&) = delete;
    QtBrowserItem& operator=(const QtBrowserItem&) = delete;

    QtAbstractPropertyBrowser* mBrowser;
    QtProperty* mProperty;
    QtBrowserItem* mParent;
    QList<QtBrowserItem*> mChildren;
};

Q_DECLARE_METATYPE(QtBrowserItem*)
