/*
 * Tests a curve fit and the box that shows its results, with two fixtures. CurveFitItemTest puts a
 * run on y = 2x + 1 into a real line graph and builds real fits over it, while CurveFitBoxTest
 * places a box over a scripted fit, so that buttons, mouse and focus can be checked without a
 * worker. Real fits report back through the main thread's queue, so those tests wait while handing
 * out events before they read a result. Language, undo stack, repository and user expression
 * pattern are process-wide, which makes the order in SetUp and TearDown matter. Expected texts are
 * mostly compared through their string identifiers.
 */
#include "CrossPlatform/graphtools/VNCurveFit.h"
#include "tests/CrossPlatform/workbook/WorkbookFixture.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/graphtools/CurveFitButtonWidget.h"
#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/CurveFitStatisticRow.h"
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"
#include "CrossPlatform/graphtools/ProgressStatusWidget.h"
#include "CrossPlatform/graphtools/UserDefinedTermWidget.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotation.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatAdapter.h"
#include "CrossPlatform/propertyadapters/PropertyCurveFitFormatBoxAdapter.h"
#include "CrossPlatform/propertyadapters/RendererAdapterFactory.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "CrossPlatform/workbook/WorkbookPageContentScene.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZGraphSelectionTool.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolFloatingButtonItem.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/manager/ZCalcManager.h"
#include "calculator/tree/FormulaTextHelpers.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/LogCapture.h"
#include "tests/support/Waiting.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/ui/SceneMouse.h"
#include "tests/support/ui/TrackingWorkspace.h"
#include "tests/support/xml/DomComparison.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDomDocument>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Run A (y = 2x + 1 at x = 0 … 10 step 0.1) on a line graph placed on a page of a new workbook, which
// gives the graph and the run's bundle their selection scope, with the program's English texts.
class CurveFitItemTest : public ::testing::Test, protected WorkbookHarness
{
protected:
    void SetUp() override
    {
        TemporaryStaging();
        ZDataRepository::CreateInstance();
        // A fatal failure inside a called function only returns from that function; the macro
        // makes it end SetUp as well, so nothing below runs on a harness that did not start.
        ASSERT_NO_FATAL_FAILURE(Start());
        // Fit results come back through the main thread's queue, as in the program.
        mMainQueue.Attach(QThread::currentThread());
        // Tests that compare with a literal, such as "Slope", hold for the English texts only.
        UseProgramLanguage(QStringLiteral("enu"));
        ZCalcManager::CreateInstance();
        ZCalcManager::Instance()->Reset();
        // The run's renderer made as the render set keeps a run's, before the graph's item reaches the
        // page as a pasted or undeleted item does.
        auto* item = new StandardWorkbookItem;
        ASSERT_TRUE(item->CreateContent(DisplayClassNames::LineGraphClass));
        mGraph = qobject_cast<VNLineGraph*>(item->GetContentWidget());
        ASSERT_NE(mGraph, nullptr);
        mPlotArea = mGraph->GetPlotAreas().first();
        mAxis = mPlotArea->GetRenderSet(0)->GetDependentAxis();
        std::vector<double> xs;
        std::vector<double> ys;
        // 101 points: step 40 gives x = 4 and y = 9. Multiplying the step, rather than adding 0.1
        // again and again, keeps rounding errors from building up along the run.
        for (int step = 0; step <= 100; ++step) {
            xs.push_back(step * 0.1);
            ys.push_back(2 * xs.back() + 1);
        }
        mRunA = ShowRun(xs, ys);
        Book().GetActivePage()->GetContentScene()->AddItem(item, true);
        item->setGeometry(QRectF(15, 15, 600, 380));
        // The ranges hold the whole run, whose y goes from 1 to 21. They are set after the item
        // has its geometry, and the tests turn values into pixels through them.
        mPlotArea->GetIndependentAxis()->SetRange(0, 10);
        mAxis->SetRange(0, 25);
        // The selection tool is built with this id, so a test that selects points depends on it
        // matching the scope of the run's bundle.
        mGraph->GetSelectionSetId(mScopeId);
        ASSERT_FALSE(mScopeId.isNull()) << "the page gave the graph no selection scope";
        ASSERT_EQ(mRunA->GetBundle()->GetSelectionSetId(), mScopeId)
            << "the run's bundle is not in the graph's scope";
    }
    void TearDown() override
    {
        // The fits go first: one of them may read the bundle that came from the tool's selection
        // definition, and all of them hold pointers into the plot area and to mLayerer. The
        // repository goes last of the objects, after the harness has stopped.
        mFits.clear();
        delete mTool;
        SetCurrentWorkspace(nullptr);
        // The flag and the pattern outlive the fits. Left as a test set them, they would make the
        // first user-defined fit of a later test start as a later one does.
        CurveFitTypes::SetUserExpressionPatternSet(false);
        CurveFitTypes::SetUserExpressionPattern(QStringLiteral("D*%1 + K"));
        ZCalcManager::DestroyInstance();
        Stop();
        ZDataRepository::DestroyInstance();
        // An opened buffer without content gives the string loader nothing to read, in place of
        // the English texts.
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
    }
    // A renderer of the run in the graph's first render set, made as the render set keeps a run's: its
    // inputs kept on the run, its rows paired by index.
    ZTwoDimensionDataRender* ShowRun(const std::vector<double>& xs, const std::vector<double>& ys)
    {
        ZRenderSet* renderSet = mPlotArea->GetRenderSet(0);
        auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(ZDataRepository::Instance()->CreateBundle2D(nullptr));
        // Input 0 is x and input 1 is y throughout. The y token is also added to the render set,
        // and it is the same token that the bundle gets below.
        bundle->LockInput(0);
        bundle->LockInput(1);
        bundle->SetAlignmentMode(1);
        const ZDataToken dependent = RecordRun(Register(), ys);
        renderSet->AddInputToken(dependent);
        bundle->SetInput(0, RecordRun(Register(), xs));
        bundle->SetInput(1, dependent);
        return new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), mAxis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
    }
    // Makes one data source per column, so a run shown by ShowRun registers two. The repository is
    // told of it here and the fixture never deletes it.
    static TestDataMeasurement* Register()
    {
        auto* measurement = new TestDataMeasurement(1007);
        ZDataRepository::Instance()->AddDataSource(measurement);
        return measurement;
    }
    // Without a bundle the fit reads run A's. The renderer handed over is run A's in either case,
    // so a fit over another bundle still takes run A as its run. mFits owns the fit; as it holds
    // pointers, a fit returned earlier stays where it is when more are made, until TearDown clears
    // them.
    VNCurveFit* Make(int32_t type, bool restoring = true, ZData::IDataBundle2D* bundle = nullptr)
    {
        mFits.push_back(std::make_unique<VNCurveFit>(mPlotArea->GetDataArea(), &mLayerer,
            bundle ? bundle : mRunA->GetBundle(), mRunA, mPlotArea, nullptr, nullptr, mPlotArea, mAxis, type,
            restoring));
        return mFits.back().get();
    }
    // The bundle of a selection over x 2 … 6 of run A, which the fit reads.
    ZData::IDataBundle2D* SelectTwoToSix()
    {
        // TearDown deletes the one tool that mTool points to, so this helper is meant to be called
        // once in a test.
        mTool = new ZGraphSelectionTool(mPlotArea->GetDataArea(), mScopeId, mPlotArea, &mLayerer, 0);
        mTool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRunA) } });
        ZLinearAxis* x = mPlotArea->GetIndependentAxis();
        // The corners are in pixels, as the tool works on the plot's surface. In y the rectangle
        // spans the full axis, 25 down to 0, so x alone decides: the line runs from 4.8 at x = 1.9
        // to 13.2 at x = 6.1, well inside.
        const QRectF rect(QPointF(x->ValueToPixel(1.9), mAxis->ValueToPixel(25)),
            QPointF(x->ValueToPixel(6.1), mAxis->ValueToPixel(0)));
        mTool->SetSelectionRect(rect);
        mTool->ChangeSelectionRange(rect);
        const QUuid yId = mTool->GetSelectionDefinition().mDependentSelection.mSelectionID;
        // The selection reaches the manager through the event loop, so the bundle is handed out
        // after its y selection has become a value range. EXPECT is used because a gtest ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(WaitHandingOutEvents([yId] {
            return ZSelectionManager::Instance().GetSelection(yId).mType == ZSelection::ValueRange;
        }));
        return mTool->GetSelectionDefinition().GetBundle();
    }
    // The saved fit without the box's own geometry, which follows the axes' layout.
    static QDomElement FitPart(const QDomElement& saved)
    {
        // QDomElement copies share their node, so the box is removed from a deep clone and the
        // caller's element keeps it.
        QDomElement part = saved.cloneNode().toElement();
        part.removeChild(part.firstChildElement(QStringLiteral("SmartTool")));
        return part;
    }
    static QString Filled(int id, const QString& name)
    {
        // QString::arg would warn about a text that has no %1; replace leaves such a text as it
        // is.
        return ZResourceManager::GetString(id).replace("%1", name);
    }

    WinThreadWithMessageQueue mMainQueue;
    VNLineGraph* mGraph = nullptr;
    VNPlotArea* mPlotArea = nullptr;
    ZLinearAxis* mAxis = nullptr;
    QUuid mScopeId;
    // Shared by the selection tool and every fit of a test, so both must be gone before the
    // fixture is destroyed.
    ZGraphVisualLayerer mLayerer;
    ZGraphSelectionTool* mTool = nullptr;
    ZTwoDimensionDataRender* mRunA = nullptr;
    std::vector<std::unique_ptr<VNCurveFit>> mFits;
};

