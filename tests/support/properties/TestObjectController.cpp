#include "tests/support/properties/TestObjectController.h"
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

namespace {

int RegisterQuantityType()
{
    // The application registers quantities at start-up; tests and benchmarks stand without it.
    const int id = qRegisterMetaType<ZPhysicalQuantity>("ZPhysicalQuantity");
    static const bool comparators = QMetaType::registerComparators<ZPhysicalQuantity>();
    Q_UNUSED(comparators)
    return id;
}

} // namespace

TestObjectController::TestObjectController(int kind, QWidget* parent)
    : ZObjectController(parent)
{
    mKind = kind;
    AddManager(QMetaType::Bool, new ZBoolPropertyManager(this));
    AddManager(QMetaType::Int, new ZIntPropertyManager(this));
    AddManager(QMetaType::Double, new ZDoublePropertyManager(this));
    AddManager(QMetaType::QString, new ZStringPropertyManager(this));
    AddManager(QMetaType::QFont, new ZFontPropertyManager(this));
    AddManager(QMetaType::QColor, new ZColorPropertyManager(this));
    AddManager(ZCommand::RegisterMetaType(), new ZCommandPropertyManager(this));
    AddManager(ZIntMinMaxType::RegisterMetaType(), new ZMinMaxPropertyManager(this));
    AddManager(ZDoubleType::RegisterMetaType(), new ZDoubleTypePropertyManager(this));
    AddManager(ZCheckListType::RegisterMetaType(), new ZCheckListPropertyManager(this));
    AddManager(ZCheckListWithStateType::RegisterMetaType(), new ZCheckListTypeWithStatePropertyManager(this));
    AddManager(ZListType::RegisterMetaType(), new ZListTypePropertyManager(this));
    AddManager(ZListWithStateType::RegisterMetaType(), new ZListTypeWithStatePropertyManager(this));
    AddManager(ZDataTokenProperty::RegisterMetaType(), new ZDataTokenPropertyManager(this));
    AddManager(RegisterQuantityType(), new ZPhysicalQuantityPropertyManager(this));
    AddManager(ZIntRangeSliderType::RegisterMetaType(), new ZSliderTextPropertyManager(this));
    AddManager(ZDoubleRangeType::RegisterMetaType(), new ZDoubleRangePropertyManager(this));
    AddManager(ZPixmapListType::RegisterMetaType(), new ZPixmapListTypePropertyManager(this));
    AddManager(ZButtonGroupType::RegisterMetaType(), new ZButtonGroupPropertyManager(this));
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
    ConnectProtocolSignals(metaObject, object, Qt::AutoConnection);
}
