#pragma once
#include "hardware/firmware/CJAM.h"
#include "hardware/firmware/IStaplPlayer.h"

#include <QByteArray>
#include <QList>

#include <functional>

// A STAPL player in place of an interpreter: its CRC answer, exit code and error are set by the test,
// and a run makes the JTAG calls the test scripts on the context it is given.
class ScriptedStaplPlayer : public IStaplPlayer
{
public:
    int CheckCrc(CJAM&, quint16& expected, quint16& actual) override
    {
        expected = 0x1234;
        actual = mCrc == 9 ? 0x4321 : 0x1234;
        return mCrc;
    }
    QList<QPair<QByteArray, QByteArray>> Notes(CJAM&) override { return { { "DEVICE", "EPM" } }; }
    Result Execute(CJAM& context, const QByteArray& action, const QList<QByteArray>& initialisations,
        qint64 workspace) override
    {
        ++mRuns;
        mAction = action;
        mInitialisations = initialisations;
        mWorkspace = workspace;
        mProgram = context.GetProgram();
        if (mRun)
            mRun(context);
        return mResult;
    }

    int mCrc = 0;
    Result mResult;
    std::function<void(CJAM&)> mRun;
    int mRuns = 0;
    QByteArray mAction;
    QList<QByteArray> mInitialisations;
    qint64 mWorkspace = -1;
    QByteArray mProgram;
};