TEST_F(CurveFitItemTest, EveryTypeTakesItsTextsByIdentifier)
{
    // mName, mExpression and mSecond are string identifiers, the latter two for texts with a %1
    // for the variable. mDescriptions and mResults are counts: type 1 has two parameter
    // descriptions and three results.
    struct Row
    {
        int mType;
        int mName;
        int mExpression;
        int mSecond;
        int mDescriptions;
        int mResults;
    };
    const Row rows[] = {
        { 0, 18001, 18204, 18203, 1, 2 },
        { 1, 18003, 18205, 18206, 2, 3 },
        { 3, 18014, 18213, 18218, 8, 2 },
        { 4, 18023, 18229, 18228, 4, 2 },
        { 14, 18062, 18261, 18257, 13, 2 },
        { 19, 18080, 18268, 18267, 3, 2 },
        { 21, 18006, 18207, 18208, 2, 3 },
        { 24, 18284, 18285, 18286, 2, 2 },
    };
    for (const Row& row : rows) {
        VNCurveFit* fit = Make(row.mType);
        const QString variable = fit->GetIndependentName();
        EXPECT_EQ(fit->GetFitName(), ZResourceManager::GetString(row.mName)) << row.mType;
        EXPECT_EQ(fit->GetFormula(), Filled(row.mExpression, variable)) << row.mType;
        EXPECT_EQ(fit->GetSecondFormula(), Filled(row.mSecond, variable)) << row.mType;
        EXPECT_EQ(fit->GetParameterDescriptions().size(), row.mDescriptions) << row.mType;
        EXPECT_EQ(fit->GetCountOfResults(), row.mResults) << row.mType;
    }
    // The linear types list the correlation first, by the product's names.
    VNCurveFit* line = Make(21);
    // Type 21 has three results, so the abbreviation at index 2 is that of the last one.
    EXPECT_EQ(line->GetResultName(0), ZResourceManager::GetString(18091));
    EXPECT_EQ(line->GetResultAbbreviation(2), ZResourceManager::GetString(18097));
    EXPECT_EQ(line->GetParameterAbbreviation(0), ZResourceManager::GetString(18007));
    EXPECT_EQ(line->GetParameterName(0), QStringLiteral("Slope"));
    // An x-offset label carries the variable's name.
    EXPECT_EQ(Make(4)->GetParameterAbbreviation(1), Filled(18230, line->GetIndependentName()));
}

