/*
 * Frames a display made by class name, and writes and reads the frame and the display as XML.
 * CreateContent has to succeed before Load, because Load fills the display, title and data options
 * that exist and creates none of them. Both Save and Load return early without a content scene,
 * whose rectangle is the reference for the stored geometry.
 */
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "CrossPlatform/app/PreferenceKeys.h"
#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "CrossPlatform/pages/VNDisplayTitle.h"
#include "CrossPlatform/workbook/StdWorkbookItemEditor.h"
#include "CrossPlatform/workbook/VNDataOptionsProperty.h"
#include "CrossPlatform/workbook/WorkbookItemXml.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikGUILib/CrossPlatform/widgets/IGUIAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VelmarinAppearance.h"
#include "_OrvikGUILib/CrossPlatform/widgets/pagekit/IEmbeddableContent.h"
#include "framework/core/factory/NamedCreatorRegistry.h"
#include "framework/core/settings/ZSettings.h"

#include <QDebug>
#include <QDomElement>

namespace {

// Initialised for its side effect: the registration runs during static initialisation and lets the
// item be created by name.
const bool standardItemRegistered = NamedCreatorRegistry::Instance().Register(
    QStringLiteral("StdWorkbookItem"), [] { return static_cast<QObject*>(new StandardWorkbookItem); });

// Load compares its flags with this exact spelling of TRUE.
QString TrueFalse(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

StandardWorkbookItem::StandardWorkbookItem(QGraphicsItem* parent)
    : WorkbookItem(parent)
{
}

bool StandardWorkbookItem::CreateContent(const QString& className)
{
    QObject* object = NamedCreatorRegistry::Instance().Create(className);
    auto* widget = qobject_cast<QGraphicsWidget*>(object);
    auto* content = dynamic_cast<IEmbeddableContent*>(object);
    // A null object fails both casts and may be deleted without effect, so an unknown name and an
    // unsuitable object share this exit.
    if (!widget || !content) {
        qWarning().noquote() << "No display of the class" << className;
        delete object;
        return false;
    }
    content->ApplyAppearance();
    // A kind the registry does not know gets the empty record's title: empty, centred and shown.
    DisplayPluginInfo kind;
    // A class the database does not know still gets its display and title, but no data options.
    const bool known = DisplayPluginDatabase::Instance()->FindDisplay(className, kind);
    const IGUIAppearance* appearance = VelmarinAppearance::Instance();
    auto* title = new VNDisplayTitle(kind.mTitle, Qt::Alignment(kind.mTitleAlignment),
        appearance ? appearance->GetDisplayFont() : QFont(), this);
    title->setFlag(QGraphicsItem::ItemClipsToShape, true);
    title->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    SetTitle(title);
    SetContentWidget(widget, content, className);
    widget->setFlag(QGraphicsItem::ItemIsFocusable, true);
    widget->setFlag(QGraphicsItem::ItemClipsToShape, true);
    widget->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    // Lets the frame shrink the display below the minimum size that its own contents would ask
    // for.
    widget->setMinimumSize(0, 0);
    if (known && kind.mDataOptions)
        CreateDataOptions();
    SetTitlePosition(kind.mTitleBelow ? 1 : 0);
    // The title shows only when both the kind and the user's setting allow it; a setting that was
    // never stored counts as on.
    SetShowTitle(kind.mShowTitle && ZSettings().ReadBool(PreferenceKeys::WorkbookShowItemTitles, true));
    return true;
}

void StandardWorkbookItem::Save(QDomElement& element)
{
    WorkbookPageContentScene* scene = GetContentScene();
    // The item must actually be in its content scene. Otherwise the element is left without
    // attributes, since the geometry is saved relative to that scene's size.
    if (!scene || this->scene() != scene)
        return;
    element.setAttribute(QStringLiteral("GUID"), GetContentClassName());
    element.setAttribute(QStringLiteral("ToolBarPinned"), TrueFalse(GetFloatingToolBar()));
    element.setAttribute(QStringLiteral("ShowFrame"), TrueFalse(GetDrawBorder()));
    element.setAttribute(QStringLiteral("TitleVisible"), TrueFalse(GetShowTitle()));
    element.setAttribute(QStringLiteral("ToolBarHiddenWhenLocked"), TrueFalse(GetHideToolBarWhenLocked()));
    element.setAttribute(QStringLiteral("ZValue"), zValue());
    WorkbookItemXml::WriteColor(element, QStringLiteral("BackgroundColor"), mBackgroundColor);
    WorkbookItemXml::WriteColor(element, QStringLiteral("FrameColor"), mFrameColor);
    WorkbookItemXml::WriteRelativeGeometry(element, geometry(), scene->sceneRect().size());
    if (GetDataOptions()) {
        QDomElement options = element.ownerDocument().createElement(QStringLiteral("DataOptions"));
        element.appendChild(options);
        GetDataOptions()->Save(options);
    }
    // The title receives the item's own element, whereas the data options and the display each get
    // a child element made here.
    if (GetDisplayTitle())
        GetDisplayTitle()->Save(element);
    if (GetContent()) {
        // The class name serves as the tag, and Load searches for the child by that same name.
        QDomElement own = element.ownerDocument().createElement(GetContentClassName());
        GetContent()->Save(own);
        element.appendChild(own);
    }
}

void StandardWorkbookItem::Load(QDomElement& element)
{
    WorkbookPageContentScene* scene = GetContentScene();
    if (!scene)
        return;
    WorkbookItemXml::ReadColor(element, QStringLiteral("FrameColor"), mFrameColor);
    WorkbookItemXml::ReadColor(element, QStringLiteral("BackgroundColor"), mBackgroundColor);
    // The match is exact, so a missing attribute or a lower-case "true" reads as off.
    auto flag = [&element](const char* name) {
        return element.attribute(QLatin1String(name)) == QLatin1String("TRUE");
    };
    SetDrawBorder(flag("ShowFrame"));
    if (GetContent()) {
        QDomElement own = element.firstChildElement(GetContentClassName());
        // An image analysis may also be stored under the tag VNImageElement; it is tried only when
        // there is no child with the class name.
        if (own.isNull() && GetContentClassName() == QLatin1String("VNImageAnalysis"))
            own = element.firstChildElement(QStringLiteral("VNImageElement"));
        if (!own.isNull())
            GetContent()->Load(own);
    }
    QDomElement options = element.firstChildElement(QStringLiteral("DataOptions"));
    if (GetDataOptions() && !options.isNull())
        GetDataOptions()->Load(options);
    QDomElement title = element.firstChildElement(QStringLiteral("DisplayTitle"));
    if (GetDisplayTitle() && !title.isNull())
        GetDisplayTitle()->Load(title);
    SetFloatingToolBar(flag("ToolBarPinned"));
    // Comes after the title's own Load, so the frame's attribute has the last word on visibility.
    SetShowTitle(flag("TitleVisible"));
    SetHideToolBarWhenLocked(flag("ToolBarHiddenWhenLocked"));
    // The stored geometry is read against the present page size, and the scene then settles the
    // final place.
    setGeometry(scene->PlaceLoadedGeometry(
        WorkbookItemXml::ReadRelativeGeometry(element, scene->sceneRect().size())));
    bool ok = false;
    const double z = element.attribute(QStringLiteral("ZValue")).toDouble(&ok);
    if (ok && qIsFinite(z))
        setZValue(z);
}

WorkbookItemEditor* StandardWorkbookItem::CreateEditor()
{
    // Each call makes a new editor, whose constructor subscribes to this item's events.
    return new StdWorkbookItemEditor(GetContentScene(), this);
}
