#include "tests/CrossPlatform/graph/LineGraphOnPage.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graph/VNSelvakSpecialLineGraph.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitListener.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZCurveFitDisplayItem.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelectorGraphicsItem.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The calibration graph made by its class name inside a workbook item.
class SpecialLineGraphTest : public LineGraphOnPage
{
protected:
    void SetUp() override
    {
        LineGraphOnPage::SetUp();
        mSpecialItem = new StandardWorkbookItem;
        mScene.addItem(mSpecialItem);
        mSpecialItem->resize(600, 600);
        ASSERT_TRUE(mSpecialItem->CreateContent(DisplayClassNames::SpecialLineGraphClass));
        mSpecial = qobject_cast<VNSelvakSpecialLineGraph*>(mSpecialItem->GetContentWidget());
        ASSERT_NE(mSpecial, nullptr);
    }
    void TearDown() override
    {
        delete mSpecialItem;
        LineGraphOnPage::TearDown();
    }

    StandardWorkbookItem* mSpecialItem = nullptr;
    VNSelvakSpecialLineGraph* mSpecial = nullptr;
};

TEST_F(SpecialLineGraphTest, OffersOneCheckedFitForTheWholeGraph)
{
    const ZCheckListWithStateType& list = mSpecial->GetCurveFitList();
    ASSERT_EQ(list.mNames.size(), 1);
    EXPECT_EQ(list.mChecks, (QMap<int, bool> { { 0, true } }));
    EXPECT_TRUE(list.mState);
    // Without data the equation shows the placeholder variable.
    EXPECT_TRUE(list.mNames.first().contains(ZResourceManager::GetString(18213).replace(
        QStringLiteral("%1"), ZResourceManager::GetString(18201))));
    EXPECT_TRUE(mSpecial->UsesGraphCurveFitList());

    mSpecial->SetCurveFitEntry(0, false);
    mSpecial->SetCurveFitChecked(0, true);
    EXPECT_FALSE(mSpecial->GetCurveFitList().mChecks.value(0, false)) << "only index 5 counts";
    mSpecial->SetCurveFitChecked(VNSelvakSpecialLineGraph::SingleFitEntry, false);
    EXPECT_TRUE(mSpecial->GetCurveFitList().mChecks.value(0, false)) << "checked whatever the flag";
    EXPECT_EQ(mSpecial->GetCurveFitList().mNames.size(), 1);
}

TEST_F(SpecialLineGraphTest, NeverOffersFurtherAxesPlotAreasOrPredictions)
{
    const QString disabled = QStringLiteral("<enabled>false</enabled>");
    for (const char* name :
        { "PropInsertVerticalAxis", "PropInsertXSynchronizedGraphArea", "PropCreatePredictionTool" }) {
        mSpecial->UpdatePropertyStates(0);
        EXPECT_TRUE(mSpecial->GetMetaData(QString::fromLatin1(name)).contains(disabled)) << name;
    }
    // The ordinary graph offers another vertical axis.
    mGraph->UpdatePropertyStates(0);
    EXPECT_FALSE(mGraph->GetMetaData(QStringLiteral("PropInsertVerticalAxis")).contains(disabled));
}

TEST_F(SpecialLineGraphTest, AxisRangesGivenInAUnit)
{
    ZLinearAxis* vertical = mSpecial->ActivePlotArea()->GetPrimaryDependentAxis();
    ASSERT_NE(vertical, nullptr);
    ASSERT_TRUE(vertical->SetRange(0, 10));
    // The axis's own unit: the values as they are.
    mSpecial->SetAxisRangeInUnit(true, 2.0, 8.0, vertical->GetMeasurementKind());
    EXPECT_DOUBLE_EQ(vertical->GetMinimum(), 2.0);
    EXPECT_DOUBLE_EQ(vertical->GetMaximum(), 8.0);
    // A unit that does not convert into the axis's: the range stays.
    mSpecial->SetAxisRangeInUnit(true, -50.0, 50.0, 1280);
    EXPECT_DOUBLE_EQ(vertical->GetMinimum(), 2.0);
    EXPECT_DOUBLE_EQ(vertical->GetMaximum(), 8.0);

    mSpecial->SetAxisCaption(false, QStringLiteral("Pressure"), true, true, QStringLiteral("Legend"));
    ZLinearAxis* horizontal = mSpecial->ActivePlotArea()->GetIndependentAxis();
    EXPECT_EQ(horizontal->GetCustomName(), QStringLiteral("Pressure"));
    EXPECT_TRUE(horizontal->GetShowCustomName());
    EXPECT_EQ(mSpecial->ActiveCurveFitBox(), nullptr) << "no renderer, no fit box";
}

