/*
 * Fills a tool bar with editors for object properties and keeps it in step with the objects. The
 * constructor registers the managers, makes the browser and then binds a factory to each manager
 * by type id; that last step looks up what the first two stored. CreatePropertyFor turns a
 * property reference into an item, gives it its value and hands it to the browser.
 * ConnectObjectSignals connects whichever protocol signals an object declares, and ClearObjects
 * takes back those the base leaves. A signal that names a property passes a relay, which copies
 * the name and queues the refresh.
 */
#include "CrossPlatform/properties/ui/controllers/ZToolBarObjectController.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntRangeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/browsers/ZToolBarPropertyBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZBoolButton.h"
#include "CrossPlatform/properties/ui/editors/ZCheckListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZColorButton.h"
#include "CrossPlatform/properties/ui/editors/ZCommandButton.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZFontButtonEditor.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeWithStateSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZListButtonGroup.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "CrossPlatform/properties/ui/editors/ZStringLabel.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPointer>

namespace {

// The tool bar's protocol signals that reach the controller's own slots; UpdateProperty and
// ReinitializePropertyUI go to the relays, directly.
struct ToolBarProtocolSignal
{
    // Written in Qt's normalised form, without spaces after commas, because indexOfSignal compares
    // the text as it stands; the code digit that connect expects is added later.
    const char* mSignal;
    // IsToolBarOwnSignal tests how this name begins, so renaming a slot can change which
    // connections are taken back.
    const char* mSlot;
    Qt::ConnectionType mType;
};

// An object need not declare them all: rows whose signal it lacks are skipped. UpdateProperties is
// queued, so its slot runs from the event loop, after the emitting code has gone on.
const ToolBarProtocolSignal ToolBarProtocol[] = {
    { "destroyed(QObject*)", "SlotObjectDeleted(QObject*)", Qt::AutoConnection },
    { "UpdateProperties(bool)", "SlotUpdateProperties(bool)", Qt::QueuedConnection },
    { "UpdateProperty(QObject*,const char*,bool)", "SlotRelayUpdateProperty(QObject*,const char*,bool)",
        Qt::DirectConnection },
    { "RebuildBrowser()", "SlotRebuildBrowser()", Qt::AutoConnection },
    { "SwitchGrouping(int)", "SlotSwitchGrouping(int)", Qt::AutoConnection },
    { "ReinitializePropertyUI(QObject*,const char*,bool)",
        "SlotRelayReinitializePropertyUI(QObject*,const char*,bool)", Qt::DirectConnection },
};

// The signals that only this controller connects, which the base does not take back when it clears.
bool IsToolBarOwnSignal(const ToolBarProtocolSignal& entry)
{
    // True for three of the six rows, the two relays and SlotSwitchGrouping.
    // SlotUpdateProperties(bool), for one, begins with neither text and is left to the base.
    const QByteArray slot(entry.mSlot);
    return slot.startsWith("SlotRelay") || slot.startsWith("SlotSwitchGrouping");
}

// Manager is deduced from the factory, so a factory meets only a manager of its own type. A null
// manager, as the lookup returns for an id that was not registered, fails the cast too and leaves
// the browser unchanged.
template <class Manager>
void BindToolBarFactory(ZToolBarPropertyBrowser* browser, QtAbstractPropertyManager* manager,
    QtAbstractEditorFactory<Manager>* factory)
{
    // By the dynamic type: some managers have no meta-object of their own.
    if (auto* typed = dynamic_cast<Manager*>(manager))
        browser->setFactoryForManager(typed, factory);
}

} // namespace

