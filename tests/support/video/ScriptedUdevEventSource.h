#pragma once
#include "video/services/IUdevEventSource.h"

#include <memory>

// Udev events the test plays: Play hands one to the monitor that started the source.
class ScriptedUdevEventSource : public OrvikVideo::IUdevEventSource
{
public:
    // Shared, so the test keeps a way in after the monitor took the source.
    struct Channel
    {
        Deliver mDeliver;
        bool mStarted = false;
    };

    explicit ScriptedUdevEventSource(std::shared_ptr<Channel> channel)
        : mChannel(std::move(channel))
    {
    }
    ~ScriptedUdevEventSource() override { mChannel->mDeliver = nullptr; }

    bool Start(Deliver deliver) override
    {
        mChannel->mDeliver = std::move(deliver);
        mChannel->mStarted = true;
        return true;
    }

    static void Play(
        Channel& channel, const QString& action, const QString& subsystem, const QString& sysPath)
    {
        if (channel.mDeliver)
            channel.mDeliver({ action, subsystem, sysPath });
    }

private:
    std::shared_ptr<Channel> mChannel;
};
