/*
 * Tells Qt's meta type system about the value types the program uses, from one table that pairs
 * each type name with a registering function. RegisterMetaTypes walks the table and calls the
 * functions in order. Types with no RegisterMetaType of their own here get a small wrapper in the
 * unnamed namespace, so that the rows share one signature.
 */
#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCheckListType.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntMinMaxType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZListWithStateType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "_OrvikGUILib/CrossPlatform/widgets/mathml/QtMmlDocument.h"
#include "framework/avdevices/AVDeviceInfo.h"

#include <QDir>
#include <QMetaType>

namespace {

// The wrapper gives the table a plain function returning int, the form the static RegisterMetaType
// members have too.
int RegisterAVDeviceInfo()
{
    return qRegisterMetaType<AVDeviceInfo>("AVDeviceInfo");
}

int RegisterDir()
{
    return qRegisterMetaType<QDir>("QDir");
}

int RegisterPhysicalQuantity()
{
    // Registering the same type again only returns the id it already has, so this line may run
    // more than once, unlike the comparators below.
    const int id = qRegisterMetaType<ZPhysicalQuantity>("ZPhysicalQuantity");
    // Variants of quantities compare as the quantities do; Qt takes the pair once per process.
    static const bool comparators = QMetaType::registerComparators<ZPhysicalQuantity>();
    // The flag exists only so that its initializer runs once; its value is not read.
    Q_UNUSED(comparators)
    return id;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. A new type needs one row here.
const std::vector<VelmarinApp::MetaTypeRow>& VelmarinApp::MetaTypeRows()
{
    static const std::vector<MetaTypeRow> rows = {
        { "ZCommand", &ZCommand::RegisterMetaType },
        { "AVDeviceInfo", &RegisterAVDeviceInfo },
        { "QtMmlDocument", &QtMmlDocument::RegisterMetaType },
        { "QDir", &RegisterDir },
        { "ZListType", &ZListType::RegisterMetaType },
        { "ZButtonGroupType", &ZButtonGroupType::RegisterMetaType },
        { "ZListWithStateType", &ZListWithStateType::RegisterMetaType },
        { "ZPixmapListType", &ZPixmapListType::RegisterMetaType },
        { "ZCheckListType", &ZCheckListType::RegisterMetaType },
        { "ZCheckListWithStateType", &ZCheckListWithStateType::RegisterMetaType },
        { "ZIntMinMaxType", &ZIntMinMaxType::RegisterMetaType },
        { "ZIntRangeButtonType", &ZIntRangeButtonType::RegisterMetaType },
        { "ZIntRangeSliderType", &ZIntRangeSliderType::RegisterMetaType },
        { "ZIntRangeWithStateType", &ZIntRangeWithStateType::RegisterMetaType },
        { "ZDoubleRangeType", &ZDoubleRangeType::RegisterMetaType },
        { "ZDoubleType", &ZDoubleType::RegisterMetaType },
        { "ZDataTokenProperty", &ZDataTokenProperty::RegisterMetaType },
        { "ZPhysicalQuantity", &RegisterPhysicalQuantity },
    };
    return rows;
}

int VelmarinApp::RegisterMetaTypes()
{
    // This is the result only if the table has no rows.
    int id = QMetaType::UnknownType;
    // Each pass overwrites the id, so the caller gets that of the last row, at present
    // ZPhysicalQuantity, and not a count or a success flag.
    for (const MetaTypeRow& row : MetaTypeRows())
        id = row.mRegister();
    return id;
}