// The browser and the managers must exist before CreateEditorFactories runs, since it returns at
// once without a browser and finds the managers by type id.
ZToolBarObjectController::ZToolBarObjectController(QWidget* parent)
    : ZObjectController(parent)
{
    setObjectName(QStringLiteral("ZToolBarObjectController"));
    mKind = 2;
    // The id given with a manager is the one CreatePropertyFor looks up for a property's value; a
    // property whose type has no manager gets no item. A new type also needs its factory in
    // CreateEditorFactories and its id in FactoryTypes.
    AddManager(QMetaType::Bool, new ZBoolPropertyManager(this));
    AddManager(qMetaTypeId<ZCommand>(), new ZCommandPropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListWithStateType>(), new ZCheckListTypeWithStatePropertyManager(this));
    AddManager(QMetaType::QColor, new ZColorPropertyManager(this));
    AddManager(QMetaType::QFont, new ZFontPropertyManager(this));
    AddManager(qMetaTypeId<ZListWithStateType>(), new ZListTypeWithStatePropertyManager(this));
    AddManager(qMetaTypeId<ZListType>(), new ZListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZButtonGroupType>(), new ZButtonGroupPropertyManager(this));
    AddManager(qMetaTypeId<ZIntRangeButtonType>(), new ZIntRangePropertyManager(this));
    AddManager(qMetaTypeId<ZIntRangeWithStateType>(), new ZIntRangeWithStatePropertyManager(this));
    AddManager(QMetaType::QString, new ZStringPropertyManager(this));
    AddManager(qMetaTypeId<ZDoubleRangeType>(), new ZDoubleRangePropertyManager(this));
    AddManager(qMetaTypeId<ZIntRangeSliderType>(), new ZSliderTextPropertyManager(this));

    mToolBarBrowser = new ZToolBarPropertyBrowser(this);
    mToolBarBrowser->setObjectName(QStringLiteral("ZToolBarPropertyBrowser"));
    connect(mToolBarBrowser, &ZToolBarPropertyBrowser::SignalMouseButtonPressed, this,
        &ZToolBarObjectController::SignalMouseButtonPressed);
    connect(
        this, &ZObjectController::SignalUpdateEditor, mToolBarBrowser, &ZToolBarPropertyBrowser::SlotUpdate);
    mBrowser = mToolBarBrowser;
    CreateEditorFactories();

    mLayout = new QHBoxLayout;
    mLayout->setObjectName(QStringLiteral("ToolBarHLayout"));
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->addWidget(mToolBarBrowser);
    setLayout(mLayout);
}

// The order matters: the factories are unset while mToolBarBrowser is still set, because
// UnsetEditorFactories does nothing without it. The pointers are reset last, so that methods which
// test them find no browser from then on.
ZToolBarObjectController::~ZToolBarObjectController()
{
    if (mToolBarBrowser)
        disconnect(this, &ZObjectController::SignalUpdateEditor, mToolBarBrowser,
            &ZToolBarPropertyBrowser::SlotUpdate);
    UnsetEditorFactories();
    // The managers are children and outlive this body. Without these cuts, what they emit while
    // they are destroyed could still call into this object.
    for (QtAbstractPropertyManager* manager : qAsConst(mManagers)) {
        disconnect(manager, SIGNAL(ValueChanged(QtProperty*, const QVariant&)), this,
            SLOT(SlotValueChanged(QtProperty*, QVariant)));
        disconnect(manager, &QtAbstractPropertyManager::propertyDestroyed, this,
            &ZToolBarObjectController::PropertyDestroyed);
    }
    // Deleting a layout does not delete the widgets in it: the browser is a child of this widget
    // and goes with the other children.
    delete mLayout;
    mLayout = nullptr;
    mToolBarBrowser = nullptr;
    mBrowser = nullptr;
}

void ZToolBarObjectController::showEvent(QShowEvent* event)
{
    ZObjectController::showEvent(event);
}

// Holds the same thirteen ids that the constructor registers and CreateEditorFactories binds; a
// type missing here would keep its factory set in the browser during destruction.
QList<int> ZToolBarObjectController::FactoryTypes()
{
    return { QMetaType::Bool, qMetaTypeId<ZCommand>(), qMetaTypeId<ZCheckListWithStateType>(),
        QMetaType::QColor, QMetaType::QFont, qMetaTypeId<ZListWithStateType>(), qMetaTypeId<ZListType>(),
        qMetaTypeId<ZButtonGroupType>(), qMetaTypeId<ZIntRangeButtonType>(),
        qMetaTypeId<ZIntRangeWithStateType>(), qMetaTypeId<ZDoubleRangeType>(),
        qMetaTypeId<ZIntRangeSliderType>(), QMetaType::QString };
}

