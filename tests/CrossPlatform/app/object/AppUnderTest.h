#pragma once
#include "CrossPlatform/app/VelmarinApp.h"
#include "tests/support/app/ProgramArguments.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

// The program's application object for one test, made with the given arguments behind a program path
// and kept with the argument storage Qt reads for its life. Started when the test says so; shut down,
// if it was started, before it goes.
class AppUnderTest
{
public:
    explicit AppUnderTest(const QStringList& arguments = {})
        : mArguments(CommandLine(arguments))
        , mApp(std::make_unique<VelmarinApp>(mArguments.Count(), mArguments.Values()))
    {
    }
    ~AppUnderTest()
    {
        if (mStarted && !mShutDown)
            mApp->ShutDown();
    }
    AppUnderTest(const AppUnderTest&) = delete;
    AppUnderTest& operator=(const AppUnderTest&) = delete;

    VelmarinApp* operator->() const { return mApp.get(); }
    VelmarinApp& operator*() const { return *mApp; }

    void StartUp()
    {
        EXPECT_EQ(mApp->StartUp(), 0);
        mStarted = true;
    }
    void ShutDown()
    {
        mApp->ShutDown();
        mShutDown = true;
    }

private:
    static QList<QByteArray> CommandLine(const QStringList& arguments)
    {
        QList<QByteArray> line;
        for (const QString& argument : QStringList { QStringLiteral("Velmarin") } + arguments)
            line << argument.toLocal8Bit();
        return line;
    }

    ProgramArguments mArguments;
    std::unique_ptr<VelmarinApp> mApp;
    bool mStarted = false;
    bool mShutDown = false;
};
