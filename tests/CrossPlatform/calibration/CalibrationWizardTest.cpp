#include "tests/CrossPlatform/calibration/CalibrationFixture.h"
#include "tests/support/ui/ScriptedAsker.h"

#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZResponsiveStepPage.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

class CalibrationWizardTest : public CalibrationFixture
{
protected:
    void SetUp() override
    {
        CalibrationFixture::SetUp();
        if (HasFatalFailure())
            return;
        mTool = std::make_unique<CalibrationTool>();
        mWizard = mTool->GetWizard();
        ASSERT_NE(mWizard, nullptr);
    }
    void TearDown() override
    {
        mTool.reset();
        CalibrationFixture::TearDown();
    }
    void WalkTo(int id)
    {
        for (int step = 0; step < CalibrationWizard::PageCount && mWizard->GetCurrentId() != id; ++step)
            mWizard->next();
        ASSERT_EQ(mWizard->GetCurrentId(), id);
    }

    ScriptedAsker mAsker;
    std::unique_ptr<CalibrationTool> mTool;
    CalibrationWizard* mWizard = nullptr;
};

TEST_F(CalibrationWizardTest, TheToolShowsItsTitleOverTheFirstPage)
{
    ASSERT_NE(mTool->GetTitleLabel(), nullptr);
    EXPECT_EQ(mTool->GetTitleLabel()->text(), QStringLiteral("Calibration"));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
    EXPECT_EQ(mWizard->PageIds().size(), CalibrationWizard::PageCount);
    EXPECT_FALSE(mTool->IsCalibratingInstrument());
}

TEST_F(CalibrationWizardTest, UnpluggingASensorOfOneProbeDropsAllAndReportsAfterTheEvent)
{
    OrvikSensor* lost = Plug(1, QStringLiteral("A"));
    OrvikSensor* kept = Plug(2, QStringLiteral("B"));
    WalkTo(1);
    CalibrationHelper* helper = mWizard->GetHelper();
    helper->AddProbe(LevelOf(lost));
    helper->AddProbe(LevelOf(kept));
    helper->AddProbe(LevelOf(Plug(3, QStringLiteral("C"))));
    mAsker.Answer(QStringLiteral("CalibrationProbesLost"), ZAskButton::Ok);

    ASSERT_TRUE(mHub->RemoveSensor(lost, false, nullptr));
    EXPECT_EQ(helper->GetProbeCount(), 0);
    // Nothing modal ran inside the hub's event.
    EXPECT_TRUE(mAsker.Requests().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !mAsker.Requests().isEmpty(); }, 5000));
    EXPECT_EQ(mAsker.Requests().first().mText, ZResourceManager::GetString(11908));
    EXPECT_EQ(mAsker.Requests().first().mTitle, ZResourceManager::GetString(11909));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, SelectingAMeasurementWorksOnTheFirstPageOnly)
{
    OrvikSensor* sensor = Plug(1, QStringLiteral("Probe"));
    const QUuid level = sensor->FindMeasurementById(LevelMeasurement)->GetEUID();
    WalkTo(2);
    EXPECT_FALSE(mTool->SelectItem(level, false));
    EXPECT_EQ(mWizard->GetCurrentId(), 2);

    mWizard->restart();
    EXPECT_FALSE(mTool->SelectItem(level, false));
    EXPECT_EQ(mWizard->GetCurrentId(), 1);
    EXPECT_EQ(mWizard->GetHelper()->mSelectedMeasurement, nullptr);

    mWizard->restart();
    EXPECT_FALSE(mTool->SelectItem(QUuid::createUuid(), false));
    EXPECT_EQ(mWizard->GetCurrentId(), 0);
}

TEST_F(CalibrationWizardTest, HelpNamesThePageAndCoefficientsAnnounceThemselves)
{
    EXPECT_EQ(CalibrationWizard::HelpText(3), QStringLiteral("No help."));
    EXPECT_EQ(CalibrationWizard::HelpText(7), QStringLiteral("No help."));
    EXPECT_EQ(CalibrationWizard::HelpText(5), QStringLiteral("Slope help."));
    mAsker.Answer(QStringLiteral("CalibrationHelp"), ZAskButton::Ok);
    emit mWizard->helpRequested();
    ASSERT_EQ(mAsker.Requests().size(), 1);
    EXPECT_EQ(mAsker.Requests().first().mTitle, QStringLiteral("Calibration Help"));
    EXPECT_EQ(mAsker.Requests().first().mText, QStringLiteral("Intro help."));

    QSignalSpy updated(mWizard, &CalibrationWizard::CoefficientsUpdated);
    mTool->SetCoefficients({});
    mTool->SetCoefficients({ 1.0, 2.0 });
    QList<double> kept;
    mWizard->GetCoefficients(kept);
    EXPECT_EQ(kept, (QList<double> { 1.0, 2.0 }));
    mTool->SetInstrumentCalibrationActive(true);
    mTool->SetInstrumentCalibrationActive(false);
    mWizard->GetCoefficients(kept);
    EXPECT_TRUE(kept.isEmpty());
    ASSERT_EQ(updated.size(), 3);
    EXPECT_FALSE(updated[0].at(0).toBool());
    EXPECT_TRUE(updated[1].at(0).toBool());
    EXPECT_FALSE(updated[2].at(0).toBool());
}

TEST_F(CalibrationWizardTest, AnInstrumentWalkNeverFinishesAndUnknownInstrumentsChangeNothing)
{
    QSignalSpy finished(mWizard, &ZNonModalWizard::wizardFinished);
    WalkTo(1);
    EXPECT_FALSE(mTool->GoToInstrumentPage(QUuid::createUuid(), 12));
    EXPECT_FALSE(mTool->RestartIfKnownInstrument(QUuid::createUuid()));
    EXPECT_EQ(mWizard->GetCurrentId(), 1);
    EXPECT_TRUE(finished.isEmpty());
}

TEST_F(CalibrationWizardTest, StepTitlesShowSensorNamesAsPlainText)
{
    auto* page = dynamic_cast<ZResponsiveStepPage*>(mWizard->Page(3));
    ASSERT_NE(page, nullptr);
    page->SetTitleText(ZResourceManager::GetString(12799).arg(QStringLiteral("<b>Probe</b>")));
    EXPECT_EQ(page->GetPrompt()->textFormat(), Qt::PlainText);
}

} // namespace
