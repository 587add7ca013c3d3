#pragma once
#include <QString>

class QUrl;

// Hands a verified update to the user, who installs it: nothing downloaded is run by the program.
// Called on the update manager's thread.
class IUpdateHandOff
{
public:
    virtual ~IUpdateHandOff();
    // Shows the release page (when there is one) and where the downloaded file lies. True when
    // something could be shown.
    virtual bool ShowUpdate(const QUrl& releasePage, const QString& installerPath) = 0;
};
