#include "tests/support/properties/TestObjectController.h"
#include "tests/support/properties/DemoObject.h"
#include "tests/support/properties/RecordingPropertyBrowser.h"

#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZButtonGroupPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCheckListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZCommandPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDataTokenPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleRangePropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoubleTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZFontPropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypeWithStatePropertyManager.h"
#include "CrossPlatform/properties/managers/ZMinMaxPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPhysicalQuantityPropertyManager.h"
#include "CrossPlatform/properties/managers/ZPixmapListTypePropertyManager.h"
#include "CrossPlatform/properties/managers/ZSliderTextPropertyManager.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QColor>
#include <QFont>

TestObjectController::TestObjectController(int kind, QWidget* parent)
    : ZObjectController(parent)
{
    mKind = kind;
    DemoObject::RegisterValueTypes();
    AddManager(QMetaType::Bool, new ZBoolPropertyManager(this));
    AddManager(QMetaType::Int, new ZIntPropertyManager(this));
    AddManager(QMetaType::Double, new ZDoublePropertyManager(this));
    AddManager(QMetaType::QString, new ZStringPropertyManager(this));
    AddManager(QMetaType::QFont, new ZFontPropertyManager(this));
    AddManager(QMetaType::QColor, new ZColorPropertyManager(this));
    AddManager(qMetaTypeId<ZCommand>(), new ZCommandPropertyManager(this));
    AddManager(qMetaTypeId<ZIntMinMaxType>(), new ZMinMaxPropertyManager(this));
    AddManager(qMetaTypeId<ZDoubleType>(), new ZDoubleTypePropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListType>(), new ZCheckListPropertyManager(this));
    AddManager(qMetaTypeId<ZCheckListWithStateType>(), new ZCheckListTypeWithStatePropertyManager(this));
    AddManager(qMetaTypeId<ZListType>(), new ZListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZListWithStateType>(), new ZListTypeWithStatePropertyManager(this));
    AddManager(qMetaTypeId<ZDataTokenProperty>(), new ZDataTokenPropertyManager(this));
    AddManager(qMetaTypeId<ZPhysicalQuantity>(), new ZPhysicalQuantityPropertyManager(this));
    AddManager(qMetaTypeId<ZIntRangeSliderType>(), new ZSliderTextPropertyManager(this));
    AddManager(qMetaTypeId<ZDoubleRangeType>(), new ZDoubleRangePropertyManager(this));
    AddManager(qMetaTypeId<ZPixmapListType>(), new ZPixmapListTypePropertyManager(this));
    AddManager(qMetaTypeId<ZButtonGroupType>(), new ZButtonGroupPropertyManager(this));
    mBrowser = new RecordingPropertyBrowser(this);
    CreateEditorFactories();
}

TestObjectController::~TestObjectController()
{
    UnsetEditorFactories();
}

RecordingPropertyBrowser* TestObjectController::Browser() const
{
    return static_cast<RecordingPropertyBrowser*>(mBrowser);
}

QStringList TestObjectController::Rows() const
{
    return Browser()->Rows();
}

QtProperty* TestObjectController::Item(const QString& path) const
{
    return Browser()->Find(path);
}

ZPropertyManagerBase* TestObjectController::ManagerOf(int userType) const
{
    return qobject_cast<ZPropertyManagerBase*>(mManagers.value(userType));
}

bool TestObjectController::Edit(const QString& path, const QVariant& value)
{
    QtProperty* item = Item(path);
    auto* manager = item ? qobject_cast<ZPropertyManagerBase*>(item->propertyManager()) : nullptr;
    if (!manager)
        return false;
    manager->SetValue(item, value);
    return true;
}

void TestObjectController::ConnectObjectSignals(const QMetaObject* metaObject, QObject* object)
{
    ConnectProtocolSignals(metaObject, object, Qt::AutoConnection, Qt::AutoConnection);
}
