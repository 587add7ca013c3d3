/*
 * Construction installs the recorder as the process starter and keeps the one that Install
 * returned; destruction installs that one again, so nested recorders must end in reverse order of
 * their making. No copies are allowed, since each copy's destructor would repeat the restore.
 */
#pragma once
#include "framework/core/platform/IProcessStarter.h"

#include <QList>
#include <QStringList>

// Records every program start instead of starting it, while it lives; answers the given result.
class ProcessStartRecorder final : public IProcessStarter
{
public:
    struct Start
    {
        QString mProgram;
        QStringList mArguments;
    };

    ProcessStartRecorder()
        : mBefore(IProcessStarter::Install(this))
    {
    }
    ~ProcessStartRecorder() override { IProcessStarter::Install(mBefore); }
    ProcessStartRecorder(const ProcessStartRecorder&) = delete;
    ProcessStartRecorder& operator=(const ProcessStartRecorder&) = delete;

    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        mStarts.append({ program, arguments });
        return mResult;
    }

    QList<Start> mStarts;
    bool mResult = true;

private:
    IProcessStarter* mBefore = nullptr;
};
