#include "CrossPlatform/codetool/SenseAndControlTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataRead.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/events/ZExperimentControlEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/measurements/OrvcodeThread.h"
#include "tests/support/HeldModifiers.h"
#include "tests/support/PrintQString.h"
#include "tests/support/codetool/PageScriptHost.h"
#include "tests/support/hardware/RecordingControllerFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int RecordedProbe = 3006;
constexpr double RecordedRateHz = 10.0;
constexpr int IdleState = 0;
constexpr int RecordingState = 2;

// Counts the controller's changes into the stopped state.
class StopLog : public ZEventHandlerHost
{
public:
    explicit StopLog(ZExperimentControl& control)
    {
        control.StateChanged.AddHandler(ZTwoArgDelegate(this, &StopLog::OnChanged));
    }
    int mStops = 0;

private:
    void OnChanged(
        ExperimentControls::IExperimentControl&, ExperimentControls::ZExperimentControlEventArgs& args)
    {
        if (args.NewState == 0 && args.OldState == 2)
            ++mStops;
    }
};

// The code tool on a ready page, recording a probe through the real controller, with a sense-and-control
// measurement for the program to write into.
class SenseAndControlToolRecordingTest : public RecordingControllerFixture
{
protected:
    void SetUp() override
    {
        RecordingControllerFixture::SetUp();
        if (HasFatalFailure())
            return;
        LuaThread::SetIgnoreHardwareErrors(false);
        std::shared_ptr<SimulatedUniversalInterface> simulated;
        ASSERT_FALSE(PlugProbeSampledAt(RecordedProbe, RecordedRateHz, simulated).GetEUID().isNull());
        mSimulated = simulated;
        const ZDataToken code = ZDataRepository::Instance()->CreateSenseAndControlMeasurement(
            QStringLiteral("Code"), 1, 1, 1, QUuid());
        mCodeData = code.GetEUID();
        ASSERT_FALSE(mCodeData.isNull());
        mTool = std::make_unique<SenseAndControlTool>();
        mHost = std::make_unique<PageScriptHost>(mTool.get());
        mTool->SetViewModelIdsForTest(mFirstView, mSecondView);
        mTool->LanguageLoaded();
        mHost->ClearCalls();
    }
    void TearDown() override
    {
        if (mControl && mControl->GetState() != IdleState)
            mControl->Stop();
        mHost.reset();
        mTool.reset();
        RecordingControllerFixture::TearDown();
    }

    bool Record()
    {
        ZNumberedObjectID run;
        return mControl->RecordNewRun(run);
    }
    bool WaitForState(int state, int milliseconds = 5000)
    {
        return QTest::qWaitFor([&] { return mControl->GetState() == state; }, milliseconds);
    }
    QStringList EventNames() const
    {
        QStringList names;
        for (const PageScriptHost::Call& call : mHost->CallsOf(QStringLiteral("Raise")))
            names << call.mArguments.value(0).toString() + QLatin1Char(' ')
                    + call.mArguments.value(1).toString();
        return names;
    }
    // The values the program wrote into the newest run of the code measurement.
    QVector<double> CodeValues() const
    {
        QVector<double> values;
        ZData::IDataMeasurement* measurement = ZDataRepository::Instance()->GetMeasurement(mCodeData);
        ZData::IDataRead* read
            = measurement ? measurement->GetLastDataRead(measurement->GetDataGroup()) : nullptr;
        if (!read)
            return values;
        for (uint32_t row = 0; row < read->GetCount(); ++row) {
            ZDataValue value;
            if (read->GetValue(row, value) == 0)
                values << value.GetValue();
        }
        return values;
    }
    QString WriteProgram(double value) const
    {
        return QStringLiteral("LuaBridgeWriteNumericUED('%1', %2)").arg(mCodeData.toString()).arg(value);
    }

    std::shared_ptr<SimulatedUniversalInterface> mSimulated;
    QUuid mCodeData;
    const QUuid mFirstView = QUuid::createUuid();
    const QUuid mSecondView = QUuid::createUuid();
    std::unique_ptr<SenseAndControlTool> mTool;
    std::unique_ptr<PageScriptHost> mHost;
};

