#pragma once
#include "framework/core/events/ZEventArgs.h"

#include <QString>

// A block file of a newer version is being imported: the file's version; a handler sets mCancel to
// stop the import.
class ZBlocklyXMLImportVersionWarningEventArgs : public ZEventArgs
{
public:
    explicit ZBlocklyXMLImportVersionWarningEventArgs(const QString& version)
        : mVersion(version)
    {
    }
    QString mVersion;
    bool mCancel = false;
};
