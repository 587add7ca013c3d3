/*
 * Builds the contents of a context menu from the properties of the objects it is given, and holds
 * refreshes back while that menu is closed. The constructor registers the managers first, then
 * makes the browser, then binds the factories, because binding looks the managers up by type. The
 * base class's SetObjects calls CreatePropertyFor for each property to show, and the item goes
 * straight into the browser. Refresh requests either run at once or leave a note in two flags,
 * which the menu's aboutToShow signal redeems and a change of objects wipes.
 */
#include "CrossPlatform/properties/ui/controllers/ZMenuObjectController.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/browsers/ZMenuPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QMenu>

ZMenuObjectController::ZMenuObjectController(QWidget* parent)
    : ZObjectController(parent)
{
    setObjectName(QStringLiteral("ZMenuObjectController"));
    // SetObjects compares this number with the facings in a property's metadata, so it must be set
    // before objects arrive.
    mKind = 4;
    AddManager(QMetaType::Bool, new ZBoolPropertyManager(this));
    AddManager(QMetaType::QColor, new ZColorPropertyManager(this));
    AddManager(qMetaTypeId<ZCommand>(), new ZCommandPropertyManager(this));
    AddManager(qMetaTypeId<ZListType>(), new ZListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListType>(), new ZCheckListPropertyManager(this));
    AddManager(QMetaType::QFont, new ZFontPropertyManager(this));

    mMenuBrowser = new ZMenuPropertyBrowser(parent);
    mMenuBrowser->setObjectName(QStringLiteral("ZMenuPropertyBrowser"));
    mMenuBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    mMenuBrowser->hide();
    mBrowser = mMenuBrowser;
    // Called from a constructor, this runs the version of this class. It needs both mBrowser and
    // the filled mManagers.
    CreateEditorFactories();
    // Under a parent that is no QMenu nothing redeems a noted refresh on opening.
    if (auto* menu = qobject_cast<QMenu*>(parent))
        connect(menu, &QMenu::aboutToShow, this, &ZMenuObjectController::RefreshIfStale);
}

ZMenuObjectController::~ZMenuObjectController()
{
    // Queued slot calls still waiting for this controller must not run once its parts start to go.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    // Needs the browser alive and the managers still registered, so it comes before both are let
    // go.
    UnsetEditorFactories();
    // Cut before the browser is deleted, so that nothing the managers emit from here on reaches a
    // controller that is partly gone.
    for (QtAbstractPropertyManager* manager : qAsConst(mManagers))
        disconnect(manager, nullptr, this, nullptr);
    // The browser has no parent; its editors go with it.
    delete mMenuBrowser;
    mMenuBrowser = nullptr;
    // The base class keeps the same pointer; cleared too, so that it does not dangle while the
    // base destructor deletes the managers.
    mBrowser = nullptr;
}

namespace {

// Binding needs the concrete manager type, while mManagers holds base pointers. The cast recovers
// it; a type with no registered manager gives null and binds nothing.
template <class Manager>
void BindMenuFactory(QtAbstractPropertyBrowser* browser, QtAbstractPropertyManager* manager,
    QtAbstractEditorFactory<Manager>* factory)
{
    if (auto* typed = dynamic_cast<Manager*>(manager))
        browser->setFactoryForManager(typed, factory);
}

} // namespace

// The factories are children of the controller, so they are freed with it even when there is no
// browser to bind them to.
void ZMenuObjectController::CreateEditorFactories()
{
    auto* boolFactory = new ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolButton, bool>(this);
    auto* colourFactory = new ZEditorFactoryTemplate<ZColorPropertyManager, ZColorButton, QColor>(this);
    auto* commandFactory
        = new ZEditorFactoryTemplate<ZCommandPropertyManager, ZCommandButton, ZCommand>(this);
    auto* fontFactory = new ZEditorFactoryTemplate<ZFontPropertyManager, ZFontButtonEditor, QFont>(this);
    auto* listFactory
        = new ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeButton, ZListType>(this);
    auto* checkListFactory
        = new ZEditorFactoryTemplate<ZCheckListPropertyManager, ZCheckListButton, ZCheckListType>(this);
    if (!mBrowser)
        return;
    BindMenuFactory(mBrowser, mManagers.value(qMetaTypeId<ZListType>()), listFactory);
    BindMenuFactory(mBrowser, mManagers.value(QMetaType::QFont), fontFactory);
    BindMenuFactory(mBrowser, mManagers.value(QMetaType::Bool), boolFactory);
    BindMenuFactory(mBrowser, mManagers.value(QMetaType::QColor), colourFactory);
    BindMenuFactory(mBrowser, mManagers.value(qMetaTypeId<ZCommand>()), commandFactory);
    BindMenuFactory(mBrowser, mManagers.value(qMetaTypeId<ZCheckListType>()), checkListFactory);
}

