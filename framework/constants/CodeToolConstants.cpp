/*
 * Gathers the vocabulary of the code tool: event names by device type, tags of the exported code
 * file and search patterns for block XML. Templates with placeholders are filled by the caller,
 * and start and end tags must get the same element name to pair up. The two Lua registries at the
 * end are shared, changeable state.
 */
#include "framework/constants/CodeToolConstants.h"

#include "framework/constants/HardwareNames.h"

namespace BlocklyHardwareEvents {
const QList<HardwareEventNames> HardwareEventTable = {
    { 1056, QStringLiteral("BlocklyKiwetAdded"), QStringLiteral("BlocklyKiwetRemoved"),
        QStringLiteral("BlocklyKiwetRenamed") },
    { 1057, QStringLiteral("BlocklyActuvoAdded"), QStringLiteral("BlocklyActuvoRemoved"),
        QStringLiteral("BlocklyActuvoRenamed") },
    { 1073, QStringLiteral("BlocklyCodableInterfaceAdded"), QStringLiteral("BlocklyCodableInterfaceRemoved"),
        QStringLiteral("BlocklyCodableInterfaceRenamed") },
};

// The result points into the constant table, so it stays valid while the program runs and must not
// be deleted. A type code outside the table gives null, which callers must check.
const HardwareEventNames* FindHardwareEventNames(int deviceTypeCode)
{
    // The loop variable has to be a reference; the address of a copy would be invalid after the
    // return.
    for (const HardwareEventNames& names : HardwareEventTable) {
        if (names.mDeviceTypeCode == deviceTypeCode)
            return &names;
    }
    return nullptr;
}
}

namespace ExportedCodeTags {
const QString RootName = QStringLiteral("orvik-exported-code");
const QString FileVersion = QStringLiteral("1.1");
const QString RootStartTemplate = QStringLiteral("<%1 version=\"%2\">");
const QString EndTagTemplate = QStringLiteral("</%1>");
const QString StartTagTemplate = QStringLiteral("<%1>");
const QString BlockXmlElement = QStringLiteral("xml");
const QString VersionAttribute = QStringLiteral("version");
const QString HardwareDescriptorElement = QStringLiteral("hardware-descriptor");
// A reference keeps the exported attribute name tied to the saved-hardware one, so a change there
// applies here as well.
const QString& InterfaceIdAttribute = SavedHardwareAttributes::InterfaceEuidAttribute;
const QString& SensorIdAttribute = SavedHardwareAttributes::SensorEuidAttribute;
const QString TextOutputsElement = QStringLiteral("text-code-outputs");
const QString NumericOutputsElement = QStringLiteral("numeric-code-outputs");
const QString CodeOutputElement = QStringLiteral("CodeOutput");
}

namespace BlockXmlPatterns {
// Has no closing bracket, so further attributes such as the id may follow the type. FieldSearch
// has one and matches only a tag that ends right after the name.
const QString BlockSearch = QStringLiteral("<block type=\"%1\"");
const QString FieldSearch = QStringLiteral("<field name=\"%1\">");
const QString IdAttributeStart = QStringLiteral("id=\"");
const QString Quote = QStringLiteral("\"");
const QString ArgumentElement = QStringLiteral("arg");
const QString FieldElement = QStringLiteral("field");
const QString NameAttribute = QStringLiteral("name");
const QString BlockEndTag = QStringLiteral("</block>");
const QString NextTag = QStringLiteral("<next>");
}

// Starts empty, so no QPixmap is made before the GUI application object exists, which Qt requires.
QMap<QString, QPixmap> LuaSpriteImages;
QList<QUuid> LuaStartedOutputs;