TEST_F(CurveFitItemTest, NoFitHasNothingAndAPolynomialKeepsAllItsDescriptions)
{
    // Type 17 stands for no fit: it can be constructed like the others, but gives empty texts and
    // zero counts.
    VNCurveFit* none = Make(17);
    EXPECT_TRUE(none->GetFormula().isEmpty());
    EXPECT_TRUE(none->GetSecondFormula().isEmpty());
    EXPECT_EQ(none->GetParameterDescriptions().size(), 0);
    EXPECT_EQ(none->GetCountOfResults(), 0);

    VNCurveFit* polynomial = Make(3);
    // Setting two terms narrows what is shown, not what is described: all eight descriptions stay
    // while two parameters are shown. The second formula follows the term count, with text 18215
    // here against 18218 for a fit whose count was not set.
    ASSERT_TRUE(polynomial->SetCountOfTerms(2));
    EXPECT_EQ(polynomial->GetParameterDescriptions().size(), 8);
    EXPECT_EQ(polynomial->GetCountOfShownParameters(), 2);
    EXPECT_EQ(polynomial->GetSecondFormula(), Filled(18215, polynomial->GetIndependentName()));
}

TEST_F(CurveFitItemTest, NativeDigitsRewriteTheExpressionsButNotTheTwoOfTwoPi)
{
    // The texts stay English while the numbers follow Egyptian Arabic, so a changed digit can come
    // only from the digit rewriting.
    UseProgramLanguage(QStringLiteral("enu"), QLocale(QLocale::Arabic, QLocale::Egypt));
    // With Western digits the checks below would say nothing about the rewriting, so the test ends
    // here in that case.
    ASSERT_FALSE(ZLocaleSettings::UsesWesternDigits());
    // The string is indexed by digit value: position 1 holds the language's 1 and position 2 its
    // 2.
    const QString digits = ZLocaleSettings::GetNativeDigits();
    VNCurveFit* gaussian = Make(19);
    const QString shown = gaussian->GetFormula();
    // U+03C0 is the Greek letter pi. The 2 in front of it must stay Western, and it is the single
    // Western 2 counted below.
    ASSERT_TRUE(shown.contains(QStringLiteral("2") + QChar(0x03C0))) << shown.toStdString();
    EXPECT_FALSE(shown.contains(QLatin1Char('1'))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(digits.mid(1, 1))) << shown.toStdString();
    // Every other 2 is the language's own.
    EXPECT_EQ(shown.count(QLatin1Char('2')), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(digits.mid(2, 1))) << shown.toStdString();
    const QString second = gaussian->GetSecondFormula();
    EXPECT_FALSE(second.contains(QLatin1Char('2')) || second.contains(QLatin1Char('1')))
        << second.toStdString();
    // Only the types that name constants in digits are rewritten.
    EXPECT_EQ(Make(1)->GetFormula(), Filled(18205, gaussian->GetIndependentName()));
    UseProgramLanguage(QStringLiteral("enu"));
}

TEST_F(CurveFitItemTest, StatusTextsByCode)
{
    // Mostly the text is 18100 plus the code, as 3 gives 18103, but not throughout: 13 gives 18114
    // and 14 gives 18113. Codes -3 and 11 share one text, and 400, far outside the other codes,
    // gets the same text as 14.
    const std::pair<int, int> rows[] = { { -3, 18099 }, { 0, 18100 }, { 3, 18103 }, { 4, 18104 },
        { 10, 18110 }, { 11, 18099 }, { 12, 18112 }, { 13, 18114 }, { 14, 18113 }, { 400, 18113 } };
    for (const auto& [status, text] : rows)
        EXPECT_EQ(VNCurveFit::StatusText(status), ZResourceManager::GetString(text)) << status;
}

