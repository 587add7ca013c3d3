/*
 * Puts the process-wide formatter state into one language for a test. Both entry points choose a
 * folder under VELMARIN_SOURCE_DIR and pass it to one loader, which sets the locale, reads the
 * strings and copies them into shared templates. That state outlives the call, so a template
 * changed by a test stays changed until the next load.
 */
#include "tests/framework/core/format/FormatTestLanguage.h"
#include "tests/support/data/EnglishNumberTexts.h"

#include "framework/constants/FormatterSharedTexts.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDir>

namespace {

void LoadLanguage(const QDir& fixtures, const QString& abbreviation, const QLocale& systemLocale)
{
    ZLocaleSettings::SetSystemLocale(systemLocale);
    ZLocaleSettings::LoadLanguages(abbreviation, false, fixtures, QStringLiteral("Velmarin"));
    ZResourceManager::LoadStrings(fixtures, QStringLiteral("Velmarin"));

    UseLoadedNumberTexts();
    UnitTemplate = ZResourceManager::GetString(10153);
    LabelTemplate = ZResourceManager::GetString(10156);
    TwoLineLabelTemplate = ZResourceManager::GetJoinedStrings(13234, 13235, false);
    ValueUnitTemplate = ZResourceManager::GetString(10155);
    ValueUnitTemplateAlternate = ZResourceManager::GetString(10154);
    ValueUnitTemplateCompact = ZResourceManager::GetString(42201);
    SimpleValueUnitTemplate = ZResourceManager::GetString(11991);
    PairTemplate = ZResourceManager::GetString(16543);
    ZNumberFormatter::RefreshLocaleTexts();
}

} // namespace

void LoadFormatTestLanguage(const QString& abbreviation, const QLocale& systemLocale)
{
    // An unset variable reads as empty, which would make the path start at the file system root,
    // so it must be set before the tests run.
    LoadLanguage(QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR")
                     + QStringLiteral("/tests/framework/core/format/fixtures")),
        abbreviation, systemLocale);
}

void LoadProgramLanguage(const QString& abbreviation)
{
    LoadLanguage(QDir(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + QStringLiteral("/resources")),
        abbreviation, QLocale(QLocale::English, QLocale::UnitedStates));
}
