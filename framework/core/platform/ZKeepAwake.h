#pragma once
#include <QDBusUnixFileDescriptor>
#include <QString>

// Keeps the computer (and the display) awake while data are recorded or a movie plays, through the
// login manager's idle inhibitor on the system bus and the screen saver's inhibitor on the session
// bus. One process-wide instance; main thread only.
class ZKeepAwake
{
public:
    static ZKeepAwake& Instance();

    // 0: release everything; 1: the computer stays awake, the display may turn off; 2: computer and
    // display stay on. True when every inhibitor the level needs is held.
    bool SetLevel(int level);
    int Level() const { return mLevel; }

    ZKeepAwake(const ZKeepAwake&) = delete;
    ZKeepAwake& operator=(const ZKeepAwake&) = delete;

private:
    ZKeepAwake() = default;
    ~ZKeepAwake();

    bool HoldSystemInhibitor();
    void ReleaseSystemInhibitor();
    bool HoldScreenSaverInhibitor();
    void ReleaseScreenSaverInhibitor();

    int mLevel = 0;
    // logind keeps the inhibitor while this descriptor is open.
    QDBusUnixFileDescriptor mSystemInhibitor;
    quint32 mScreenSaverCookie = 0;
    bool mHasScreenSaverCookie = false;
};

// Sets the keep-awake level (0, 1 or 2); see ZKeepAwake::SetLevel.
bool SetKeepAwake(int level);
