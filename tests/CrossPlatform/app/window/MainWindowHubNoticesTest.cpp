#include "tests/CrossPlatform/app/dialogs/EnglishTexts.h"
#include "tests/support/PrintQString.h"
#include "tests/support/hardware/HardwareFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/app/MainWindow.h"
#include "CrossPlatform/app/VelmarinModelessWarningDialog.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/ErrorEventArgs.h"

#include <QFile>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString HardwareErrorId = QStringLiteral("HardwareError");

// A subscribed window on a hub of simulated buses, idle controller, English texts and a scripted asker.
class MainWindowHubNoticesTest : public HardwareFixture
{
protected:
    void SetUp() override
    {
        HardwareFixture::SetUp();
        LoadEnglishTexts();
        QFile::remove(MainWindow::InstanceLockPath());
        ZUndoStack::Initialize(true);
        mHub = &CreateHardware();
        mAsker = std::make_unique<ScriptedAsker>();
        mWindow = std::make_unique<MainWindow>();
        mWindow->SubscribeToEvents();
    }
    void TearDown() override
    {
        mWindow.reset();
        mAsker.reset();
        ZUndoStack::DestroyInstance();
        SetSecondInstance(false);
        HardwareFixture::TearDown();
    }

    Korvel::ErrorEventArgs RaiseError(int kind, bool stop = false)
    {
        Korvel::ErrorEventArgs arguments(kind, 0, stop);
        mHub->OnError.Raise(*mHub, arguments);
        return arguments;
    }
    QList<VelmarinModelessWarningDialog*> Warnings() const
    {
        return mWindow->findChildren<VelmarinModelessWarningDialog*>();
    }

    OrvikHardware* mHub = nullptr;
    std::unique_ptr<ScriptedAsker> mAsker;
    std::unique_ptr<MainWindow> mWindow;
};

} // namespace

TEST_F(MainWindowHubNoticesTest, ErrorsOfARunAreSilentWhileNothingRecords)
{
    for (const int kind : { 0, 1, 2, 3, 4, 5, 6, 10 }) {
        SCOPED_TRACE(kind);
        const Korvel::ErrorEventArgs arguments = RaiseError(kind, true);
        // The overflow's answer belongs to a shown box only.
        EXPECT_EQ(arguments.mInterfaceType, 0);
    }
    EXPECT_TRUE(mAsker->Requests().isEmpty());
    EXPECT_TRUE(Warnings().isEmpty());
}

TEST_F(MainWindowHubNoticesTest, WirelessNoticesShowOneModelessWarningInAnyState)
{
    struct Case
    {
        int mKind;
        QString mTitle;
        QString mText;
    };
    const QString outOfRangeText
        = ZResourceManager::GetString(42227) + QStringLiteral("\n\n") + ZResourceManager::GetString(42228);
    const QList<Case> cases = {
        { 7, ZResourceManager::GetString(42226), outOfRangeText },
        { 9, ZResourceManager::GetString(42438), ZResourceManager::GetString(42439).arg(3) },
        { 8, ZResourceManager::GetString(42226), outOfRangeText },
        { 9, ZResourceManager::GetString(42438), ZResourceManager::GetString(42439).arg(3) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mKind);
        RaiseError(c.mKind);
        // Every notice replaces the last one's words in the same window.
        ASSERT_EQ(Warnings().size(), 1);
        VelmarinModelessWarningDialog* warning = Warnings().first();
        EXPECT_EQ(warning, mWindow->GetHardwareWarning());
        EXPECT_EQ(warning->windowTitle(), c.mTitle);
        EXPECT_EQ(warning->GetText(), c.mText);
        EXPECT_TRUE(warning->isVisible());
        EXPECT_FALSE(warning->isModal());
        warning->hide();
    }
    EXPECT_FALSE(ZResourceManager::GetString(42439).arg(3).contains(QStringLiteral("%1")));
    EXPECT_TRUE(mAsker->Requests().isEmpty());
}

TEST_F(MainWindowHubNoticesTest, AWindowThatLetGoHearsNoErrors)
{
    mWindow->UnsubscribeFromEvents();
    RaiseError(9);
    EXPECT_TRUE(Warnings().isEmpty());
    mWindow->SubscribeToEvents();
    mWindow->SubscribeToEvents();
    RaiseError(9);
    EXPECT_EQ(Warnings().size(), 1);
    // Gone, the window leaves the hub nothing to call.
    const int handlers = mHub->OnError.HandlerCount();
    mWindow.reset();
    EXPECT_EQ(mHub->OnError.HandlerCount(), handlers - 1);
    RaiseError(9);
}
