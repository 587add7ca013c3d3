#pragma once
#include "hardware/transports/ble/IBridgeLauncher.h"

#include <QString>

#include <memory>

class QProcess;

// The bridge program as a process beside the main program: started from the program folder with
// its output forwarded to ours, ended when the main program's end of the link goes. Stale copies are
// the processes of this user that run the same program file. Made, used and destroyed on one thread.
class BridgeProcess : public IBridgeLauncher
{
public:
    static constexpr const char* ProgramName = "VelmarinBleBridge";

    // The bridge beside the running program.
    BridgeProcess();
    explicit BridgeProcess(const QString& programPath);
    ~BridgeProcess() override;

    void EndStaleBridges() override;
    bool Start() override;
    void End() override;

    const QString& GetProgramPath() const { return mProgramPath; }

private:
    QString mProgramPath;
    std::unique_ptr<QProcess> mProcess;
};
