#pragma once
#include <QList>
#include <QMap>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QUuid>

// Hardware event names, exported-code vocabulary, block XML patterns and registries of the code tool.
namespace BlocklyHardwareEvents {
struct HardwareEventNames
{
    int mDeviceTypeCode;
    QString mAdded;
    QString mRemoved;
    QString mRenamed; // sent once for each further device of the kind
};
extern const QList<HardwareEventNames> HardwareEventTable;
// The names for a device type code; null when the code raises no event.
const HardwareEventNames* FindHardwareEventNames(int deviceTypeCode);
}

namespace ExportedCodeTags {
extern const QString RootName;
extern const QString FileVersion;
extern const QString RootStartTemplate; // %1 root name, %2 version
extern const QString EndTagTemplate; // %1 element
extern const QString StartTagTemplate; // %1 element
extern const QString BlockXmlElement;
extern const QString VersionAttribute;
extern const QString HardwareDescriptorElement;
// The saved-hardware attributes, shared with the hardware matcher.
extern const QString& InterfaceIdAttribute;
extern const QString& SensorIdAttribute;
extern const QString TextOutputsElement;
extern const QString NumericOutputsElement;
extern const QString CodeOutputElement;
}

namespace BlockXmlPatterns {
extern const QString BlockSearch; // %1 block type
extern const QString FieldSearch; // %1 field name
extern const QString IdAttributeStart;
extern const QString Quote;
extern const QString ArgumentElement;
extern const QString FieldElement;
extern const QString NameAttribute;
extern const QString BlockEndTag;
extern const QString NextTag;
}

// Pictures the Lua programs load, by sprite name.
extern QMap<QString, QPixmap> LuaSpriteImages;
// Outputs the running Lua program switched on.
extern QList<QUuid> LuaStartedOutputs;

using namespace BlocklyHardwareEvents;
using namespace ExportedCodeTags;
using namespace BlockXmlPatterns;
