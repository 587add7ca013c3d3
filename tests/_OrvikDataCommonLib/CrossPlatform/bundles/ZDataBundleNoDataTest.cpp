#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZInputDataSetChangedEventArgs.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <functional>

namespace {

// The data-set events a display of the bundle hears, as "changed RUN" and "disconnected".
class ConnectionLog : public ZEventHandlerHost
{
public:
    QStringList mLines;
    void OnChanged(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs& args)
    {
        mLines
            << QStringLiteral("changed %1").arg(args.mNewDataSet ? args.mNewDataSet->GetName() : QString());
    }
    void OnDisconnected(ZData::IDataBundle&, ZData::ZInputDataSetChangedEventArgs&)
    {
        mLines << "disconnected";
    }
};

// A display's bundle over a measurement's runs, one kind per case: a run button's "No Data" leaves
// the input on its measurement without a run, which no new run, no page's return and no undo step
// that restores it undoes; a run chosen ends it.
class ZDataBundleNoDataTest : public RepositoryTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "speed");
        mFirst = AddRun(1);
        const bool oneColumn = QLatin1String(GetParam()) == QLatin1String("one column");
        mBundle = oneColumn ? mRepository->CreateBundle1D(nullptr) : mRepository->CreateBundlenD(nullptr);
        ASSERT_NE(mBundle, nullptr);
        if (!oneColumn)
            ASSERT_EQ(mBundle->AddInput(ZDataToken()), 0);
        mBundle->SetInput(0, Token(mFirst));
        mBundle->Open();
        mBundle->InputDataSetChanged.AddHandler(ZTwoArgDelegate(&mLog, &ConnectionLog::OnChanged));
        mBundle->InputDataSetDisconnected.AddHandler(ZTwoArgDelegate(&mLog, &ConnectionLog::OnDisconnected));
    }
    void TearDown() override
    {
        mRepository->DeleteBundle(mBundle);
        RepositoryTest::TearDown();
    }
    ZDataSet* AddRun(int number)
    {
        ZDataSet* run = mSource->Add(number);
        run->SetNameDirect(QStringLiteral("Run %1").arg(number));
        run->AppendValue(ZDataValue::MakeSet(0.0), ZDataValue::MakeSet(double(number)));
        return run;
    }
    ZDataToken Token(ZDataSet* run) const
    {
        ZDataToken token = mSource->GetDataToken();
        token.SetDataSetID(run ? run->GetID() : ZDataBundle::NoDataSetId);
        return token;
    }
    QUuid Shown() { return mBundle->GetInputToken(0).GetDataSetID(); }
    QDomElement Saved()
    {
        QDomElement element = mDocument.createElement(QStringLiteral("BundleInput"));
        mBundle->SaveInput(0, element);
        return element;
    }

    WatchedMeasurement* mSource = nullptr;
    ZDataSet* mFirst = nullptr;
    ZData::IDataBundle* mBundle = nullptr;
    ConnectionLog mLog;
    QDomDocument mDocument;
};

TEST_P(ZDataBundleNoDataTest, NoDataKeepsTheMeasurementAndNoRunUntilARunIsChosen)
{
    mBundle->SetInput(0, Token(nullptr));
    EXPECT_EQ(mBundle->GetInputToken(0).GetEUID(), mSource->GetEUID());
    EXPECT_EQ(Shown(), QUuid());
    EXPECT_EQ(mBundle->GetInputDataInfo(0), nullptr);
    EXPECT_EQ(mLog.mLines, QStringList { "disconnected" });

    // A new run, and a page shown again (tracking switched off and on), take none.
    ZDataSet* second = AddRun(2);
    EXPECT_EQ(Shown(), QUuid());
    mBundle->SetTrackNewDataSets(false);
    mBundle->SetTrackNewDataSets(true);
    EXPECT_EQ(Shown(), QUuid());

    // Saved and loaded into the input again, as an undo step and a file do, it holds.
    QDomElement noData = Saved();
    mBundle->SetInput(0, Token(second));
    EXPECT_EQ(Shown(), second->GetID());
    mBundle->LoadInput(0, noData);
    EXPECT_EQ(Shown(), QUuid());
    AddRun(3);
    EXPECT_EQ(Shown(), QUuid());

    // A run chosen ends it: the input follows new runs again.
    mBundle->SetInput(0, Token(mFirst));
    EXPECT_EQ(Shown(), mFirst->GetID());
    ZDataSet* fourth = AddRun(4);
    EXPECT_EQ(Shown(), fourth->GetID());
}

TEST_P(ZDataBundleNoDataTest, AnUndoStepsRestoredInputIsAnnouncedAsTheChangeWas)
{
    auto* bundle = dynamic_cast<ZDataBundle*>(mBundle);
    ASSERT_NE(bundle, nullptr);
    QDomElement onFirst = Saved();
    mBundle->SetInput(0, Token(nullptr));
    QDomElement noData = Saved();
    mLog.mLines.clear();
    struct Case
    {
        const char* mName;
        QDomElement* mState;
        QUuid mShown;
        QStringList mHeard;
    };
    const Case cases[] = {
        { "undone", &onFirst, mFirst->GetID(), { "changed Run 1" } },
        { "redone", &noData, QUuid(), { "disconnected" } },
        { "the same again", &noData, QUuid(), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        mLog.mLines.clear();
        bundle->RestoreInput(0, *c.mState);
        EXPECT_EQ(Shown(), c.mShown);
        EXPECT_EQ(mLog.mLines, c.mHeard);
    }
    // A run that comes after the redo is not taken.
    AddRun(2);
    EXPECT_EQ(Shown(), QUuid());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZDataBundleNoDataTest, ::testing::Values("one column", "columns"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        return QString::fromLatin1(info.param).remove(QLatin1Char(' ')).toStdString();
    });

} // namespace