// The data tokens always go to the first plot area, also while another one is active; the adapter
// settings apply nothing for zero values.
TEST_F(SpecialLineGraphTest, DataTokensGoToTheFirstPlotArea)
{
    while (mSpecial->GetPlotAreas().size() < 2)
        mSpecial->CreatePlotArea(mSpecial->GetPlotAreas().size(), true);
    VNPlotArea* first = mSpecial->GetPlotAreas().at(0);
    VNPlotArea* second = mSpecial->GetPlotAreas().at(1);
    mSpecial->SetActivePlotArea(second);
    ASSERT_EQ(mSpecial->ActivePlotArea(), second);

    TestDataMeasurement* time = AddMeasurement(1002);
    TestDataMeasurement* voltage = AddMeasurement(1000);
    ZDataSet* timeRun = time->Add(1);
    ZDataSet* voltageRun = voltage->Add(1);
    mSpecial->SetDataTokens(timeRun->GetToken(), voltageRun->GetToken());

    ZLinearAxis* axis = first->GetAxis(ZAxisUsage::LeftRole, 0);
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->GetInputToken().GetEUID(), voltageRun->GetToken().GetEUID());
    ZRenderSet* renderSet = first->FindRenderSetOfAxis(first->GetAxis(ZAxisUsage::LeftRole, 0));
    ASSERT_NE(renderSet, nullptr);
    EXPECT_EQ(renderSet->GetOwnIndependentToken().GetEUID(), timeRun->GetToken().GetEUID());
    ZLinearAxis* secondAxis = second->GetAxis(ZAxisUsage::LeftRole, 0);
    if (secondAxis)
        EXPECT_NE(secondAxis->GetInputToken().GetEUID(), voltageRun->GetToken().GetEUID());

    // Zero values change nothing; the active plot area has no renderer to take any.
    mSpecial->ApplyAdapterSettings(0, 0);
    mSpecial->DisableAxisSelectors();
    if (ZDataSelectorGraphicsItem* selector = second->GetIndependentAxis()->GetDataSelector())
        EXPECT_FALSE(selector->isEnabled());
}

// The owner of the graph as the calibration displays are: it reads every parameter of the active fit
// box when told of a fit.
class CalibrationUser : public ICurveFitListener
{
public:
    void CurveFitChanged(ICurveFitControls*) override
    {
        ++mUpdates;
        mParameters.clear();
        if (ICurveFitControls* box = mGraph ? mGraph->ActiveCurveFitBox() : nullptr) {
            for (int index = 0; index < box->GetCountOfShownParameters(); ++index)
                mParameters << box->GetParameterResult(index);
        }
    }
    void CurveFitGoingAway(ICurveFitControls*) override { ++mGoingAway; }
    void CurveFitVariableNamesChanged(ICurveFitControls*) override { }
    bool AnswerCurveFitQuestion(ICurveFitControls*, int) override { return false; }

    VNSelvakSpecialLineGraph* mGraph = nullptr;
    int mUpdates = 0;
    int mGoingAway = 0;
    QVector<double> mParameters;
};

class SpecialLineGraphFits : public SpecialLineGraphTest
{
protected:
    // A calibration run (a trial data set) drawn by the first render set, and the graph's single fit
    // chosen for it.
    ZCurveFitDisplayItem* ChooseTheFit()
    {
        VNPlotArea* plotArea = mSpecial->GetPlotAreas().first();
        ZDataSet* run = AddMeasurement()->Add(1, 1536);
        for (int row = 0; row < 8; ++row)
            run->AppendValue(
                ZDataValue::MakeSet(row), ZDataValue::MakeSet(row * row), ZDataSet::EditPolicy::Forced);
        mRenderer = AddInputRun(plotArea, run);
        EXPECT_NE(mRenderer, nullptr);
        if (!mRenderer)
            return nullptr;
        ZCheckListWithStateType value = mSpecial->GetCurveFitList();
        value.mIndex = 0;
        value.mChecks[0] = true;
        mSpecial->SetCurveFitsProperty(value);
        return mRenderer->GetLastChildItem();
    }
    ZTwoDimensionDataRender* mRenderer = nullptr;
};

// The one entry is fit type 3, a polynomial; the graph sets it up as a calibration curve through
// the origin: six terms, the constant term held at zero.
TEST_F(SpecialLineGraphFits, TheSingleEntryMakesAPolynomialThroughTheOrigin)
{
    EXPECT_TRUE(mSpecial->IsTrialMode()) << "the graph lists trial data sets";
    EXPECT_FALSE(mGraph->IsTrialMode());
    ZCurveFitDisplayItem* box = ChooseTheFit();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFitType(), VNSelvakSpecialLineGraph::SingleFitType);
    EXPECT_EQ(mSpecial->ActiveCurveFitBox(), box);
    // The plot area reports the new box: it is set up at once.
    EXPECT_EQ(box->GetCountOfTerms(), 6);
    EXPECT_TRUE(box->IsParameterLocked(0));
    EXPECT_DOUBLE_EQ(box->GetParameterInitialValue(0), 0.0);

    box->SetParameterLocked(0, false);
    mSpecial->CurveFitHook(true);
    EXPECT_FALSE(box->IsParameterLocked(0)) << "a true flag sets nothing up";
    mSpecial->CurveFitHook(false);
    EXPECT_TRUE(box->IsParameterLocked(0));
}

