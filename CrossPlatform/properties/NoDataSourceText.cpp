/*
 * Keeps one process-wide text in a function-local static, built at first use and empty until set.
 */
#include "CrossPlatform/properties/NoDataSourceText.h"

namespace {

QString& NoDataSourceTextValue()
{
    static QString text;
    return text;
}

} // namespace

void SetNoDataSourceText(const QString& text)
{
    NoDataSourceTextValue() = text;
}

const QString& GetNoDataSourceText()
{
    return NoDataSourceTextValue();
}
