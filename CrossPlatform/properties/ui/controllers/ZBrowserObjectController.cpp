#include "CrossPlatform/properties/ui/controllers/ZBrowserObjectController.h"
#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDirPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZMinMaxPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPhysicalQuantityPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZButtonGroupTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDataTokenEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDezezavedeNumberEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDirEditor.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleRangeSliderWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZFontEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZIntRangeSliderFrame.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZPhysicalQuantityEditor.h"
#include "CrossPlatform/properties/ui/editors/ZPixmapListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QColor>
#include <QDebug>
#include <QFont>

ZBrowserObjectController::ZBrowserObjectController(QWidget* parent)
    : ZObjectController(parent)
{
    setObjectName(QStringLiteral("ZBrowserObjectController"));
    mKind = 1;
    AddManager(QMetaType::Bool, new ZBoolPropertyManager(this));
    AddManager(QMetaType::QColor, new ZColorPropertyManager(this));
    AddManager(QMetaType::QFont, new ZFontPropertyManager(this));
    AddManager(QMetaType::Int, new ZIntPropertyManager(this));
    AddManager(QMetaType::QString, new ZStringPropertyManager(this));
    AddManager(QMetaType::Double, new ZDoublePropertyManager(this));
    AddManager(qMetaTypeId<QDir>(), new ZDirPropertyManager(this));
    AddManager(qMetaTypeId<ZIntMinMaxType>(), new ZMinMaxPropertyManager(this));
    AddManager(qMetaTypeId<ZDoubleType>(), new ZDoubleTypePropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListType>(), new ZCheckListPropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListWithStateType>(), new ZCheckListTypeWithStatePropertyManager(this));
    AddManager(qMetaTypeId<ZListType>(), new ZListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZDataTokenProperty>(), new ZDataTokenPropertyManager(this));
    AddManager(qMetaTypeId<ZPhysicalQuantity>(), new ZPhysicalQuantityPropertyManager(this));
    AddManager(qMetaTypeId<ZListWithStateType>(), new ZListTypeWithStatePropertyManager(this));
    AddManager(qMetaTypeId<ZIntRangeSliderType>(), new ZSliderTextPropertyManager(this));
    AddManager(qMetaTypeId<ZDoubleRangeType>(), new ZDoubleRangePropertyManager(this));
    AddManager(qMetaTypeId<ZPixmapListType>(), new ZPixmapListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZButtonGroupType>(), new ZButtonGroupPropertyManager(this));
}

ZBrowserObjectController::~ZBrowserObjectController() = default;

template <class Manager> Manager* ZBrowserObjectController::TableManager(int userType) const
{
    return dynamic_cast<Manager*>(mManagers.value(userType));
}

namespace {

// Sets the factory in the browser for a manager the table has; the browser has the factory take the
// manager on.
template <class Manager>
void BindBrowserFactory(
    QtAbstractPropertyBrowser* browser, Manager* manager, QtAbstractEditorFactory<Manager>* factory)
{
    if (manager)
        browser->setFactoryForManager(manager, factory);
}

} // namespace