TEST_F(SenseAndControlToolRecordingTest, ARecordingRunsThePagesProgramWhichWritesAndEndsIt)
{
    StopLog stops(*mControl);
    mHost->SetAnswer(QStringLiteral("GetLua"), WriteProgram(7.5));
    ASSERT_TRUE(Record());
    // The program's end stops the recording.
    ASSERT_TRUE(WaitForState(IdleState));
    EXPECT_EQ(stops.mStops, 1);
    EXPECT_EQ(CodeValues(), QVector<double>({ 7.5 }));
    EXPECT_EQ(EventNames(),
        QStringList(
            { mSecondView.toString() + " RecordingStarted", mSecondView.toString() + " RecordingStopped" }));
    EXPECT_EQ(mHost->Events().last(),
        mSecondView.toString() + QStringLiteral("|RecordingStopped|{\"LastError\":0}"));
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("GetLua")).size(), 1);
}

TEST_F(SenseAndControlToolRecordingTest, TextsFollowTheLastRowAndUnknownMeasurementsAreLeftAside)
{
    const QUuid words = ZDataRepository::Instance()
                            ->CreateSenseAndControlMeasurement(QStringLiteral("Words"), 2, 2, 2, QUuid())
                            .GetEUID();
    ASSERT_FALSE(words.isNull());
    mHost->SetAnswer(QStringLiteral("GetLua"),
        QStringLiteral("LuaBridgeWriteTextUED('%1', 'one') LuaBridgeWriteNumericUED('%2', 3) "
                       "LuaBridgeWriteTextUED('not an id', 'x') LuaBridgeWriteTextUED('%1', 'two')")
            .arg(words.toString(), QUuid::createUuid().toString()));
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitForState(IdleState));
    ZData::IDataMeasurement* measurement = ZDataRepository::Instance()->GetMeasurement(words);
    ASSERT_NE(measurement, nullptr);
    ZData::IDataRead* read = measurement->GetLastDataRead(measurement->GetDataGroup());
    ASSERT_NE(read, nullptr);
    QStringList texts;
    for (uint32_t row = 0; row < read->GetCount(); ++row) {
        ZTextValue text;
        read->GetDisplayValue(row, text);
        texts << text.GetText();
    }
    EXPECT_EQ(texts, QStringList({ "one", "two" }));
    EXPECT_TRUE(CodeValues().isEmpty());
}

TEST_F(SenseAndControlToolRecordingTest, SwitchedOffOrWithoutAProgramNothingRunsAndNothingIsRaised)
{
    mHost->SetAnswer(QStringLiteral("GetLua"), WriteProgram(1));
    mTool->SetCodeExecutionEnabled(false);
    ASSERT_TRUE(Record());
    mControl->Stop();
    EXPECT_TRUE(mHost->CallsOf(QStringLiteral("GetLua")).isEmpty());
    EXPECT_TRUE(EventNames().isEmpty());
    EXPECT_FALSE(mTool->GetLuaThread()->isRunning());

    mTool->SetCodeExecutionEnabled(true);
    mHost->SetAnswer(QStringLiteral("GetLua"), QString());
    ASSERT_TRUE(Record());
    EXPECT_EQ(mControl->GetState(), RecordingState);
    mControl->Stop();
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("GetLua")).size(), 1);
    EXPECT_TRUE(EventNames().isEmpty());
}

TEST_F(SenseAndControlToolRecordingTest, AProgramErrorStopsTheRecordingOnceAndIsShown)
{
    ScriptedAsker asker;
    StopLog stops(*mControl);
    asker.Answer(QStringLiteral("CodeLuaError"), ZAskButton::Ok);
    mHost->SetAnswer(QStringLiteral("GetLua"), QStringLiteral("error('boom', 0)"));
    ASSERT_TRUE(Record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.RequestsOf("CodeLuaError").isEmpty(); }, 5000));
    EXPECT_EQ(mControl->GetState(), IdleState);
    EXPECT_EQ(stops.mStops, 1);
    const ScriptedAsker::Request request = asker.RequestsOf("CodeLuaError").first();
    EXPECT_EQ(request.mText,
        ZResourceManager::GetString(SenseAndControlTool::LuaErrorText) + QStringLiteral("boom"));
    EXPECT_EQ(request.mTitle, ZResourceManager::GetString(SenseAndControlTool::ErrorTitleText));
    EXPECT_TRUE(request.mQuestion.mCheckBoxText.isEmpty());
    EXPECT_EQ(request.mQuestion.mKind, ZAskKind::Critical);
}

