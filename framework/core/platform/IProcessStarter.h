#pragma once
#include <QStringList>

// Starts other programs, detached from this one. The program uses the real starter; a test installs a
// recorder, so nothing is started behind its back. Main thread.
class IProcessStarter
{
public:
    virtual ~IProcessStarter() = default;
    // Starts the program (an absolute path) with the arguments; false when it could not start.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;

    // The installed starter; the real one while none is installed.
    static IProcessStarter& Instance();
    // Installs a starter (null: the real one again) and returns the one installed before (null: the real
    // one).
    static IProcessStarter* Install(IProcessStarter* starter);
};