TEST_F(CurveFitItemTest, TheFirstUserFitStartsFromTheProductTextALaterOneFromTheLastPattern)
{
    // Relies on the pattern flag being unset, which TearDown sees to after each test of this
    // fixture. Making this fit sets the flag, as checked below.
    VNCurveFit* first = Make(16);
    EXPECT_EQ(first->GetFitName(), ZResourceManager::GetString(18089));
    EXPECT_EQ(first->GetFormula(), Filled(18273, first->GetIndependentName()));
    EXPECT_TRUE(first->GetSecondFormula().isEmpty() || first->GetSecondFormula() == first->GetFormula());
    EXPECT_TRUE(CurveFitTypes::IsUserExpressionPatternSet());
    // Changes the stored pattern, not the first fit. The next fit fills its own variable into %1,
    // so with a variable named x it would start as Q*x^2.
    CurveFitTypes::SetUserExpressionPattern(QStringLiteral("Q*%1^2"));
    VNCurveFit* second = Make(16);
    EXPECT_EQ(second->GetFormula(), QStringLiteral("Q*%1^2").replace("%1", second->GetIndependentName()));
}

// The editor's expression row over a real user-defined fit: the calculator refuses a broken text,
// which leaves the fit as it was and no undo step; a sound one is taken, refitted and undone.
TEST_F(CurveFitItemTest, TheEditorsExpressionRowRefusesABrokenExpressionAndTakesASoundOne)
{
    VNCurveFit* fit = Make(16);
    fit->SetReady(true);
    const QString before = fit->GetExpression();
    const QString x = fit->GetIndependentName();
    auto panel = std::make_unique<VNCurveFitEditor>();
    panel->SetCurveFit(fit);
    UserDefinedTermWidget* row = panel->GetExpressionRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetEdit()->toPlainText(), before);
    // The undo stack is shared by the process, so the test compares with the position found here
    // instead of assuming zero.
    const int steps = ZUndoStack::Instance()->ActiveIndex();

    // The plus has no right operand, so the text cannot be parsed.
    row->GetEdit()->setPlainText(QStringLiteral("A*%1 +").arg(x));
    row->GetApplyButton()->click();
    // The panel alone carries the invalid state. The fit keeps its old expression, and its own
    // expression state stays usable.
    EXPECT_EQ(panel->GetState(), CurveFitEditorState::InvalidExpression);
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps);
    EXPECT_EQ(fit->GetExpression(), before);
    EXPECT_TRUE(IsUsableExpressionState(fit->GetUserExpressionState()));
    const QColor refused
        = panel->GetStatusLine()->GetLabel()->palette().color(QPalette::Active, QPalette::WindowText);
    EXPECT_GT(refused.red(), 2 * refused.green()) << "the error's red: " << refused.name().toStdString();
    // Lets any running fit finish, so that the sound expression is applied to a fit at rest.
    ASSERT_TRUE(WaitHandingOutEvents([fit] { return !fit->IsFitRunning(); }, 10000));

    // Names three parameters, A, B and C; the panel must then offer as many initial value edits as
    // the fit shows parameters.
    const QString sound = QStringLiteral("A*%1^2 + B*%1 + C").arg(x);
    row->GetEdit()->setPlainText(sound);
    row->GetApplyButton()->click();
    EXPECT_EQ(ZUndoStack::Instance()->ActiveIndex(), steps + 1);
    EXPECT_EQ(fit->GetExpression(), sound);
    ASSERT_NE(panel->GetParameterRows(), nullptr);
    EXPECT_EQ(panel->GetParameterRows()->GetInitialValueEdits().size(), fit->GetCountOfShownParameters());
    ASSERT_TRUE(WaitHandingOutEvents([fit] { return !fit->IsFitRunning(); }, 10000));

    // One undo must bring back both the fit's expression and the text in the open panel, without
    // the panel being given the fit again.
    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(fit->GetExpression(), before);
    EXPECT_EQ(row->GetEdit()->toPlainText(), before);
    ASSERT_TRUE(WaitHandingOutEvents([fit] { return !fit->IsFitRunning(); }, 10000));
    // The panel refers to the fit, so it goes while the fit still exists; TearDown frees the fit
    // later.
    panel.reset();
}

TEST_F(CurveFitItemTest, ShowingAFitNotYetActiveKeepsItHiddenButRefreshesItsBox)
{
    VNCurveFit* fit = Make(1);
    fit->SetActive(false);
    VNCurveFitAnnotationToolWidget* content = fit->GetAnnotation()->GetContentWidget();
    // The request to show is made on an inactive fit: neither curve nor box may appear, yet the
    // name in the box must already be up to date.
    fit->SetShown(true);
    EXPECT_FALSE(fit->IsShown());
    EXPECT_FALSE(fit->GetAnnotation()->GetTextBox()->isVisible());
    EXPECT_EQ(content->GetNameLabel()->GetText(), fit->GetFitName());

    fit->SetActive(true);
    // Showing is asked for again after activation; the test does not expect SetActive alone to
    // bring up what was refused before.
    fit->SetShown(true);
    EXPECT_TRUE(fit->IsShown());
    EXPECT_TRUE(fit->GetAnnotation()->GetTextBox()->isVisible());
}

