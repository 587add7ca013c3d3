#include "CrossPlatform/graphtools/VNPointPredictionDrawingTool.h"

#include "framework/core/language/ZResourceManager.h"

QString VNPointPredictionDrawingTool::GetPromptText() const
{
    // The prompt names the button it shows.
    return ZResourceManager::GetString(12818).arg(ZResourceManager::GetString(5019), 0, QLatin1Char(' '));
}
