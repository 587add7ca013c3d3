/*
 * Matches whole texts, case included, so "true" passes through; "Close Tab" needs the text table
 * to be loaded first.
 */
#include "framework/core/language/TranslatedFixedText.h"

#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int CloseTabTextId = 10904;
}

QString TranslatedFixedText(const QString& text)
{
    if (text == QLatin1String("True") || text == QLatin1String("False"))
        return QString();
    if (text == QLatin1String("Close Tab"))
        return ZResourceManager::GetString(CloseTabTextId);
    return text;
}
