/*
 * Hosts a placeholder element on a page, swaps it for a real display on request, and saves and
 * loads the item's look and place. The registry creates the item by name, CreateContent gives it
 * its element, and ReplaceWithDisplay hands the exchange to the content scene. Save and Load share
 * attribute names and store geometry relative to the scene's size, so both need a content scene.
 */
#include "CrossPlatform/workbook/EmptyWorkbookItem.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/VNEmptyElement.h"
#include "CrossPlatform/workbook/StdWorkbookItemEditor.h"
#include "CrossPlatform/workbook/WorkbookItemXml.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "framework/core/factory/NamedCreatorRegistry.h"

#include <QDebug>
#include <QDomElement>

namespace {

// The constant exists for its initializer, which registers the class during static initialization.
const bool emptyItemRegistered = NamedCreatorRegistry::Instance().Register(
    QStringLiteral("EmptyWorkbookItem"), [] { return static_cast<QObject*>(new EmptyWorkbookItem); });

} // namespace

EmptyWorkbookItem::EmptyWorkbookItem(QGraphicsItem* parent)
    : WorkbookItem(parent)
{
}

bool EmptyWorkbookItem::CreateContent(const QString& className)
{
    DisplayPluginInfo kind;
    if (!DisplayPluginDatabase::Instance()->FindDisplay(className, kind))
        return false;
    QObject* object = NamedCreatorRegistry::Instance().Create(className);
    // The cast gives null both for a null object and for one of another class; deleting a null
    // pointer does nothing, so one branch handles both.
    auto* element = qobject_cast<VNEmptyElement*>(object);
    if (!element) {
        qWarning().noquote() << "No placeholder of the class" << className;
        delete object;
        return false;
    }
    element->SetOwner(this);
    SetContentWidget(element, element, className);
    SetShowTitle(kind.mShowTitle);
    SetDrawBorder(kind.mDrawBorder);
    return true;
}

bool EmptyWorkbookItem::ReplaceWithDisplay(const QString& className)
{
    DisplayPluginInfo kind;
    WorkbookPageContentScene* scene = GetContentScene();
    if (!scene || !DisplayPluginDatabase::Instance()->FindDisplay(className, kind))
        return false;
    // Exactly in the placeholder's place, as a display dropped on it: a layout's panes reach into the
    // page's margins.
    return scene->FillPlaceholder(*this, kind, nullptr) != nullptr;
}

void EmptyWorkbookItem::Save(QDomElement& element)
{
    WorkbookPageContentScene* scene = GetContentScene();
    // Nothing is written for an item that is not in its content scene. The call needs this->
    // because the local variable hides the scene() member.
    if (!scene || this->scene() != scene)
        return;
    // This attribute holds the content's class name, and Load does not read it back.
    element.setAttribute(QStringLiteral("GUID"), GetContentClassName());
    element.setAttribute(QStringLiteral("ToolBarPinned"), GetFloatingToolBar() ? 1 : 0);
    element.setAttribute(QStringLiteral("ShowFrame"), GetDrawBorder() ? 1 : 0);
    WorkbookItemXml::WriteColor(element, QStringLiteral("BackgroundColor"), mBackgroundColor);
    WorkbookItemXml::WriteColor(element, QStringLiteral("FrameColor"), mFrameColor);
    WorkbookItemXml::WriteRelativeGeometry(element, geometry(), scene->sceneRect().size());
}

void EmptyWorkbookItem::Load(QDomElement& element)
{
    WorkbookPageContentScene* scene = GetContentScene();
    if (!scene)
        return;
    const QRectF g = WorkbookItemXml::ReadRelativeGeometry(element, scene->sceneRect().size());
    WorkbookItemXml::ReadColor(element, QStringLiteral("FrameColor"), mFrameColor);
    WorkbookItemXml::ReadColor(element, QStringLiteral("BackgroundColor"), mBackgroundColor);
    // Without ShowFrame the current border setting stays, while a missing ToolBarPinned reads as 0
    // and turns the floating tool bar off.
    if (element.hasAttribute(QStringLiteral("ShowFrame")))
        SetDrawBorder(element.attribute(QStringLiteral("ShowFrame")).toInt() != 0);
    setGeometry(scene->PlaceLoadedGeometry(g));
    SetFloatingToolBar(element.attribute(QStringLiteral("ToolBarPinned")).toInt() != 0);
}

WorkbookItemEditor* EmptyWorkbookItem::CreateEditor()
{
    return new StdWorkbookItemEditor(GetContentScene(), this);
}