TEST_F(SenseAndControlToolRecordingTest, AHardwareErrorOffersToIgnoreSuchErrorsUntilTheNextRefresh)
{
    ScriptedAsker asker;
    asker.Answer(QStringLiteral("CodeHardwareError"), ZAskButton::Ok, true);
    mHost->SetAnswer(QStringLiteral("GetLua"),
        QStringLiteral("LuaBridgeZeroSensor('%1')").arg(QUuid::createUuid().toString()));
    ASSERT_TRUE(Record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asker.RequestsOf("CodeHardwareError").isEmpty(); }, 5000));
    const ScriptedAsker::Request request = asker.RequestsOf("CodeHardwareError").first();
    EXPECT_EQ(request.mQuestion.mCheckBoxText,
        ZResourceManager::GetString(SenseAndControlTool::IgnoreHardwareErrorsText));
    EXPECT_FALSE(request.mQuestion.mChecked);
    EXPECT_TRUE(request.mText.contains(QLatin1Char('\n')));
    EXPECT_TRUE(LuaThread::sIgnoreHardwareErrors);
    EXPECT_TRUE(WaitForState(IdleState));

    // Ignored now: the same program ends without a question.
    ASSERT_TRUE(Record());
    ASSERT_TRUE(WaitForState(IdleState));
    EXPECT_EQ(asker.RequestsOf("CodeHardwareError").size(), 1);
    mTool->Refresh();
    EXPECT_FALSE(LuaThread::sIgnoreHardwareErrors);
}

TEST_F(SenseAndControlToolRecordingTest, ControlWithUOrF6AtTheStartRunsTheDeviceCodeInsteadOfLua)
{
    mHost->SetAnswer(QStringLiteral("GetLua"), QStringLiteral("LuaBridgeSleep(60000)"));
    mHost->SetAnswer(QStringLiteral("GetOrvcode"), QStringLiteral("pushi 60000\ncallx 1 1\nexit"));
    for (const int key : { int(Qt::Key_U), int(Qt::Key_F6) }) {
        {
            const HeldModifiers held(false, true, { key });
            ASSERT_TRUE(Record());
        }
        EXPECT_TRUE(mTool->GetOrvcodeThread()->IsProgramRunning()) << key;
        EXPECT_FALSE(mTool->GetLuaThread()->isRunning()) << key;
        mControl->Stop();
        EXPECT_FALSE(mTool->GetOrvcodeThread()->IsProgramRunning()) << key;
    }
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("GetOrvcode")).size(), 2);
    EXPECT_TRUE(mHost->CallsOf(QStringLiteral("GetLua")).isEmpty());

    // Control alone, or the keys released: Lua runs.
    {
        const HeldModifiers held(false, true);
        ASSERT_TRUE(Record());
    }
    EXPECT_TRUE(mTool->GetLuaThread()->isRunning());
    EXPECT_FALSE(mTool->GetOrvcodeThread()->IsProgramRunning());
    mControl->Stop();
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("GetOrvcode")).size(), 2);
}

TEST_F(SenseAndControlToolRecordingTest, TheEndOfAStoppedProgramDoesNotStopTheNextRecording)
{
    // Each program writes once, then sleeps until it is stopped.
    mHost->SetAnswer(QStringLiteral("GetLua"), WriteProgram(1) + QStringLiteral(" LuaBridgeSleep(60000)"));
    ASSERT_TRUE(Record());
    ASSERT_TRUE(QTest::qWaitFor([&] { return CodeValues().size() == 1; }, 5000));
    mControl->Stop();
    // The next recording's page call lets the first run end and its outcome arrive first.
    mHost->SetHeld(true);
    mHost->SetOnScript([&](const QString& js) {
        if (js != QLatin1String("app.GetLua()"))
            return;
        mHost->SetOnScript(nullptr);
        QTimer::singleShot(0, mTool.get(), [&] {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !mTool->GetLuaThread()->isRunning(); }, 5000));
            QTimer::singleShot(0, mTool.get(), [&] {
                mHost->SetHeld(false);
                mHost->Release(0);
            });
        });
    });
    ASSERT_TRUE(Record());
    ASSERT_EQ(mControl->GetState(), RecordingState);
    ASSERT_TRUE(QTest::qWaitFor([&] { return CodeValues().size() == 1; }, 5000));
    // Every outcome of the first run has been delivered by now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(mControl->GetState(), RecordingState);
    EXPECT_TRUE(mTool->GetLuaThread()->isRunning());
    EXPECT_EQ(mHost->CallsOf(QStringLiteral("GetLua")).size(), 2);
}

