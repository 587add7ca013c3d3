/*
 * Checks that the trial menu manager rebuilds its numbers, names and ticks from repository events
 * and tells its advisees. The manager is a single instance that outlives each test, while the
 * repository and the recording advisee are made anew, so the fixture registers and removes the
 * advisee around every test.
 */
#include "tests/CrossPlatform/app/ProgramDocumentServices.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"

#include "CrossPlatform/tables/ExperimentTrialMenuManager.h"
#include "CrossPlatform/tables/IExperimentTrialMenuAdvise.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"

#include <gtest/gtest.h>

namespace {

// Records the flag of each call in order: true when the list of trials changed, false when only
// the current trial did.
struct Advisee : IExperimentTrialMenuAdvise
{
    void TrialMenuChanged(bool trialsChanged) override { mCalls.append(trialsChanged); }
    QList<bool> mCalls;
};

// Each test makes a repository of its own; the manager lives on and follows it.
class ExperimentTrialMenuManagerTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(LoadShippedEnglishStrings());
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        ExperimentTrialMenuManager::Instance().AddAdvisee(&mAdvisee);
        // Starts the record empty, so that calls made during the set-up do not count.
        mAdvisee.mCalls.clear();
    }
    void TearDown() override
    {
        // The manager would otherwise keep a pointer to a member of a destroyed fixture.
        ExperimentTrialMenuManager::Instance().RemoveAdvisee(&mAdvisee);
        ZDataRepository::DestroyInstance();
    }

    ZDataRepository* mRepository = nullptr;
    Advisee mAdvisee;
};

TEST_F(ExperimentTrialMenuManagerTest, TrialEventsRebuildTheNamesAndTickTheCurrentTrial)
{
    ExperimentTrialMenuManager& manager = ExperimentTrialMenuManager::Instance();
    mRepository->CreateTrial(1, QStringLiteral("<b>Cold</b>"));
    // A trial without a name is listed under a text made from its number, here 2.
    mRepository->CreateTrial(2, QString());
    mRepository->SetCurrentTrial(2);
    EXPECT_EQ(mAdvisee.mCalls, (QList<bool> { true, true, false }));
    EXPECT_EQ(manager.GetTrialNumbers(), (QVector<int> { 1, 2 }));
    EXPECT_EQ(manager.GetTrialNames(),
        (QStringList { QStringLiteral("<b>Cold</b>"), ZResourceManager::GetString(10166).arg(2) }));
    // Ticks are keyed by position in the list, not by trial number: trial 2 sits at 1 here and
    // moves to 0 once trial 1 is deleted.
    EXPECT_EQ(manager.GetTicks(), (QMap<int, bool> { { 1, true } }));

    mAdvisee.mCalls.clear();
    const QUuid id = mRepository->GetTrialID(1);
    mRepository->DeleteTrial(1, true);
    EXPECT_EQ(manager.GetTrialNumbers(), (QVector<int> { 2 }));
    EXPECT_EQ(manager.GetTicks(), (QMap<int, bool> { { 0, true } }));
    mRepository->UndeleteTrial(id);
    EXPECT_EQ(manager.GetTrialNumbers(), (QVector<int> { 1, 2 }));
    EXPECT_EQ(mAdvisee.mCalls, (QList<bool> { true, true }));
}

TEST_F(ExperimentTrialMenuManagerTest, AnAdviseeIsToldOnceAndNotAfterItLeft)
{
    ExperimentTrialMenuManager& manager = ExperimentTrialMenuManager::Instance();
    // SetUp has added the same pointer already; a second registration must not double the calls,
    // and one removal must end them.
    manager.AddAdvisee(&mAdvisee);
    mRepository->CreateTrial(1, QStringLiteral("One"));
    EXPECT_EQ(mAdvisee.mCalls.size(), 1);
    manager.RemoveAdvisee(&mAdvisee);
    mRepository->CreateTrial(2, QStringLiteral("Two"));
    EXPECT_EQ(mAdvisee.mCalls.size(), 1);
}

} // namespace
