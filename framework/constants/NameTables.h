#pragma once
#include <QString>
#include <QStringList>

// The name of a code in a table of names indexed by code; empty for a code the table does not
// hold, so that a code from a file or a device never indexes past the table.
inline QString NameForCode(const QStringList& names, int code)
{
    return code >= 0 && code < names.size() ? names.at(code) : QString();
}