// The tool's message line on each run: the end of a program that ended by itself, and each thing that
// kept the page's blocks from running.
TEST_F(SenseAndControlToolRecordingTest, TheMessageLineSaysWhenTheProgramEndedAndWhatKeptItFromRunning)
{
    QSignalSpy line(mTool.get(), &SenseAndControlTool::warningMessage);
    const auto last = [&line] { return line.isEmpty() ? QString() : line.last().first().toString(); };
    const auto said = [](int text) { return ZResourceManager::GetString(text); };
    mTool->sendMessage(QStringLiteral("{\"method\":65,\"id\":\"b\",\"params\":{\"hasBlocks\":true}}"));
    ASSERT_TRUE(mTool->HasBlocks());

    mHost->SetAnswer(QStringLiteral("GetLua"), WriteProgram(3));
    ASSERT_TRUE(Record());
    EXPECT_TRUE(WaitForState(IdleState));
    EXPECT_TRUE(QTest::qWaitFor([&] { return last() == said(SenseAndControlTool::ProgramEndedText); }, 5000))
        << qPrintable(last());
    EXPECT_EQ(CodeValues(), QVector<double>({ 3 }));

    mTool->SetCodeExecutionEnabled(false);
    ASSERT_TRUE(Record());
    EXPECT_EQ(last(), said(SenseAndControlTool::SwitchedOffText));
    mControl->Stop();
    mTool->SetCodeExecutionEnabled(true);

    // The page gave no program for its blocks.
    mHost->SetAnswer(QStringLiteral("GetLua"), QVariant());
    ASSERT_TRUE(Record());
    EXPECT_EQ(last(), said(SenseAndControlTool::PageSilentText));
    mControl->Stop();

    // The recording ended while the page was asked.
    mHost->SetAnswer(QStringLiteral("GetLua"), WriteProgram(4));
    mHost->SetHeld(true);
    mHost->SetOnScript([&](const QString& js) {
        if (js != QLatin1String("app.GetLua()"))
            return;
        QTimer::singleShot(0, mTool.get(), [&] {
            mControl->Stop();
            mHost->SetHeld(false);
            mHost->Release(0);
        });
    });
    ASSERT_TRUE(Record());
    EXPECT_EQ(mControl->GetState(), IdleState);
    EXPECT_EQ(last(), said(SenseAndControlTool::RecordingEndedFirstText));
}

TEST_F(SenseAndControlToolRecordingTest, ARecordingStoppedWhileThePageIsAskedForItsProgramRunsNone)
{
    mHost->SetAnswer(QStringLiteral("GetLua"), QStringLiteral("LuaBridgeSleep(60000)"));
    mHost->SetHeld(true);
    mHost->SetOnScript([&](const QString& js) {
        if (js != QLatin1String("app.GetLua()"))
            return;
        QTimer::singleShot(0, mTool.get(), [&] {
            mControl->Stop();
            mHost->SetHeld(false);
            mHost->Release(0);
        });
    });
    ASSERT_TRUE(Record());
    EXPECT_EQ(mControl->GetState(), IdleState);
    EXPECT_FALSE(mTool->GetLuaThread()->isRunning());
    EXPECT_TRUE(EventNames().isEmpty());
}

TEST_F(SenseAndControlToolRecordingTest, DestroyingTheToolWhileItsProgramsRunJoinsBothRunners)
{
    mHost->SetAnswer(QStringLiteral("GetLua"), QStringLiteral("LuaBridgeSleep(60000)"));
    ASSERT_TRUE(Record());
    ASSERT_TRUE(mTool->GetLuaThread()->isRunning());
    ASSERT_TRUE(mTool->GetOrvcodeThread()->LoadAndRun(QStringLiteral("pushi 60000\ncallx 1 1\nexit")));
    QElapsedTimer clock;
    clock.start();
    mHost.reset();
    mTool.reset();
    EXPECT_LT(clock.elapsed(), 10000);
}