TEST_F(SpecialLineGraphFits, TheCurveFitUserFollowsTheBoxesThatReportInUntilDetached)
{
    ZCurveFitDisplayItem* box = ChooseTheFit();
    ASSERT_NE(box, nullptr);
    CalibrationUser user;
    user.mGraph = mSpecial;

    // Without a user a report changes nothing on the box.
    const int listeners = box->NotifyFitListeners();
    mSpecial->NotifyObserverRemoved(box, true);
    EXPECT_EQ(box->NotifyFitListeners(), listeners);

    mSpecial->SetCurveFitUser(&user);
    mSpecial->NotifyObserverRemoved(box, false);
    EXPECT_EQ(user.mUpdates, 0) << "only a box that reports in with a true flag";
    mSpecial->NotifyObserverRemoved(box, true);
    mSpecial->NotifyObserverRemoved(box, true);
    EXPECT_EQ(user.mUpdates, 2) << "told at once each time";
    EXPECT_EQ(user.mParameters.size(), box->GetCountOfShownParameters());
    EXPECT_EQ(box->NotifyFitListeners(), listeners + 1) << "added once";
    EXPECT_EQ(user.mUpdates, 3);

    // A renderer's change takes the user off without a state update.
    const int updates = mSpecial->GetStateUpdateCount();
    mSpecial->RendererStateChanged(mSpecial->GetPlotAreas().first(), mRenderer);
    EXPECT_EQ(mSpecial->GetStateUpdateCount(), updates);
    EXPECT_EQ(box->NotifyFitListeners(), listeners);

    mSpecial->NotifyObserverRemoved(box, true);
    mSpecial->DetachCurveFitUser();
    EXPECT_EQ(box->NotifyFitListeners(), listeners);

    // The graph takes the user off as it goes: the box's own end tells it nothing.
    mSpecial->NotifyObserverRemoved(box, true);
    delete mSpecialItem;
    mSpecialItem = nullptr;
    EXPECT_EQ(user.mGoingAway, 0);
}

// Saved with its fit checked and opened again, the graph still offers its one checked fit and
// lists trial data sets; the full list's index of the saved fit type names no entry of its own.
TEST_F(SpecialLineGraphFits, ItsOneFitSurvivesSavingAndOpening)
{
    ASSERT_NE(ChooseTheFit(), nullptr);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("VNLineGraph"));
    document.appendChild(element);
    mSpecial->Save(element);

    auto reopened = std::unique_ptr<VNSelvakSpecialLineGraph>(
        qobject_cast<VNSelvakSpecialLineGraph*>(VNSelvakSpecialLineGraph::Create()));
    ASSERT_TRUE(reopened);
    reopened->Load(element);
    const ZCheckListWithStateType& list = reopened->GetCurveFitList();
    ASSERT_EQ(list.mNames.size(), 1);
    EXPECT_EQ(list.mChecks, (QMap<int, bool> { { 0, true } }));
    EXPECT_TRUE(list.mState);
    EXPECT_TRUE(reopened->IsTrialMode());
}

// The axis record's XML: what is written reads back; a parent without the element leaves the record;
// an element without attributes reads as role 0 and index 0.
TEST(AxisUsageXml, RoundTripsAndDefaults)
{
    QDomDocument document;
    QDomElement parent = document.createElement(QStringLiteral("Parent"));
    document.appendChild(parent);
    ZAxisUsage(nullptr, ZAxisUsage::IndependentRole, -1).Save(parent);
    ZAxisUsage read(nullptr, 1, 4);
    read.Load(parent);
    EXPECT_EQ(read.mAxisRole, 3);
    EXPECT_EQ(read.mIndex, -1);

    QDomElement empty = document.createElement(QStringLiteral("Empty"));
    ZAxisUsage kept(nullptr, 2, 7);
    kept.Load(empty);
    EXPECT_EQ(kept.mAxisRole, 2);
    EXPECT_EQ(kept.mIndex, 7);

    QDomElement bare = document.createElement(QStringLiteral("Bare"));
    bare.appendChild(document.createElement(QStringLiteral("ZAxisUsage")));
    kept.Load(bare);
    EXPECT_EQ(kept.mAxisRole, 0);
    EXPECT_EQ(kept.mIndex, 0);
}

} // namespace
