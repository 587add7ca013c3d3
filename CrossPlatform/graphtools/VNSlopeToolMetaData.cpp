// VNSlopeTool: the property panel's metadata of the tool's properties.
#include "CrossPlatform/graphtools/VNSlopeTool.h"

#include "CrossPlatform/properties/ZPropertyMetaData.h"
#include "framework/core/language/ZResourceManager.h"

// Builds the description of one property and returns it as XML. A name that matches no branch is
// not refused: the result then holds just the name and the shared category, without a display name
// or range.
QString VNSlopeTool::GetMetaData(QString propertyName)
{
    ZPropertyMetaData data(propertyName);
    data.SetCategory(ZResourceManager::GetString(11367));
    // Fills in what the two numeric properties share; the tooltip text serves as the What's This
    // text too. The upper bounds passed in are the constants ReadSettings clamps to, so the panel
    // and a loaded document accept the same maximum.
    const auto counted = [&](int name, int tip, int maximum) {
        data.SetDisplayName(ZResourceManager::GetString(name));
        data.SetToolTip(ZResourceManager::GetString(tip));
        data.SetWhatsThis(ZResourceManager::GetString(tip));
        data.SetCheckable(true);
        data.SetFacing(1);
        data.SetIntRange(1, maximum, 1);
    };
    if (propertyName == QLatin1String("PropSlopeToolSigFigs")) {
        counted(11371, 11372, MaximumSignificantFigures);
    } else if (propertyName == QLatin1String("PropSlopeToolInterval")) {
        counted(11373, 11374, MaximumInterval);
    } else if (propertyName == QLatin1String("Properties")) {
        // Unlike the numeric rows, the two command rows have a What's This text of their own.
        data.SetDisplayName(ZResourceManager::GetString(11379));
        data.SetToolTip(ZResourceManager::GetString(11380));
        data.SetWhatsThis(ZResourceManager::GetString(11381));
        data.SetMenuSeparatorBefore(true);
        data.SetIcon(QStringLiteral("general_Options.ico"));
        data.SetFacing(4);
    } else if (propertyName == QLatin1String("DeleteMe")) {
        data.SetDisplayName(ZResourceManager::GetString(11382));
        data.SetToolTip(ZResourceManager::GetString(11383));
        data.SetWhatsThis(ZResourceManager::GetString(11384));
        data.SetFacing(4);
    }
    return data.ToXml();
}
