#include "framework/constants/HardwareNames.h"

#include "framework/constants/NameTables.h"

#include <QDir>

namespace SavedHardwareAttributes {
const QString InterfaceEuidAttribute = QStringLiteral("IEUID");
const QString SensorEuidAttribute = QStringLiteral("SEUID");
}

namespace InterfaceTypeNames {
const QStringList InterfaceTypeNameList = {
    QStringLiteral("None"),
    QStringLiteral("DigitalAdapter"),
    QStringLiteral("AnalogAdapter"),
    QStringLiteral("Fennet"),
    QStringLiteral("Gorlam"),
    QStringLiteral("Strano"),
    QStringLiteral("HVX"),
    QStringLiteral("BrenxLink"),
    QStringLiteral("BrenxTavla"),
    QStringLiteral("HL450"),
    QStringLiteral("HL300"),
    QStringLiteral("DigitalFunctionGenerator"),
    QStringLiteral("OceanOptics"),
    QStringLiteral("RQ940"),
    QStringLiteral("Computer"),
    QStringLiteral("DigitalInterface"),
    QStringLiteral("BrenxLink Air"),
    QStringLiteral("Skerrit2"),
};

QString InterfaceTypeName(int code)
{
    return NameForCode(InterfaceTypeNameList, code);
}
}

namespace CartColourNames {
const QStringList CartColourNameList
    = { QStringLiteral("None"), QStringLiteral("RedKobriCart"), QStringLiteral("BlueKobriCart") };

QString CartColourName(int code)
{
    return NameForCode(CartColourNameList, code);
}
}

const QString RunNamespaceName = QStringLiteral("Run");
const QString CalibrationRunNamespaceName = QStringLiteral("CalibrationRun");

const QString LabArchiveConfigFolder = QString(QDir::separator()) + QStringLiteral("EPUB") + QDir::separator()
    + QStringLiteral("config") + QDir::separator();