void ZBrowserObjectController::CreateEditorFactories()
{
    if (!mBrowser) {
        qWarning() << "ZBrowserObjectController: editor factories need a browser; none made";
        return;
    }
    auto* boolFactory = new ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolEdit, bool>(this);
    auto* colourFactory = new ZEditorFactoryTemplate<ZColorPropertyManager, ZColorEditWidget, QColor>(this);
    auto* fontFactory = new ZEditorFactoryTemplate<ZFontPropertyManager, ZFontEditWidget, QFont>(this);
    auto* listFactory
        = new ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeComboBox, ZListType>(this);
    auto* tokenFactory
        = new ZEditorFactoryTemplate<ZDataTokenPropertyManager, ZDataTokenEditor, ZDataTokenProperty>(this);
    auto* quantityFactory = new ZEditorFactoryTemplate<ZPhysicalQuantityPropertyManager,
        ZPhysicalQuantityEditor, ZPhysicalQuantity>(this);
    auto* intFactory = new ZEditorFactoryTemplate<ZIntPropertyManager, ZSpinBox, int>(this);
    auto* stringFactory = new ZEditorFactoryTemplate<ZStringPropertyManager, ZStringEdit, QString>(this);
    auto* doubleFactory = new ZEditorFactoryTemplate<ZDoublePropertyManager, ZDoubleSpinBox, double>(this);
    auto* pixmapFactory = new ZEditorFactoryTemplate<ZPixmapListTypePropertyManager, ZPixmapListTypeComboBox,
        ZPixmapListType>(this);
    auto* numberFactory
        = new ZEditorFactoryTemplate<ZDoubleTypePropertyManager, ZDezezavedeNumberEditor, ZDoubleType>(this);
    auto* buttonGroupFactory
        = new ZEditorFactoryTemplate<ZButtonGroupPropertyManager, ZButtonGroupTypeComboBox, ZButtonGroupType>(
            this);
    auto* sliderFactory
        = new ZEditorFactoryTemplate<ZSliderTextPropertyManager, ZIntRangeSliderFrame, ZIntRangeSliderType>(
            this);
    auto* rangeFactory
        = new ZEditorFactoryTemplate<ZDoubleRangePropertyManager, ZDoubleRangeSliderWidget, ZDoubleRangeType>(
            this);
    auto* dirFactory = new ZEditorFactoryTemplate<ZDirPropertyManager, ZDirEditor, QDir>(this);

    QtAbstractPropertyBrowser* browser = mBrowser;
    BindBrowserFactory(browser, TableManager<ZBoolPropertyManager>(QMetaType::Bool), boolFactory);
    BindBrowserFactory(browser, TableManager<ZColorPropertyManager>(QMetaType::QColor), colourFactory);
    BindBrowserFactory(browser, TableManager<ZFontPropertyManager>(QMetaType::QFont), fontFactory);
    BindBrowserFactory(browser, TableManager<ZIntPropertyManager>(QMetaType::Int), intFactory);
    BindBrowserFactory(browser, TableManager<ZStringPropertyManager>(QMetaType::QString), stringFactory);
    BindBrowserFactory(browser, TableManager<ZDoublePropertyManager>(QMetaType::Double), doubleFactory);
    BindBrowserFactory(browser, TableManager<ZDirPropertyManager>(qMetaTypeId<QDir>()), dirFactory);
    BindBrowserFactory(
        browser, TableManager<ZSliderTextPropertyManager>(qMetaTypeId<ZIntRangeSliderType>()), sliderFactory);
    BindBrowserFactory(browser, TableManager<ZButtonGroupPropertyManager>(qMetaTypeId<ZButtonGroupType>()),
        buttonGroupFactory);
    BindBrowserFactory(
        browser, TableManager<ZDoubleTypePropertyManager>(qMetaTypeId<ZDoubleType>()), numberFactory);
    // The compound managers' own rows have no editor; their sub-rows have the plain editors.
    if (auto* checkList = TableManager<ZCheckListPropertyManager>(qMetaTypeId<ZCheckListType>()))
        BindBrowserFactory(browser, checkList->GetBoolPropertyManager(), boolFactory);
    if (auto* checkListWithState
        = TableManager<ZCheckListTypeWithStatePropertyManager>(qMetaTypeId<ZCheckListWithStateType>())) {
        if (ZCheckListPropertyManager* checks = checkListWithState->GetCheckListPropertyManager())
            BindBrowserFactory(browser, checks->GetBoolPropertyManager(), boolFactory);
        BindBrowserFactory(browser, checkListWithState->GetStatePropertyManager(), boolFactory);
    }
    BindBrowserFactory(
        browser, TableManager<ZListTypePropertyManager>(qMetaTypeId<ZListType>()), listFactory);
    BindBrowserFactory(
        browser, TableManager<ZDataTokenPropertyManager>(qMetaTypeId<ZDataTokenProperty>()), tokenFactory);
    BindBrowserFactory(browser,
        TableManager<ZPhysicalQuantityPropertyManager>(qMetaTypeId<ZPhysicalQuantity>()), quantityFactory);
    if (auto* listWithState
        = TableManager<ZListTypeWithStatePropertyManager>(qMetaTypeId<ZListWithStateType>())) {
        BindBrowserFactory(browser, listWithState->GetStatePropertyManager(), boolFactory);
        BindBrowserFactory(browser, listWithState->GetListTypePropertyManager(), listFactory);
    }
    if (auto* minMax = TableManager<ZMinMaxPropertyManager>(qMetaTypeId<ZIntMinMaxType>()))
        BindBrowserFactory(browser, minMax->GetIntPropertyManager(), intFactory);
    BindBrowserFactory(
        browser, TableManager<ZDoubleRangePropertyManager>(qMetaTypeId<ZDoubleRangeType>()), rangeFactory);
    BindBrowserFactory(
        browser, TableManager<ZPixmapListTypePropertyManager>(qMetaTypeId<ZPixmapListType>()), pixmapFactory);
}

