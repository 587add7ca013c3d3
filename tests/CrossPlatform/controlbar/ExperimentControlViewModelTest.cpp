/*
 * Checks ExperimentControlViewModel against the shared controller with no hardware attached. The
 * fixture creates settings under one id, makes them active and builds the model on the same id;
 * tests then trigger the model's actions, change the settings or raise controller events, and read
 * the result from action texts, tags and visibility. Expected texts come from the string resources
 * or are their English wording, so the strings are loaded first. The controller outlives each
 * test, so TearDown returns modes, runs and settings to their starting point.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/controlbar/ExperimentControlViewModel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentControlState.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ExperimentSettingsModes.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentSettings.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/ZUserAskerScope.h"

#include <QSet>
#include <QSignalSpy>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using VM = ExperimentControlViewModel;
using namespace ExperimentControls;

// A view model of a page's settings over the controller without hardware.
class ExperimentControlViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        mControl = ZExperimentControl::Instance();
        // The controller keeps the settings under this id; the model is given the same id below,
        // which is how the two meet.
        mSettings = mControl->CreateSettings(SettingsId, false);
        ASSERT_NE(mSettings, nullptr);
        mControl->SetActiveSettings(SettingsId);
        mModel = std::make_unique<VM>(ZNumberedObjectID(SettingsId, QStringLiteral("Page")));
    }
    void TearDown() override
    {
        // The model goes first, so it does not react to the resets that follow and does not
        // outlive its settings.
        mModel.reset();
        mSettings->SetRecordingMode(Continuous);
        mSettings->SetToolMode(ToolMode::Record);
        mControl->DeleteAllRuns(false, 0);
        // The settings stop being the active ones before they are deleted.
        mControl->SetActiveSettings(0);
        mControl->DeleteSettings(SettingsId, false);
    }

    static constexpr int SettingsId = 7;

    ZExperimentControl* mControl = nullptr;
    // Belongs to the controller and is released by DeleteSettings(), so it is not deleted here.
    IExperimentSettings* mSettings = nullptr;
    std::unique_ptr<VM> mModel;
};

// An error is dropped when result 13 and hardware 7, 8 or 9 come together. 13/8 leaves the notice
// untouched, while 13/10 and 2/8 each trigger it once, so neither number decides alone.
TEST_F(ExperimentControlViewModelTest, ControllerErrorsReachTheErrorNoticeExceptHardwareKindsSevenToNine)
{
    const struct
    {
        int mResult;
        int mHardware;
        bool mShown;
    } cases[] = { { 13, 7, false }, { 13, 8, false }, { 13, 9, false }, { 13, 5, true }, { 13, 10, true },
        { 2, 8, true } };
    ViewModelAction* notice = mModel->GetAction(VM::ErrorNotice);
    for (const auto& c : cases) {
        // Clears the text of the previous case, so an error that should be dropped cannot pass or
        // fail on a leftover.
        notice->setText(QString());
        QSignalSpy triggered(notice, &QAction::triggered);
        ZExperimentControlErrorEventArgs args(c.mResult, c.mHardware, QStringLiteral("ignored"));
        // Raising the event directly stands in for a hardware fault, which cannot be provoked
        // without a device.
        mControl->ErrorOccurred.Raise(*mControl, args);
        EXPECT_EQ(triggered.count(), c.mShown ? 1 : 0) << c.mResult << "/" << c.mHardware;
        // The notice shows the resource text; the message carried by the event is not used.
        EXPECT_EQ(notice->text(), c.mShown ? ZResourceManager::GetString(12141) : QString())
            << c.mResult << "/" << c.mHardware;
    }
    // An id without an action gives null, so a caller with a computed id has to check.
    EXPECT_EQ(mModel->GetAction(6), nullptr);
}

TEST_F(ExperimentControlViewModelTest, EachToolModeShowsItsOwnWidgetGroups)
{
    // Widgets without a parent start out hidden, so one that counts as shown below was shown by
    // the model.
    QWidget record, playback, mode, calibration;
    mModel->AddRecordWidget(&record);
    mModel->AddPlaybackWidget(&playback);
    mModel->AddModeWidget(&mode);
    mModel->AddCalibrationWidget(&calibration);
    const struct
    {
        // Names are joined in the fixed order record, playback, mode, calibration. The mode group
        // accompanies recording and playback, stands alone for DataLogging and disappears for
        // Calibrate.
        int mToolMode;
        const char* mShown;
    } cases[] = { { ToolMode::Record, "record mode" }, { PlaybackTool, "playback mode" },
        { Calibrate, "calibration" }, { DataLogging, "mode" } };
    for (const auto& c : cases) {
        // The bar rebuilds its item choice on each change of tool mode, and only then.
        QSignalSpy changed(mModel.get(), &VM::signalToolModeChanged);
        mSettings->SetToolMode(c.mToolMode);
        // The second refresh finds the mode unchanged and must add no signal. The first row
        // expects 0 because the settings are already in Record.
        mModel->Refresh();
        mModel->Refresh();
        EXPECT_EQ(changed.count(), c.mToolMode == ToolMode::Record ? 0 : 1) << c.mToolMode;
        QStringList shown;
        for (const auto& entry : { std::make_pair("record", &record), std::make_pair("playback", &playback),
                 std::make_pair("mode", &mode), std::make_pair("calibration", &calibration) }) {
            if (!entry.second->isHidden())
                shown << QString::fromLatin1(entry.first);
        }
        EXPECT_EQ(shown.join(' '), QString::fromLatin1(c.mShown)) << c.mToolMode;
    }
}

TEST_F(ExperimentControlViewModelTest, SamplingModeActionsSwitchTheRecordingModeAndDressTheBar)
{
    QSignalSpy updated(mModel.get(), &VM::signalUpdated);
    mModel->GetAction(VM::ManualSampling)->trigger();
    EXPECT_EQ(mSettings->GetRecordingMode(), int(Manual));
    // At least one: how many refreshes a single switch causes is left open here.
    EXPECT_GE(updated.count(), 1);
    EXPECT_TRUE(mModel->GetAction(VM::KeepSample)->isVisible());
    // The SamplingMode action mirrors the chosen mode, taking over both its text and its value as
    // the tag.
    EXPECT_EQ(mModel->GetAction(VM::SamplingMode)->text(), ZResourceManager::GetString(10049));
    EXPECT_EQ(mModel->GetAction(VM::SamplingMode)->GetTag().toInt(), int(Manual));
    EXPECT_TRUE(mModel->GetAction(VM::ManualSampling)->isChecked());
    EXPECT_FALSE(mModel->GetAction(VM::ContinuousSampling)->isChecked());

    mModel->GetAction(VM::ContinuousSampling)->trigger();
    EXPECT_FALSE(mModel->GetAction(VM::KeepSample)->isVisible());
    EXPECT_EQ(mModel->GetAction(VM::SamplingMode)->text(), ZResourceManager::GetString(10048));

    // Code execution dresses the record action for running code, and back.
    const QString recordText = mModel->GetAction(VM::Record)->text();
    mModel->SetCodeExecutionEnabled(true);
    EXPECT_EQ(mModel->GetAction(VM::Record)->text(), ZResourceManager::GetString(42103));
    mModel->SetCodeExecutionEnabled(false);
    EXPECT_EQ(mModel->GetAction(VM::Record)->text(), recordText);
}

// Many runs, several of one name: one entry per run, told apart by its tag, owned by the caller.
TEST_F(ExperimentControlViewModelTest, DeleteRunActionsCoverAThousandRunsOnceEach)
{
    for (int i = 0; i < 1000; ++i)
        mControl->CreateEmptyRun();
    const QList<int> numbers = mControl->GetRunNumbers();
    ASSERT_EQ(numbers.size(), 1000);

    // The entries come back without a parent even though an object is passed in, so the caller has
    // to delete them.
    QList<QAction*> actions = mModel->BuildDeleteRunsMenu(mModel.get());
    ASSERT_EQ(actions.size(), 1000);
    QSet<int> tags;
    for (QAction* action : actions) {
        auto* entry = qobject_cast<ViewModelAction*>(action);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->parent(), nullptr);
        tags.insert(entry->GetTag().toInt());
    }
    // 1000 entries whose tags form the same set as 1000 run numbers leave no room for a duplicate
    // or an omission.
    EXPECT_EQ(tags, QSet<int>(numbers.begin(), numbers.end()));
    const QString name = mControl->GetRunNameByNumber(numbers.last());
    EXPECT_EQ(actions.last()->text(), ZResourceManager::GetString(10034).arg(name));

    // Triggering one deletes exactly that run, once its question is answered Yes.
    ScriptedAsker asker;
    // While the scope lives, questions go to the scripted asker, so the answer has to be in place
    // before the trigger.
    ZUserAskerScope scope(asker);
    asker.Answer(QStringLiteral("DeleteRun"), ZAskButton::Yes);
    // Entries follow the order of the run numbers, so entry 10 stands for numbers.at(10).
    actions.at(10)->trigger();
    EXPECT_EQ(mControl->GetRunNumbers().size(), 999);
    EXPECT_FALSE(mControl->GetRunNumbers().contains(numbers.at(10)));
    // Deleting a run does not delete its entry; all 1000 are still there to be freed.
    qDeleteAll(actions);
}

// StateText() takes a plain int, so values outside the known states, 7 and -1 here, must give the
// fallback text. The controller itself stays idle throughout: the state is passed in, but the
// missing sensor and the absent replay still shape the answers for Idle and Playback.
TEST_F(ExperimentControlViewModelTest, EachControllerStateHasItsStatusLine)
{
    const struct
    {
        int mState;
        const char* mText;
    } rows[] = {
        // No sensor here: nothing could be recorded.
        { Idle, "No sensor" },
        { WaitingForStart, "Waiting for Start" },
        { Recording, "Recording" },
        // No replay runs here.
        { Playback, "Paused" },
        { Monitoring, "Monitoring" },
        { 7, "***Bad State***" },
        { -1, "***Bad State***" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(mModel->StateText(row.mState), QString::fromLatin1(row.mText)) << row.mState;
    // Idle, as a new view model shows it.
    EXPECT_EQ(mModel->GetAction(VM::StatusText)->text(), QStringLiteral("No sensor"));
}

} // namespace
