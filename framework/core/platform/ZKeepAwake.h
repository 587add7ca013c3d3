#pragma once
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QString>

// Keeps the computer (and the display) awake while data are recorded or a movie plays, through the
// login manager's idle inhibitor on the system bus and the screen saver's inhibitor on the session
// bus. One process-wide instance on the default buses; main thread only.
class ZKeepAwake
{
public:
    static ZKeepAwake& Instance();

    ZKeepAwake(const QDBusConnection& systemBus, const QDBusConnection& sessionBus);
    // Releases nothing: at exit the buses may be gone, and both services drop the inhibitor of a
    // holder that went away.
    ~ZKeepAwake();

    // 0: release everything; 1: the computer stays awake, the display may turn off; 2: computer and
    // display stay on. True when every inhibitor the level needs is held.
    bool SetLevel(int level);
    int Level() const { return mLevel; }

    ZKeepAwake(const ZKeepAwake&) = delete;
    ZKeepAwake& operator=(const ZKeepAwake&) = delete;

private:
    bool HoldSystemInhibitor();
    void ReleaseSystemInhibitor();
    bool HoldScreenSaverInhibitor();
    void ReleaseScreenSaverInhibitor();

    QDBusConnection mSystemBus;
    QDBusConnection mSessionBus;
    int mLevel = 0;
    // logind keeps the inhibitor while this descriptor is open.
    QDBusUnixFileDescriptor mSystemInhibitor;
    quint32 mScreenSaverCookie = 0;
    bool mHasScreenSaverCookie = false;
};

// Sets the keep-awake level (0, 1 or 2); see ZKeepAwake::SetLevel.
bool SetKeepAwake(int level);
