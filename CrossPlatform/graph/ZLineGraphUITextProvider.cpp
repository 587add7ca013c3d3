#include "CrossPlatform/graph/ZLineGraphUITextProvider.h"

#include "framework/core/language/ZResourceManager.h"

QString ZLineGraphUITextProvider::CurveFitChangeText() const
{
    return ZResourceManager::GetString(11422);
}

QString ZLineGraphUITextProvider::CurveFitOffText() const
{
    return ZResourceManager::GetString(11425);
}

QString ZLineGraphUITextProvider::CurveFitOnText() const
{
    return ZResourceManager::GetString(11426);
}

QString ZLineGraphUITextProvider::ShowAllCurveFitsOnText() const
{
    return ZResourceManager::GetString(11146);
}

QString ZLineGraphUITextProvider::ShowAllCurveFitsOffText() const
{
    return ZResourceManager::GetString(11147);
}