// Walks the same six types that CreateEditorFactories binds; a type added there needs an entry
// here as well.
void ZMenuObjectController::UnsetEditorFactories()
{
    if (!mBrowser)
        return;
    for (const int userType : { int(QMetaType::QFont), int(QMetaType::Bool), int(QMetaType::QColor),
             qMetaTypeId<ZCommand>(), qMetaTypeId<ZListType>(), qMetaTypeId<ZCheckListType>() }) {
        if (QtAbstractPropertyManager* manager = mManagers.value(userType))
            mBrowser->unsetFactoryForManager(manager);
    }
}

void ZMenuObjectController::ConnectObjectSignals(const QMetaObject* metaObject, QObject* object)
{
    // A menu shows at once what its objects announce: nothing is queued.
    ConnectProtocolSignals(metaObject, object, Qt::AutoConnection, Qt::AutoConnection);
}

void ZMenuObjectController::SlotUpdateProperties(bool metaData)
{
    // Nobody reads a closed menu: a recording's announcements would otherwise refresh it each time.
    QWidget* menu = parentWidget();
    // A controller without a parent has no closed state and refreshes at once.
    if (menu && !menu->isVisible()) {
        mStale = true;
        // The stronger request wins: after notes of true and then false, the refresh on opening
        // still covers the metadata.
        mStaleMetaData = mStaleMetaData || metaData;
        return;
    }
    UpdatePropertiesNow(metaData);
}

void ZMenuObjectController::SetObjects(const QList<ObjectEntry>& objects)
{
    ForgetStale();
    ZObjectController::SetObjects(objects);
}

void ZMenuObjectController::ClearObjects()
{
    // Done first, because the base version returns early when there is no browser. The base
    // SetObjects also comes through here, as ClearObjects is virtual.
    ForgetStale();
    ZObjectController::ClearObjects();
}

void ZMenuObjectController::RefreshIfStale()
{
    if (!mStale)
        return;
    // Copied before ForgetStale resets it. The flags are cleared ahead of the refresh, so an
    // announcement made during it is noted anew rather than lost.
    const bool metaData = mStaleMetaData;
    ForgetStale();
    // Not through SlotUpdateProperties: aboutToShow comes before the menu is visible, so the slot
    // would only note the request again.
    UpdatePropertiesNow(metaData);
}

void ZMenuObjectController::ForgetStale()
{
    mStale = false;
    mStaleMetaData = false;
}

void ZMenuObjectController::SlotObjectDeleted(QObject* object)
{
    // With two objects shown, the end of either one empties the whole menu.
    if (object)
        ClearObjects();
}

QtProperty* ZMenuObjectController::CreatePropertyFor(const PropertyRef& ref)
{
    const QVariant value = PropertyUtils::ReadProperty(ref.object, ref.propertyIndex);
    const int userType = ref.metaProperty.userType();
    QtAbstractPropertyManager* manager = mManagers.value(userType);
    // A property of a type outside the six registered ones gets no item, even if its metadata
    // faces the menu.
    if (!manager)
        return nullptr;
    // Never shared: with several objects each has its own entry.
    QtProperty* item = NewItemFor(ref, manager, value);
    if (!item)
        return nullptr;
    auto* zItem = dynamic_cast<ZProperty*>(item);
    // AddSeparator takes no position, so the order of calls sets the layout: separator, item,
    // separator. The item is asked only after NewItemFor has applied its metadata.
    if (zItem && zItem->GetMenuSeparatorBefore() && mMenuBrowser)
        mMenuBrowser->AddSeparator();
    if (mBrowser)
        mBrowser->addProperty(item);
    if (zItem) {
        if (zItem->GetMenuSeperatorAfter() && mMenuBrowser)
            mMenuBrowser->AddSeparator();
        zItem->mPropertyValue = value;
        zItem->mPropertyUserType = userType;
    }
    return item;
}