TEST_F(CurveFitItemTest, AFittedLineShowsItsRowsAndABoxOnTheCurve)
{
    ZData::IDataBundle2D* selected = SelectTwoToSix();
    ASSERT_NE(selected, nullptr);
    // The bundle of the selection replaces run A's, so the fit sees just the selected points. They
    // lie on the same line, so slope 2 and intercept 1 are still expected.
    VNCurveFit* fit = Make(1, true, selected);
    fit->SetReady(true);
    fit->SetShown(true);
    fit->StartFit();
    VNCurveFitAnnotationToolWidget* content = fit->GetAnnotation()->GetContentWidget();
    ASSERT_TRUE(WaitHandingOutEvents(
        [fit, content] {
            // A late selection event of the tool marks the fit in progress again and restarts it; the
            // box hears of the worker's last result through the event queue.
            return fit->AreResultsValid() && !fit->IsFitRunning()
                && fit->GetStatus() != CurveFitTypes::StatusInProgress && content->GetResultIndex() == 0;
        },
        10000))
        << fit->GetStatusName().toStdString() << " shown " << content->GetResultIndex();
    ASSERT_TRUE(fit->IsFitSuccessful()) << fit->GetStatusName().toStdString();
    const CurveFitParameterWidget* rows = content->GetParameterWidget();
    ASSERT_EQ(rows->GetParameterRowCount(), 2);
    // Exact points leave no uncertainty to support more than the four digits a fitted value shows.
    EXPECT_EQ(rows->GetParameterRows()[0]->mValue->GetText(), QStringLiteral("2.000"));
    EXPECT_EQ(rows->GetParameterRows()[1]->mValue->GetText(), QStringLiteral("1.000"));
    // A type 1 fit has three results, but by default the box gives a row to one of them.
    ASSERT_EQ(rows->GetStatisticRows().size(), 1);
    EXPECT_EQ(rows->GetStatisticRows()[0]->mName->GetText(), ZResourceManager::GetString(18092));
    // The anchor sits on the fitted line: y = 2x + 1 at its x.
    const QPointF anchor = fit->GetAnchorValue();
    EXPECT_NEAR(anchor.y(), 2 * anchor.x() + 1, 0.1) << anchor.x();
    // The run's colour frames the box; its fill is a light tint of that colour, under which black text
    // reads.
    const ZSmartToolBox* box = fit->GetAnnotation()->GetAnnotation()->GetBox();
    const QColor run = mRunA->mBaseColor;
    // rgb() leaves the alpha out, so the border may differ in opacity and still match the run.
    EXPECT_EQ(box->mActiveBorderColor.rgb(), run.rgb());
    EXPECT_GE(box->mFocusedFillColor.lightness(), 200) << box->mFocusedFillColor.name().toStdString();
    // Qt gives a hue of -1 for grey, black and white, for which comparing hues would mean nothing.
    if (run.hsvHue() >= 0)
        EXPECT_NEAR(box->mFocusedFillColor.hsvHue(), run.hsvHue(), 3)
            << box->mFocusedFillColor.name().toStdString();
}

// The panel objects of a fit's box edit the fit itself: a custom line colour survives the run
// colour, the backgrounds and the formats reach the fit, the text colour reaches the box.
TEST_F(CurveFitItemTest, ThePanelObjectsOfTheBoxEditTheFit)
{
    // The installed factory is process-wide, so the previous one is kept and put back at the end
    // of the test.
    IRendererAdapterFactory* installed = IRendererAdapterFactory::Installed();
    IRendererAdapterFactory::Install(&RendererAdapterFactory::Instance());
    VNCurveFit* fit = Make(1);
    // Read before any colour is set, when the fit still uses its run's colour.
    const QColor run = fit->GetCurveColor();
    // A colour no run is given.
    const QColor custom(12, 200, 90);
    ASSERT_NE(run, custom);
    // Setting a colour also stops the fit from following its run.
    fit->SetCurveColor(custom);
    ASSERT_FALSE(fit->GetUseRunColor());

    VNCurveFitAnnotationToolWidget* content = fit->GetAnnotation()->GetContentWidget();
    QList<QPair<QObject*, bool>> objects;
    ASSERT_TRUE(content->AddPropertyAdapters(objects));
    // The order of the list matters: the adapter for the number formats comes first and the one
    // for the box last.
    auto* box = qobject_cast<PropertyCurveFitFormatBoxAdapter*>(objects.last().first);
    ASSERT_NE(box, nullptr);
    auto* results = dynamic_cast<PropertyCurveFitFormatAdapter*>(objects.first().first);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->GetKind(), 0);

    // Switching to the run's colour must not forget the custom one: switching back has to return
    // it without its being set again.
    box->setProperty("CurveFitColorSameAsRunColor", true);
    EXPECT_EQ(fit->GetCurveColor().rgb(), run.rgb());
    box->setProperty("CurveFitColorSameAsRunColor", false);
    EXPECT_EQ(fit->GetCurveColor(), custom);
    EXPECT_FALSE(fit->GetUseRunColor());

    box->setProperty("CurveFitNoFocusBackgroundColor", QColor(Qt::yellow));
    box->setProperty("CurveFitTransparentBackground", true);
    EXPECT_EQ(fit->GetNoFocusBackgroundColor(), QColor(Qt::yellow));
    EXPECT_TRUE(fit->IsTransparentBackground());
    box->setProperty("CurveFitTextColor", QColor(Qt::red));
    EXPECT_EQ(content->GetTextColor(), QColor(Qt::red));

    // The adapter of kind 0 edits the fit's number formatter 0, so the five decimals are looked
    // for there.
    results->setProperty("FixedDecimals", 5);
    EXPECT_EQ(fit->GetNumberFormatter(0).GetFixedDecimals(), 5);
    IRendererAdapterFactory::Install(installed);
}

