#pragma once

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>
#include <QLocale>

// The formatter's signs, exponent forms and special values from the loaded string table, as the
// program's start-up takes them. Without the signs a negative number would read as positive; without the
// exponent forms a number outside the fixed range would lose its exponent's template.
inline void UseLoadedNumberTexts()
{
    const bool western = ZLocaleSettings::UsesWesternDigits();
    SharedPlusText = ZResourceManager::GetString(9054);
    SharedMinusText = ZResourceManager::GetString(9055);
    SharedExponentPrefix = ZResourceManager::GetString(9060);
    SharedExponentMarkerE = ZResourceManager::GetString(9064);
    SharedExponentMarkerStyle1 = ZResourceManager::GetString(9056);
    SharedExponentMarkerStyle2 = ZResourceManager::GetString(9057);
    SharedExponentTemplateStyle0 = ZResourceManager::GetString(9100);
    SharedExponentTemplateStyle1 = ZResourceManager::GetString(western ? 9098 : 9105);
    SharedExponentTemplateStyle2 = ZResourceManager::GetString(western ? 9097 : 9104);
    ZNumberFormatter::SetSpecialValueTexts(ZResourceManager::GetString(9070),
        ZResourceManager::GetString(9071), ZResourceManager::GetString(9072));
}

// A language of the shipped resources ("enu", "dex") with its number texts, as the program has them
// after its start-up; the system locale stands for the operating system's (its digits decide whether
// native digits are used).
inline void UseProgramLanguage(const QString& abbreviation,
    const QLocale& systemLocale = QLocale(QLocale::English, QLocale::UnitedStates))
{
    const QDir resources(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources"));
    ZLocaleSettings::SetSystemLocale(systemLocale);
    ZLocaleSettings::LoadLanguages(abbreviation, false, resources, QStringLiteral("Velmarin"));
    ZResourceManager::LoadStrings(resources, QStringLiteral("Velmarin"));
    UseLoadedNumberTexts();
    ZNumberFormatter::RefreshLocaleTexts();
}

// The English number texts of the shipped resources, as the program has them after its start-up.
inline void UseEnglishNumberTexts()
{
    UseProgramLanguage(QStringLiteral("enu"));
}
