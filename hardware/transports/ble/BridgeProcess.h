#pragma once
#include "hardware/transports/ble/IBridgeLauncher.h"

#include <QString>

#include <memory>

class QProcess;

// The bridge program as a process beside the main program: started from the program folder with
// its output forwarded to ours, ended when the main program's end of the link goes. Stale copies are
// the processes of this user that run the same program file and whose launcher has gone: a bridge
// that another running copy of the main program started is that copy's, not stale. Made, used and
// destroyed on one thread.
class BridgeProcess : public IBridgeLauncher
{
public:
    static constexpr const char* ProgramName = "VelmarinBleBridge";

    // The bridge beside the running program.
    BridgeProcess();
    explicit BridgeProcess(const QString& programPath);
    // The main program's file given, whose running copies keep the bridges they started.
    BridgeProcess(const QString& programPath, const QString& launcherPath);
    ~BridgeProcess() override;

    void EndStaleBridges() override;
    bool Start() override;
    void End() override;

    const QString& GetProgramPath() const { return mProgramPath; }

private:
    QString mProgramPath;
    QString mLauncherPath;
    std::unique_ptr<QProcess> mProcess;
};