TEST_F(CurveFitItemTest, SaveAndOpenKeepTheFitAndItsBox)
{
    VNCurveFit* fit = Make(1);
    QColor green(Qt::darkGreen);
    fit->GetAnnotation()->GetContentWidget()->SlotUpdateTextColor(green);
    fit->GetAnnotation()->GetContentWidget()->UpdateShowMSEError(true);
    // Changes to the box may still wait in the event queue; handing them out first makes the saved
    // element hold the settled state. The same is done after loading, before the second save.
    HandOutPostedEvents();
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ZRSCurveFit"));
    fit->Save(saved);
    EXPECT_EQ(saved.attribute(QStringLiteral("ZCFDICurveFitType")), QStringLiteral("1"));
    ASSERT_FALSE(saved.firstChildElement(QStringLiteral("AnnotationToolWidget")).isNull());

    // The receiving fit must be of the saved type, since Load refuses an element of another one.
    VNCurveFit* opened = Make(1);
    opened->Load(saved);
    HandOutPostedEvents();
    EXPECT_TRUE(opened->GetAnnotation()->GetContentWidget()->GetVisibility().mShowMSE);
    QDomElement resaved = document.createElement(QStringLiteral("ZRSCurveFit"));
    opened->Save(resaved);
    QString difference;
    EXPECT_TRUE(SameElement(FitPart(saved), FitPart(resaved), &difference)) << difference.toStdString();
}

TEST_F(CurveFitItemTest, SavedFitsOfAnotherTypeOrAnUnknownStatusAreRefused)
{
    VNCurveFit* fit = Make(1);
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("ZRSCurveFit"));
    fit->Save(saved);
    // Two cases for the type, 2 being another type than the fit's and 99 an unknown one, and two
    // for the status: a number that is no known status and a text that is no number.
    for (const auto& [key, value] : { std::pair("ZCFDICurveFitType", "2"),
             std::pair("ZCFDICurveFitType", "99"), std::pair("ZCFDICurveFitCurveFitErrorStatus", "77"),
             std::pair("ZCFDICurveFitCurveFitErrorStatus", "x") }) {
        QDomElement bad = saved.cloneNode().toElement();
        bad.setAttribute(QString::fromLatin1(key), QString::fromLatin1(value));
        // The name serves as a marker: if it turns up in the fit, Load has taken values from an
        // element that it should have refused as a whole.
        bad.setAttribute(QStringLiteral("ZCFDICurveFitName"), QStringLiteral("Taken"));
        // A new capture for each case, so that the message of an earlier case cannot satisfy a
        // later one.
        LogCapture log;
        VNCurveFit* opened = Make(1);
        opened->Load(bad);
        EXPECT_NE(opened->GetFitName(), QStringLiteral("Taken")) << key << value;
        EXPECT_TRUE(log.Contains(QStringLiteral("not restored"))) << key << value;
    }
}

// The box of a scripted fit on the plot area: its buttons, double click, anchor and focus.
class CurveFitBoxTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        UseProgramLanguage(QStringLiteral("enu"));
        ZUndoStack::Initialize(true);
        mFit.ScriptLine();
        // The anchor is given in pixels, for the point (4, 9) of the line y = 2x + 1. It is set
        // before the box is made, because the first anchor test expects the box to sit there with
        // no update in between.
        mFit.mAnchor = QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(4), mAxis->ValueToPixel(9));
        mBox = std::make_unique<VNCurveFitAnnotation>(mPlotArea->GetDataArea(), mPlotArea, &mFit, mAxis);
        SetCurrentWorkspace(&mWorkspace);
    }
    void TearDown() override
    {
        // The workspace is a member of the fixture, so the global pointer to it is cleared first.
        // The box goes before the base class takes down the plot area that it stands on.
        SetCurrentWorkspace(nullptr);
        mBox.reset();
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
        PlotAreaWithRunTest::TearDown();
    }
    // In scene coordinates, as the mouse helper expects, and computed on each call because the box
    // may have moved or changed its size.
    QPointF BoxCentre() const { return mBox->GetTextBox()->sceneBoundingRect().center(); }

    // Declared before mBox, which holds a pointer to it, so it is also destroyed after the box.
    ScriptedCurveFit mFit;
    TrackingWorkspace mWorkspace;
    std::unique_ptr<VNCurveFitAnnotation> mBox;
    SceneMouse mMouse { mScene };
};

TEST_F(CurveFitBoxTest, TheAnchorFollowsOnlyASuccessfulFit)
{
    EXPECT_NEAR(mBox->GetAnnotation()->GetAnchorValue().x(), 4.0, 0.05);
    EXPECT_NEAR(mBox->GetAnnotation()->GetAnchorValue().y(), 9.0, 0.05);
    // Moves the scripted anchor to (6, 13). The box must ignore it for every failed status in the
    // loop and take it at status 2.
    mFit.mAnchor = QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(6), mAxis->ValueToPixel(13));
    for (const int failed : { 4, 10, 11, -1, 12 }) {
        mBox->UpdateAnchor(failed);
        EXPECT_NEAR(mBox->GetAnnotation()->GetAnchorValue().x(), 4.0, 0.05) << failed;
    }
    mBox->UpdateAnchor(2);
    EXPECT_NEAR(mBox->GetAnnotation()->GetAnchorValue().x(), 6.0, 0.05);
}

