#pragma once
#include "framework/core/update/IUpdateHandOff.h"

// Opens the release page in the user's browser and the folder of the downloaded file in the file
// manager. Main thread; needs the GUI application object.
class ZDesktopUpdateHandOff : public IUpdateHandOff
{
public:
    bool ShowUpdate(const QUrl& releasePage, const QString& installerPath) override;
};
