#include "CrossPlatform/properties/kit/QtBrowserItem.h"

QtBrowserItem::QtBrowserItem(QtAbstractPropertyBrowser* browser, QtProperty* property, QtBrowserItem* parent)
    : mBrowser(browser)
    , mProperty(property)
    , mParent(parent)
{
}