TEST_F(CurveFitBoxTest, ADoubleClickOpensTheEditorAsItsButtonDoes)
{
    // The order in which Qt delivers a double click: press, release, double click, release. The
    // first click must not open anything, so exactly one request is expected at the end.
    mMouse.Press(BoxCentre());
    mMouse.Release(BoxCentre());
    mMouse.DoubleClick(BoxCentre());
    mMouse.Release(BoxCentre());
    ASSERT_EQ(mWorkspace.mPageTools.size(), 1);
    EXPECT_EQ(mWorkspace.mPageTools[0], qMakePair(6, true));

    ZFloatingButtonContainer* buttons = mBox->GetFloatingButtons();
    buttons->ShowButtons();
    // The tests here rely on the order of the three buttons: 0 deletes the fit, 1 opens the editor
    // and 2 opens the properties.
    ASSERT_EQ(buttons->GetButtons().size(), 3);
    emit buttons->GetButtons()[1]->SignalVisualControlElementClicked();
    EXPECT_EQ(mWorkspace.mPageTools.size(), 2);
}

TEST_F(CurveFitBoxTest, TheDeleteButtonSwitchesTheFitTypeOffInOneStepFromTheEventLoop)
{
    ZCheckListWithStateType menu;
    menu.mNames = QStringList { "Proportional", "Linear", "Quadratic" };
    // The scripted fit is linear, so entry 1 is the one to be switched off. Entry 0 is on as well,
    // to show that the other fits keep their state.
    menu.mChecks = { { 0, true }, { 1, true }, { 2, false } };
    menu.mState = true;
    mPlotArea->SetCurveFitSelections(menu);
    ZUndoStack* stack = ZUndoStack::Instance();
    const int before = stack->ActiveIndex();
    ZFloatingButtonContainer* buttons = mBox->GetFloatingButtons();
    buttons->ShowButtons();
    emit buttons->GetButtons()[0]->SignalVisualControlElementClicked();
    // The removal deletes the box with its fit: nothing happens inside the box's own click.
    EXPECT_FALSE(buttons->HasButtons());
    EXPECT_EQ(stack->ActiveIndex(), before);
    // The removal queued by the click runs here, and it must make one undo step in all.
    HandOutPostedEvents();
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
    const QMap<int, bool> expected { { 0, true }, { 1, false }, { 2, false } };
    EXPECT_EQ(mPlotArea->GetCurveFitSelections().mChecks, expected);

    // Once the fit is gone (as its going-away tells it) the button only clears the buttons.
    mFit.RemoveFitListener(mBox->GetContentWidget());
    mBox->GetContentWidget()->OnCurveFitDeleted();
    buttons->ShowButtons();
    emit buttons->GetButtons()[0]->SignalVisualControlElementClicked();
    HandOutPostedEvents();
    EXPECT_EQ(stack->ActiveIndex(), before + 1);
}

TEST_F(CurveFitBoxTest, PressingTheBoxHidesItsButtonsUntilTheRelease)
{
    ZFloatingButtonContainer* buttons = mBox->GetFloatingButtons();
    buttons->ShowButtons();
    ASSERT_TRUE(buttons->HasButtons());
    mMouse.Press(BoxCentre());
    EXPECT_FALSE(buttons->HasButtons());
    mMouse.Release(BoxCentre());
    EXPECT_TRUE(buttons->HasButtons());
}

TEST_F(CurveFitBoxTest, FocusGainedOrLostActivatesTheFitAndPropertiesReachTheWorkspace)
{
    // Raised once for gaining and once for losing the focus; each must activate the fit, which
    // makes two.
    mBox->GetAnnotation()->FocusChanged.Raise(true);
    mBox->GetAnnotation()->FocusChanged.Raise(false);
    EXPECT_EQ(mFit.mActivations, 2);

    ZFloatingButtonContainer* buttons = mBox->GetFloatingButtons();
    buttons->ShowButtons();
    emit buttons->GetButtons()[2]->SignalVisualControlElementClicked();
    ASSERT_EQ(mWorkspace.mPropertyDialogs.size(), 1);
    EXPECT_TRUE(mWorkspace.mPropertyDialogs[0].mObjects.contains(mBox->GetContentWidget()));
}

TEST_F(CurveFitBoxTest, SaveAndReadRestoreTheBoxAndItsContentFromOneElement)
{
    mBox->GetContentWidget()->UpdateCurveFitName(false);
    HandOutPostedEvents();
    QDomDocument document;
    QDomElement saved = document.createElement(QStringLiteral("Fit"));
    mBox->WriteSettings(saved);
    ASSERT_FALSE(saved.firstChildElement(QStringLiteral("AnnotationToolWidget")).isNull());
    // A second box on the same fit while the first still exists, so the hidden name can have come
    // only from the saved element.
    VNCurveFitAnnotation again(mPlotArea->GetDataArea(), mPlotArea, &mFit, mAxis);
    again.ReadSettings(saved);
    HandOutPostedEvents();
    EXPECT_FALSE(again.GetContentWidget()->GetVisibility().mShowCurveFitName);
    QDomElement resaved = document.createElement(QStringLiteral("Fit"));
    again.WriteSettings(resaved);
    QString difference;
    // Compares the content's element alone; the rest of what the box writes is left out.
    const QString content = QStringLiteral("AnnotationToolWidget");
    EXPECT_TRUE(
        SameElement(saved.firstChildElement(content), resaved.firstChildElement(content), &difference))
        << difference.toStdString();
}

} // namespace