// Each factory ties three types together: the manager that holds the value, the widget that edits
// it and the value type itself. The controller is the parent of each, so no pointer to them is
// kept here.
void ZToolBarObjectController::CreateEditorFactories()
{
    if (!mToolBarBrowser)
        return;
    auto* boolFactory = new ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolButton, bool>(this);
    auto* commandFactory
        = new ZEditorFactoryTemplate<ZCommandPropertyManager, ZCommandButton, ZCommand>(this);
    auto* colourFactory = new ZEditorFactoryTemplate<ZColorPropertyManager, ZColorButton, QColor>(this);
    auto* checkListFactory = new ZEditorFactoryTemplate<ZCheckListTypeWithStatePropertyManager,
        ZCheckListWithStateButton, ZCheckListWithStateType>(this);
    auto* buttonGroupFactory
        = new ZEditorFactoryTemplate<ZButtonGroupPropertyManager, ZListButtonGroup, ZButtonGroupType>(this);
    auto* listFactory
        = new ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeButton, ZListType>(this);
    auto* fontFactory = new ZEditorFactoryTemplate<ZFontPropertyManager, ZFontButtonEditor, QFont>(this);
    auto* listWithStateFactory = new ZEditorFactoryTemplate<ZListTypeWithStatePropertyManager,
        ZListWithStateButton, ZListWithStateType>(this);
    auto* intRangeFactory
        = new ZEditorFactoryTemplate<ZIntRangePropertyManager, ZIntRangeSliderWidget, ZIntRangeButtonType>(
            this);
    auto* intRangeWithStateFactory = new ZEditorFactoryTemplate<ZIntRangeWithStatePropertyManager,
        ZIntRangeWithStateSliderWidget, ZIntRangeWithStateType>(this);
    auto* stringFactory = new ZEditorFactoryTemplate<ZStringPropertyManager, ZStringLabel, QString>(this);
    auto* doubleRangeFactory
        = new ZEditorFactoryTemplate<ZDoubleRangePropertyManager, ZDoubleRangeSliderWidget, ZDoubleRangeType>(
            this);
    auto* sliderFactory
        = new ZEditorFactoryTemplate<ZSliderTextPropertyManager, ZIntRangeSliderFrame, ZIntRangeSliderType>(
            this);

    ZToolBarPropertyBrowser* browser = mToolBarBrowser;
    BindToolBarFactory(browser, mManagers.value(QMetaType::Bool), boolFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZCommand>()), commandFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZCheckListWithStateType>()), checkListFactory);
    BindToolBarFactory(browser, mManagers.value(QMetaType::QColor), colourFactory);
    BindToolBarFactory(browser, mManagers.value(QMetaType::QFont), fontFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZListWithStateType>()), listWithStateFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZListType>()), listFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZButtonGroupType>()), buttonGroupFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZIntRangeButtonType>()), intRangeFactory);
    BindToolBarFactory(
        browser, mManagers.value(qMetaTypeId<ZIntRangeWithStateType>()), intRangeWithStateFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZDoubleRangeType>()), doubleRangeFactory);
    BindToolBarFactory(browser, mManagers.value(qMetaTypeId<ZIntRangeSliderType>()), sliderFactory);
    BindToolBarFactory(browser, mManagers.value(QMetaType::QString), stringFactory);
}

void ZToolBarObjectController::UnsetEditorFactories()
{
    if (!mToolBarBrowser)
        return;
    for (const int userType : FactoryTypes()) {
        if (QtAbstractPropertyManager* manager = mManagers.value(userType))
            mToolBarBrowser->unsetFactoryForManager(manager);
    }
}

void ZToolBarObjectController::ConnectObjectSignals(const QMetaObject* metaObject, QObject* object)
{
    if (!metaObject || !object)
        return;
    for (const ToolBarProtocolSignal& entry : ToolBarProtocol) {
        if (metaObject->indexOfSignal(entry.mSignal) < 0)
            continue;
        // The digits are the codes that Qt's SIGNAL and SLOT macros put in front, giving
        // "2RebuildBrowser()" and "1SlotRebuildBrowser()". UniqueConnection makes a second connect
        // of the same pair fail, so a slot runs once per signal even when an object is connected
        // again. The flags are combined as integers, hence the cast: queued is 2, unique 0x80,
        // together 0x82.
        connect(object, (QByteArray("2") + entry.mSignal).constData(), this,
            (QByteArray("1") + entry.mSlot).constData(),
            static_cast<Qt::ConnectionType>(entry.mType | Qt::UniqueConnection));
    }
}

void ZToolBarObjectController::DisconnectToolBarSignals(QObject* object)
{
    for (const ToolBarProtocolSignal& entry : ToolBarProtocol) {
        // Asking Qt to disconnect a signal that the class does not have would log a warning, so
        // the signal is looked up first, as it is when connecting.
        if (IsToolBarOwnSignal(entry) && object->metaObject()->indexOfSignal(entry.mSignal) >= 0)
            disconnect(object, (QByteArray("2") + entry.mSignal).constData(), this,
                (QByteArray("1") + entry.mSlot).constData());
    }
}

void ZToolBarObjectController::ClearObjects()
{
    if (!mBrowser)
        return;
    // Copied first, because the base call may change mObjects and the loop still needs the objects
    // that were connected.
    const QList<ObjectEntry> objects = mObjects;
    ZObjectController::ClearObjects();
    for (const ObjectEntry& entry : objects) {
        if (entry.object)
            DisconnectToolBarSignals(entry.object);
    }
}

