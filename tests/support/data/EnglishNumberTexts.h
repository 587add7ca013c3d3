#pragma once

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>
#include <QLocale>

// The English number texts of the shipped resources, as the program has them after its start-up.
inline void UseEnglishNumberTexts()
{
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    ZLocaleSettings::SetSystemLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    ZLocaleSettings::LoadLanguages(QStringLiteral("enu"), false, resources, QStringLiteral("Velmarin"));
    ZResourceManager::LoadStrings(resources, QStringLiteral("Velmarin"));
    // The signs too: without them a negative number would read as positive.
    SharedPlusText = ZResourceManager::GetString(9054);
    SharedMinusText = ZResourceManager::GetString(9055);
    // And the exponent forms, which a number outside the fixed range is written in.
    SharedExponentPrefix = ZResourceManager::GetString(9060);
    SharedExponentMarkerE = ZResourceManager::GetString(9064);
    SharedExponentMarkerStyle1 = ZResourceManager::GetString(9056);
    SharedExponentMarkerStyle2 = ZResourceManager::GetString(9057);
    SharedExponentTemplateStyle0 = ZResourceManager::GetString(9100);
    SharedExponentTemplateStyle1 = ZResourceManager::GetString(9098);
    SharedExponentTemplateStyle2 = ZResourceManager::GetString(9097);
    ZNumberFormatter::SetSpecialValueTexts(ZResourceManager::GetString(9070),
        ZResourceManager::GetString(9071), ZResourceManager::GetString(9072));
    ZNumberFormatter::RefreshLocaleTexts();
}
