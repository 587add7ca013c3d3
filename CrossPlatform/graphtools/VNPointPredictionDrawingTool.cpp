#include "CrossPlatform/graphtools/VNPointPredictionDrawingTool.h"

#include "framework/core/language/ZResourceManager.h"

QString VNPointPredictionDrawingTool::GetPromptText() const
{
    return ZResourceManager::GetString(12818).arg(ZResourceManager::GetString(5016), 0, QLatin1Char(' '));
}