void ZToolBarObjectController::SlotRelayUpdateProperty(
    QObject* object, const char* propertyName, bool updateMetaData)
{
    // sender() is null when the slot is called as a plain method, and then nothing is queued.
    if (sender())
        QueueAnnouncement(
            object, propertyName, updateMetaData, &ZToolBarObjectController::UpdateAnnouncedProperty);
}

void ZToolBarObjectController::SlotRelayReinitializePropertyUI(
    QObject* object, const char* propertyName, bool updateMetaData)
{
    if (sender())
        QueueAnnouncement(
            object, propertyName, updateMetaData, &ZToolBarObjectController::ReinitializeAnnouncedProperty);
}

void ZToolBarObjectController::QueueAnnouncement(
    QObject* object, const char* propertyName, bool updateMetaData, AnnouncementHandler handler)
{
    if (!propertyName)
        return;
    // A QPointer turns null when its object is destroyed, so a call still waiting in the event
    // loop does nothing for an object that has gone, or for one that was null to begin with.
    const QPointer<QObject> announced(object);
    const QByteArray name(propertyName);
    // Queued to this controller: clearing the objects drops it with the other queued calls.
    QMetaObject::invokeMethod(
        this,
        [this, announced, name, updateMetaData, handler] {
            if (announced)
                (this->*handler)(announced, name.constData(), updateMetaData);
        },
        Qt::QueuedConnection);
}

// Returns null when there is no browser, no manager for the type or no item from the manager;
// nothing has been put in the maps by then.
QtProperty* ZToolBarObjectController::CreatePropertyFor(const PropertyRef& ref)
{
    if (!mToolBarBrowser)
        return nullptr;
    QObject* object = ref.object;
    const QVariant value = PropertyUtils::ReadProperty(object, ref.propertyIndex);
    const int userType = ref.UserType();
    const QString name = QString::fromLatin1(ref.metaProperty.name());
    QtAbstractPropertyManager* manager = mManagers.value(userType);
    if (!manager)
        return nullptr;
    QtProperty* item = manager->addProperty(name);
    if (!item)
        return nullptr;
    item->setConstant(ref.metaProperty.isConstant());
    ApplyMetaDataXml(userType, object, item, name);
    // Not yet in the maps: the edit this makes reaches no object and records nothing.
    if (auto* valueManager = qobject_cast<ZPropertyManagerBase*>(manager))
        valueManager->SetValue(item, value);
    // From here on the item counts as tied to the object, so its first value had to be set before.
    // Both maps take the same pair and must stay mirror images.
    mRefsByItem.insert(item, ref);
    mItemByRef.insert(ref, item);
    // An item that is no ZProperty is still in the maps and returned, but gets no entry in the
    // browser.
    if (auto* zItem = dynamic_cast<ZProperty*>(item)) {
        mToolBarBrowser->AddProperty(object, zItem);
        zItem->mPropertyValue = value;
        zItem->mPropertyUserType = userType;
    }
    return item;
}

// The base rebuilds first; switching to grouping -1 before that would act on the old entries.
// updateGeometry comes last, as a different set of entries can change the size the tool bar asks
// for.
void ZToolBarObjectController::SetObjects(const QList<ObjectEntry>& objects)
{
    ZObjectController::SetObjects(objects);
    if (mToolBarBrowser)
        mToolBarBrowser->SwitchGrouping(-1);
    updateGeometry();
}

void ZToolBarObjectController::SetObject(QObject* object, bool recordUndo)
{
    // Both fields must match: with an object shown as recording undo, a call with recordUndo false
    // rebuilds, while one with true returns here and leaves the current grouping as it is.
    for (const ObjectEntry& entry : qAsConst(mObjects)) {
        if (entry.object == object && entry.recordUndo == recordUndo)
            return;
    }
    ZObjectController::SetObject(object, recordUndo);
    if (mToolBarBrowser)
        mToolBarBrowser->SwitchGrouping(-1);
    updateGeometry();
}

// Objects reach this through their SwitchGrouping(int) signal. The choice lasts at most until
// SetObjects or SetObject rebuilds, which sets -1 again.
void ZToolBarObjectController::SlotSwitchGrouping(int groupingId)
{
    if (mToolBarBrowser)
        mToolBarBrowser->SwitchGrouping(groupingId);
}

ZCheckListType ZToolBarObjectController::GetVisibilityState() const
{
    return mToolBarBrowser ? mToolBarBrowser->GetVisibilityState() : ZCheckListType();
}

bool ZToolBarObjectController::IsVisibilityButtonHidden() const
{
    return mToolBarBrowser && mToolBarBrowser->IsVisibilityButtonHidden();
}

void ZToolBarObjectController::SetVisibilityButtonHidden(bool hidden)
{
    if (mToolBarBrowser)
        mToolBarBrowser->SetVisibilityButtonHidden(hidden);
}
