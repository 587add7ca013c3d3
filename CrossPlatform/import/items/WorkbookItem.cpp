#include "CrossPlatform/import/items/WorkbookItem.h"

#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ColorElements.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QColor>
#include <QDebug>
#include <QDomDocument>

#include <algorithm>
#include <cmath>

namespace VelmarinImportHelper {

namespace {

double FiniteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

// Bounds an older file gave, held on the page so that no loader meets a value it cannot place.
QRectF PageBounds(const QRectF& bounds)
{
    const double width
        = std::clamp(FiniteOr(bounds.width(), WorkbookItem::MinimumSide), WorkbookItem::MinimumSide, 1.0);
    const double height
        = std::clamp(FiniteOr(bounds.height(), WorkbookItem::MinimumSide), WorkbookItem::MinimumSide, 1.0);
    const double left = std::clamp(FiniteOr(bounds.left(), 0.0), 0.0, 1.0 - width);
    const double top = std::clamp(FiniteOr(bounds.top(), 0.0), 0.0, 1.0 - height);
    return QRectF(left, top, width, height);
}

} // namespace

WorkbookItem::WorkbookItem(const QString& contentClassName)
    : mContentClassName(contentClassName)
{
    // A class the registry does not know keeps the flags of an empty record.
    DisplayPluginInfo kind;
    DisplayPluginDatabase::Instance()->FindDisplay(contentClassName, kind);
    mToolBarPinned = kind.mDataOptions;
    mShowFrame = kind.mDataOptions;
    mToolBarShownWhenLocked = !kind.mToolBarWhenLocked;
}

void WorkbookItem::AddToolBarButton(const QString& name, bool checked)
{
    mButtons.mNames.append(name);
    mButtons.mChecked.insert(mButtons.mNames.size() - 1, checked);
}

void WorkbookItem::Save(QDomNode page)
{
    QDomElement item = page.ownerDocument().createElement(QStringLiteral("WorkbookItem"));
    page.appendChild(item);
    item.setAttribute(QStringLiteral("GUID"), mContentClassName);
    XmlWriteBoolAttribute(item, QStringLiteral("ShowFrame"), mShowFrame);
    XmlWriteBoolAttribute(item, QStringLiteral("ToolBarPinned"), mToolBarPinned);
    WriteColorElement(item, QStringLiteral("BackgroundColor"), QColor(255, 255, 255, 255));
    WriteColorElement(item, QStringLiteral("FrameColor"), QColor(192, 192, 192, 255));
    const QRectF bounds = PageBounds(mBounds);
    if (bounds != mBounds)
        qDebug().noquote() << "Imported" << mContentClassName << "bounds" << mBounds << "written as"
                           << bounds;
    XmlWritePointElement(item, QStringLiteral("Position"), bounds.topLeft());
    XmlWriteSizeElement(item, QStringLiteral("Size"), bounds.size());
    XmlWriteBoolAttribute(item, QStringLiteral("ToolBarHiddenWhenLocked"), !mToolBarShownWhenLocked);
    QDomElement toolBar = page.ownerDocument().createElement(QStringLiteral("WorkbookToolBar"));
    item.appendChild(toolBar);
    if (!mButtons.mNames.isEmpty())
        XmlWriteCheckedNameList(toolBar, QStringLiteral("VisibleButtons"), mButtons);
    SaveContent(item);
}

void WorkbookItem::SaveContent(QDomElement&)
{
}

} // namespace VelmarinImportHelper