QList<QtAbstractPropertyManager*> ZBrowserObjectController::FactoryManagers() const
{
    QList<QtAbstractPropertyManager*> managers;
    for (const int userType :
        { int(QMetaType::Bool), int(QMetaType::QColor), int(QMetaType::QFont), int(QMetaType::Int),
            int(QMetaType::QString), int(QMetaType::Double), qMetaTypeId<QDir>(),
            qMetaTypeId<ZIntRangeSliderType>(), qMetaTypeId<ZButtonGroupType>(), qMetaTypeId<ZDoubleType>() })
        managers << mManagers.value(userType);
    if (auto* checkList = TableManager<ZCheckListPropertyManager>(qMetaTypeId<ZCheckListType>()))
        managers << checkList->GetBoolPropertyManager();
    if (auto* checkListWithState
        = TableManager<ZCheckListTypeWithStatePropertyManager>(qMetaTypeId<ZCheckListWithStateType>())) {
        if (ZCheckListPropertyManager* checks = checkListWithState->GetCheckListPropertyManager())
            managers << checks->GetBoolPropertyManager();
        managers << checkListWithState->GetStatePropertyManager();
    }
    for (const int userType :
        { qMetaTypeId<ZListType>(), qMetaTypeId<ZDataTokenProperty>(), qMetaTypeId<ZPhysicalQuantity>() })
        managers << mManagers.value(userType);
    if (auto* listWithState
        = TableManager<ZListTypeWithStatePropertyManager>(qMetaTypeId<ZListWithStateType>()))
        managers << listWithState->GetStatePropertyManager() << listWithState->GetListTypePropertyManager();
    if (auto* minMax = TableManager<ZMinMaxPropertyManager>(qMetaTypeId<ZIntMinMaxType>()))
        managers << minMax->GetIntPropertyManager();
    for (const int userType : { qMetaTypeId<ZDoubleRangeType>(), qMetaTypeId<ZPixmapListType>() })
        managers << mManagers.value(userType);
    managers.removeAll(nullptr);
    return managers;
}

void ZBrowserObjectController::UnsetEditorFactories()
{
    if (!mBrowser) {
        qWarning() << "ZBrowserObjectController: no browser to unset the editor factories in";
        return;
    }
    for (QtAbstractPropertyManager* manager : FactoryManagers())
        mBrowser->unsetFactoryForManager(manager);
}

void ZBrowserObjectController::ConnectObjectSignals(const QMetaObject* metaObject, QObject* object)
{
    ConnectProtocolSignals(metaObject, object, Qt::AutoConnection, Qt::QueuedConnection);
}

void ZBrowserObjectController::SetObject(QObject* object, bool recordUndo)
{
    for (const ObjectEntry& entry : qAsConst(mObjects)) {
        if (entry.object == object && entry.recordUndo == recordUndo)
            return;
    }
    ZObjectController::SetObject(object, recordUndo);
}

void ZBrowserObjectController::AddPropertyToCategory(const QString& category, QtProperty* item, bool topLevel)
{
    if (category.isEmpty()) {
        ZObjectController::AddPropertyToCategory(category, item, topLevel);
        return;
    }
    // Keyed by the level's name alone: a name met again at any depth is the group made first.
    const QStringList levels = ZPropertyMetaData::SplitCategory(category);
    QtProperty* parent = nullptr;
    for (const QString& name : levels) {
        QtProperty* group = mCategoryGroups.value(name);
        if (!group) {
            group = mGroupManager->addProperty(name);
            if (!group) {
                qWarning() << "ZBrowserObjectController: no group for the category" << name;
                return;
            }
            group->setPropertyName(name);
            mCategoryGroups.insert(name, group);
            if (parent)
                parent->addSubProperty(group);
            else if (mBrowser)
                mBrowser->addProperty(group);
        }
        parent = group;
    }
    parent->addSubProperty(item);
}
