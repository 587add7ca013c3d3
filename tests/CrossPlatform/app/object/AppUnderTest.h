#pragma once
#include "CrossPlatform/app/VelmarinApp.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// The program's application object for one test, made with the given arguments behind a program path
// and kept with the argument storage Qt reads for its life. Started when the test says so; shut down,
// if it was started, before it goes.
class AppUnderTest
{
public:
    explicit AppUnderTest(const QStringList& arguments = {})
    {
        for (const QString& argument : QStringList { QStringLiteral("Velmarin") } + arguments)
            mArguments.push_back(argument.toLocal8Bit());
        for (QByteArray& argument : mArguments)
            mPointers.push_back(argument.data());
        mPointers.push_back(nullptr);
        mCount = int(mArguments.size());
        mApp = std::make_unique<VelmarinApp>(mCount, mPointers.data());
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
    std::vector<QByteArray> mArguments;
    std::vector<char*> mPointers;
    int mCount = 0;
    std::unique_ptr<VelmarinApp> mApp;
    bool mStarted = false;
    bool mShutDown = false;
};