// A Gaussian needs four points; on three the fit is refused, and its box says so with no progress line
// left behind.
TEST_F(CurveFitItemTest, AFitRefusedForTooFewPointsEndsItsProgressLineAndNamesTheReason)
{
    // The points (0, 1), (4, 9) and (8, 17) lie on run A's line, so the refusal can come only from
    // their number.
    ZTwoDimensionDataRender* three = ShowRun({ 0, 4, 8 }, { 1, 9, 17 });
    VNCurveFit* fit = Make(15, false, three->GetBundle());
    // This fit is made with restoring off and is brought step by step into the state in which a
    // fit runs and shows its box.
    fit->SetReady(true);
    fit->SetActive(true);
    fit->SetCurveActive(true);
    fit->SetFitEnabled(true);
    fit->SetShown(true);
    fit->StartFit();
    VNCurveFitAnnotationToolWidget* content = fit->GetAnnotation()->GetContentWidget();
    // A finished progress line holds one space, not an empty text.
    const QString blank = QStringLiteral(" ");
    ASSERT_TRUE(WaitHandingOutEvents(
        [fit, content, &blank] {
            // Index 1 is the box's page for a failed fit, where a successful one shows index 0.
            // Fit and box are awaited together, because the box hears of the result later than the
            // fit does.
            return !fit->IsFitRunning() && fit->GetStatus() != CurveFitTypes::StatusInProgress
                && content->GetResultIndex() == 1 && content->GetProgressLabel()->GetText() == blank;
        },
        5000))
        << fit->GetStatusName().toStdString() << " shown " << content->GetResultIndex() << " progress '"
        << content->GetProgressLabel()->GetText().toStdString() << "'";
    EXPECT_FALSE(fit->IsFitSuccessful());
    // The same text that StatusText gives for status 10.
    EXPECT_EQ(content->GetFailedLabel()->GetText(), ZResourceManager::GetString(18110));
}

namespace {
// Each text of the box's rows that the box's frame cuts, or whose own rectangle is narrower than its
// text at its font.
QStringList CutTexts(const VNCurveFitAnnotation& box)
{
    QStringList cut;
    // Half a pixel of slack on each side keeps rounding in the layout from counting as a cut.
    const QRectF frame = box.GetTextBox()->sceneBoundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    const CurveFitParameterWidget* rows = box.GetContentWidget()->GetParameterWidget();
    QList<const ZTextElement*> texts;
    for (const CurveFitParameterRow* row : rows->GetParameterRows())
        texts << row->mLabel << row->mEquals << row->mValue << row->mUncertainty;
    for (const CurveFitStatisticRow* row : rows->GetStatisticRows())
        texts << row->mName << row->mEquals << row->mValue;
    for (const ZTextElement* text : texts) {
        // Elements that a row does not have, or that show nothing, cannot be cut.
        if (!text || text->GetText().isEmpty())
            continue;
        const qreal whole = QFontMetricsF(text->font()).horizontalAdvance(text->GetText());
        // A text 40 wide passes in a rectangle of 39.6 but counts as cut in one of 39.4. The frame
        // is checked as well, since a text wide enough for itself can still stick out of the box.
        if (text->size().width() + 0.5 < whole || !frame.contains(text->sceneBoundingRect()))
            cut << text->GetText();
    }
    return cut;
}
} // namespace

TEST_F(CurveFitBoxTest, EveryRowShowsWholeWhenTheUncertaintiesBecomeLongerOrShorter)
{
    // Tells the box that the scripted fit has changed and then lets the queued layout run, so that
    // the sizes are read after they have settled.
    const auto settle = [this] {
        mFit.Notify();
        // The box takes its new size on a later turn.
        for (int turn = 0; turn < 3; ++turn)
            QCoreApplication::processEvents();
    };
    settle();
    ASSERT_EQ(mBox->GetContentWidget()->GetResultIndex(), 0);
    EXPECT_EQ(CutTexts(*mBox), QStringList());
    // Exact data: the uncertainties shrink to rounding noise, whose texts are the widest of the box.
    struct Result
    {
        double slope, slopeUncertainty, intercept, interceptUncertainty;
        const char* slopeText;
    };
    // The uncertainties go from long to short and back to long, so the box has to shrink and grow
    // again while keeping its rows whole.
    for (const Result& result :
        { Result { -7.63, 1.4e-15, -3.816, 1.1e-15, "-7.630" }, Result { 1.23, 0.63, -0.864, 0.66, "1.230" },
            Result { 7.63, 2.2e-16, -3.816, 1.4e-15, "7.630" } }) {
        // Parameter 0 is the slope and 1 the intercept. All four numbers are set before the single
        // notification, so the box never lays out a mixture of two results.
        mFit.mParameters[0].mValue = result.slope;
        mFit.mParameters[0].mUncertainty = result.slopeUncertainty;
        mFit.mParameters[1].mValue = result.intercept;
        mFit.mParameters[1].mUncertainty = result.interceptUncertainty;
        settle();
        // Joined into one string, so that a failure names the texts that were cut.
        EXPECT_EQ(CutTexts(*mBox).join(QStringLiteral(" | ")).toStdString(), "") << result.slope;
        // Fetched after the box has settled, and anew for each result, so the test does not hold
        // on to a row from an earlier layout.
        const CurveFitParameterRow* slope
            = mBox->GetContentWidget()->GetParameterWidget()->GetParameterRows()[0];
        EXPECT_EQ(slope->mValue->GetText().toStdString(), result.slopeText);
    }
}
