#include "CrossPlatform/app/VelmarinApp.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"
#include "framework/avdevices/AVDeviceInfo.h"

#include <QDir>
#include <QMetaType>

Q_DECLARE_METATYPE(QDir)

namespace {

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
    const int id = qRegisterMetaType<ZPhysicalQuantity>("ZPhysicalQuantity");
    // Variants of quantities compare as the quantities do; Qt takes the pair once per process.
    static const bool comparators = QMetaType::registerComparators<ZPhysicalQuantity>();
    Q_UNUSED(comparators)
    return id;
}

} // namespace

const std::vector<VelmarinApp::MetaTypeRow>& VelmarinApp::MetaTypeRows()
{
    static const std::vector<MetaTypeRow> rows = {
        { "ZCommand", &ZCommand::RegisterMetaType },
        { "AVDeviceInfo", &RegisterAVDeviceInfo },
        { "QDir", &RegisterDir },
        { "ZListType", &ZListType::RegisterMetaType },
        { "ZIntRangeButtonType", &ZIntRangeButtonType::RegisterMetaType },
        { "ZPhysicalQuantity", &RegisterPhysicalQuantity },
    };
    return rows;
}

int VelmarinApp::RegisterMetaTypes()
{
    int id = QMetaType::UnknownType;
    for (const MetaTypeRow& row : MetaTypeRows())
        id = row.mRegister();
    return id;
}