TEST_F(SenseAndControlToolRecordingTest, FastMonitorModeWarnsOnTheLineAndOverBlocks)
{
    ScriptedAsker asker;
    QSignalSpy warnings(mTool.get(), &SenseAndControlTool::warningMessage);
    mHost->SetAnswer(QStringLiteral("HasCodeBlocks"), true);
    asker.Answer(QStringLiteral("CodeFastMonitor"), ZAskButton::Ok);
    for (const int mode : { SenseAndControlTool::FastMonitorMode, 1 }) {
        ExperimentControls::ZExperimentControlEventArgs args;
        args.NewRecordingMode = mode;
        mControl->RecordingModeChanged.Raise(*mControl, args);
    }
    ASSERT_GE(warnings.count(), 2);
    EXPECT_EQ(warnings.at(warnings.count() - 2).first().toString(),
        ZResourceManager::GetString(SenseAndControlTool::FastMonitorWarningText));
    EXPECT_EQ(warnings.last().first().toString(), QString());
    ASSERT_EQ(asker.RequestsOf("CodeFastMonitor").size(), 1);
    EXPECT_EQ(asker.RequestsOf("CodeFastMonitor").first().mTitle,
        ZResourceManager::GetString(SenseAndControlTool::FastMonitorTitleText));
}

TEST_F(SenseAndControlToolRecordingTest, TheReadyPageFollowsTheHubOnceAndEachAnnouncedDataSource)
{
    // The page of this tool was ready in SetUp; once more adds nothing.
    const int interfaces = mHub->OnInterfaceAdded.HandlerCount();
    const int statuses = mHub->OnOrvcodeStatusChanged.HandlerCount();
    const int states = mControl->StateChanged.HandlerCount();
    const int sources = ZDataRepository::Instance()->DataSourceAdded.HandlerCount();
    mTool->LanguageLoaded();
    mTool->Refresh();
    EXPECT_EQ(mHub->OnInterfaceAdded.HandlerCount(), interfaces);
    EXPECT_EQ(mControl->StateChanged.HandlerCount(), states);
    EXPECT_EQ(ZDataRepository::Instance()->DataSourceAdded.HandlerCount(), sources);
    {
        SenseAndControlTool other;
        EXPECT_EQ(mHub->OnInterfaceAdded.HandlerCount(), interfaces);
        other.LanguageLoaded();
        EXPECT_EQ(mHub->OnInterfaceAdded.HandlerCount(), interfaces + 1);
        EXPECT_EQ(mHub->OnOrvcodeStatusChanged.HandlerCount(), statuses + 1);
    }
    EXPECT_EQ(mHub->OnInterfaceAdded.HandlerCount(), interfaces);

    ZData::IDataMeasurement* code = ZDataRepository::Instance()->GetMeasurement(mCodeData);
    ASSERT_NE(code, nullptr);
    const int names = code->NameChanged.HandlerCount();
    const int added = code->DataSetAdded.HandlerCount();
    mTool->SubscribeDataSource(*code);
    mTool->SubscribeDataSource(*code);
    EXPECT_EQ(code->NameChanged.HandlerCount(), names + 1);
    // Only user-entered data has its data-set events followed.
    EXPECT_EQ(code->DataSetAdded.HandlerCount(), added);
    mTool->UnsubscribeDataSource(*code);
    EXPECT_EQ(code->NameChanged.HandlerCount(), names);
}

} // namespace

TEST_F(SenseAndControlToolRecordingTest, ThePageIsWarnedOnlyWhileARecordingRunsAndCanStopIt)
{
    QSignalSpy warnings(mTool.get(), &SenseAndControlTool::warningMessage);
    const auto run = [this](int key) {
        QJsonObject result;
        mTool->GetHandlers().value(key)(QJsonObject(), result);
        return result;
    };
    run(69);
    if (mControl->StartMonitoring()) {
        run(69);
        mControl->Stop();
    }
    EXPECT_TRUE(warnings.isEmpty());

    StopLog stops(*mControl);
    mHost->SetAnswer(QStringLiteral("GetLua"), QString());
    ASSERT_TRUE(Record());
    ASSERT_EQ(mControl->GetState(), RecordingState);
    run(69);
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings.first().first().toString(),
        ZResourceManager::GetString(SenseAndControlTool::RecordingRunsText));
    EXPECT_EQ(run(25), QJsonObject({ { QStringLiteral("LastError"), 0 } }));
    EXPECT_EQ(mControl->GetState(), IdleState);
    EXPECT_EQ(stops.mStops, 1);
    // Without a collection there is nothing to stop.
    EXPECT_EQ(run(25), QJsonObject({ { QStringLiteral("LastError"), 0 } }));
    EXPECT_EQ(stops.mStops, 1);
}
