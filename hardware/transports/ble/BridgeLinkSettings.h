#pragma once
#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class IBridgeLauncher;

// How the main program's end of the bridge link is set up: both ports on the loopback address, what
// the language request tells the bridge, and who starts the bridge.
struct BridgeLinkSettings
{
    quint16 mMainProgramPort = 0; // listened on; the bridge sends its requests' connection here
    quint16 mBridgePort = 0; // connected to; the bridge answers on this connection
    QString mResourceFolder;
    QString mLanguageAbbreviation;
    // Makes the launcher of the bridge; none starts no bridge (one already listens, as in tests).
    std::function<std::unique_ptr<IBridgeLauncher>()> mMakeLauncher;

    // The running program's: the link's standard ports, the common resource path and the selected
    // language, and the bridge program beside this one.
    static BridgeLinkSettings ForProgram();
};
