#include "tests/CrossPlatform/graphtools/GraphToolsFixture.h"

#include "CrossPlatform/graphtools/CreateContinuousDataPointUndoCmd.h"
#include "CrossPlatform/graphtools/CreateFreeFormPredictionDataUndoCommand.h"
#include "CrossPlatform/graphtools/CreatePointPredictionDataUndoCommand.h"
#include "CrossPlatform/graphtools/VNContinuousPredictionTool.h"
#include "CrossPlatform/graphtools/VNPointPredictionDrawingTool.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IIndependentMeasurement.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingPromptGraphicsItem.h"
#include "tests/support/bundles/PredictionTestBundle.h"
#include "tests/support/measurements/TestDataMeasurement.h"
#include "tests/support/measurements/TestIndependentMeasurement.h"

#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <utility>

namespace {

// The plot area shows time on its horizontal axis and a data measurement on its vertical one, so that
// a prediction bundle binds to both.
class PredictionCommandsTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        auto* time = new TestIndependentMeasurement(1002, ZData::IIndependentMeasurement::TimeKind);
        time->SetGenericTypeAndUnit(1, SamplingRate::Seconds, true, 0);
        mRepository->AddDataSource(time);
        Show(mPlotArea->GetIndependentAxis(), time, 1002);
        mPlotArea->GetIndependentAxis()->SetRange(0, 10);
        // A sensor's measurement: its prediction runs are removed and restored by undo.
        auto* sensor = new TestDataMeasurement(1000);
        mRepository->AddDataSource(sensor);
        mDependent = sensor;
        Show(mAxis, mDependent, 1000);
    }
    static void Show(ZLinearAxis* axis, ZData::IDataSource* source, int type)
    {
        ZDataToken token;
        token.SetEUID(source->GetEUID());
        token.SetDataSourceType(type);
        axis->SetMeasurement(token);
    }
    template <class Tool> Tool* MakeWithUndo(int kind, ZPlotArea* plotArea)
    {
        mToolOwner->CreateToolWithUndo(kind, plotArea, QVariant());
        return mToolOwner->GetTools().isEmpty() ? nullptr
                                                : qobject_cast<Tool*>(mToolOwner->GetTools().last());
    }
    ZData::IDataBundle2D* Bundle() const
    {
        const QList<ZData::IDataBundle2D*> bundles = mToolOwner->GetPredictionBundles();
        return bundles.isEmpty() ? nullptr : bundles.last();
    }
    int Rows() const { return Bundle() ? Bundle()->GetNumberOfValidRows() : -1; }
    void Stroke()
    {
        mMouse.Press(DataSceneOf(1.0, 3.0));
        mMouse.Move(DataSceneOf(2.0, 5.0));
        mMouse.Move(DataSceneOf(3.0, 7.0));
        mMouse.Release(DataSceneOf(3.0, 7.0));
    }

    ZData::IDataSource* mDependent = nullptr;
};

TEST_F(PredictionCommandsTest, AStrokeIsOneStepWithItsToolWhoseUndoRemovesTheRunAndRedoRestoresIt)
{
    const int steps = UndoIndex();
    auto* tool = MakeWithUndo<VNContinuousPredictionTool>(10, mPlotArea);
    ASSERT_NE(tool, nullptr);
    ASSERT_EQ(UndoIndex(), steps + 1);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Sketch Prediction")));
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_EQ(tool->GetPredictionBundle(), Bundle());
    EXPECT_EQ(Bundle()->GetInputDataSource(1), mDependent);

    Stroke();
    const int drawn = Rows();
    EXPECT_GE(drawn, 3);
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(mToolOwner->mPredictionStates.last(), false);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    EXPECT_FALSE(tool->isVisible());
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Rows(), drawn);
    EXPECT_FALSE(tool->isVisible());
}

TEST_F(PredictionCommandsTest, ADeletedPredictionToolLeavesEveryStepSafeToUndoAndRedo)
{
    auto* tool = MakeWithUndo<VNContinuousPredictionTool>(10, mPlotArea);
    ASSERT_NE(tool, nullptr);
    Stroke();
    const int drawn = Rows();
    const int steps = UndoIndex();
    // The delete request is one undoable step of its own.
    tool->RequestRemoval();
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_FALSE(mToolOwner->GetTools().contains(tool));
    ZUndoStack::Instance()->Undo();
    EXPECT_TRUE(mToolOwner->GetTools().contains(tool));
    ZUndoStack::Instance()->Redo();

    // A tool that goes without any command: the steps that point to it do nothing then.
    QPointer<VNContinuousPredictionTool> watched(tool);
    mToolOwner->RemoveTool(tool);
    delete tool;
    ASSERT_TRUE(watched.isNull());
    while (ZUndoStack::Instance()->CanUndo())
        ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), 0);
    while (ZUndoStack::Instance()->CanRedo())
        ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Rows(), 0);
    EXPECT_GT(drawn, 0);
}

TEST_F(PredictionCommandsTest, AnOwnerGoingBeforeItsStepsHearsNothingOfItsToolsAsItGoes)
{
    auto* free = MakeWithUndo<VNContinuousPredictionTool>(10, mPlotArea);
    auto* points = MakeWithUndo<VNPointPredictionDrawingTool>(11, mPlotArea);
    ASSERT_NE(free, nullptr);
    ASSERT_NE(points, nullptr);
    Stroke();
    // The steps stay on the stack; the tools the owner deletes tell of their drawing as they go.
    QPointer<VNPointPredictionDrawingTool> watched(points);
    mToolOwner.reset();
    EXPECT_TRUE(watched.isNull());
}

TEST_F(PredictionCommandsTest, APredictionBundleComesFromTheActivePlotAreaWhereverTheToolIs)
{
    ConcretePlotArea* other = Make(&mOwner);
    other->setPos(0, 420);
    ZLinearAxis* otherAxis = other->AddAxisWithRenderSet(ZPlotArea::LeftAxis);
    Show(otherAxis, Register(), 1007);
    auto* tool = MakeWithUndo<VNContinuousPredictionTool>(10, other);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(tool->GetPlotArea(), other);
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_EQ(Bundle()->GetInputDataSource(1), mDependent);

    // Without an active plot area no bundle is made, and the tool has none.
    mToolOwner->mActive = nullptr;
    const int bundles = mToolOwner->GetPredictionBundles().size();
    auto* unbound = MakeWithUndo<VNContinuousPredictionTool>(10, mPlotArea);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(unbound->GetPredictionBundle(), nullptr);
    EXPECT_EQ(mToolOwner->GetPredictionBundles().size(), bundles);
    ZUndoStack::Instance()->Undo();
    ZUndoStack::Instance()->Redo();
    delete other;
}

TEST_F(PredictionCommandsTest, ThePointToolPromptsWithOneButtonAndItsFirstPointJoinsItsStep)
{
    const int steps = UndoIndex();
    auto* tool = MakeWithUndo<VNPointPredictionDrawingTool>(11, mPlotArea);
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(UndoIndex(), steps + 1);
    EXPECT_TRUE(UndoText().endsWith(QStringLiteral("Point Prediction")));
    ZFloatingPromptGraphicsItem* prompt = tool->GetPrompt();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->GetMessageLabel()->text(),
        QStringLiteral("Click the points of your prediction, then click \"Done!\"."));
    EXPECT_EQ(prompt->GetAcceptButton()->text(), QStringLiteral("Done!"));
    ASSERT_NE(prompt->GetCancelButton(), nullptr);
    EXPECT_FALSE(prompt->GetCancelButton()->graphicsProxyWidget()->isVisible());

    // The first click asks for the bundle and stores its point within the tool's step.
    const QPointF at = DataSceneOf(2.0, 4.0);
    mMouse.Press(at);
    mMouse.Release(at);
    ASSERT_NE(Bundle(), nullptr);
    EXPECT_EQ(tool->GetPointPredictionBundle(), Bundle());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(UndoIndex(), steps + 1);

    ZUndoStack::Instance()->Undo();
    EXPECT_EQ(Rows(), 0);
    EXPECT_FALSE(tool->isVisible());
    EXPECT_EQ(mToolOwner->mPredictionStates.last(), false);
    ZUndoStack::Instance()->Redo();
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(tool->isVisible());
    EXPECT_EQ(mToolOwner->mPredictionStates.last(), true);
}

TEST_F(PredictionCommandsTest, ADataStepWithoutABundleStoresItsPointOnALaterRedo)
{
    CreatePointPredictionDataUndoCommand command(mToolOwner.get(), nullptr, QFont());
    command.SetDataMode(nullptr, nullptr);
    command.SetFirstPoint({ ZDataValue::MakeSet(1.0) }, { ZDataValue::MakeSet(2.0) });
    command.redo();
    EXPECT_TRUE(command.IsFirstRedo());
    EXPECT_TRUE(mToolOwner->mPredictionStates.isEmpty());
    // Commands of another kind or of another bundle do not merge.
    CreateFreeFormPredictionDataUndoCommand sketch(mToolOwner.get(), nullptr, QFont());
    EXPECT_FALSE(command.mergeWith(&sketch));
    EXPECT_FALSE(sketch.mergeWith(&command));
}

TEST_F(PredictionCommandsTest, APointBlockGoesToTheBundleFiledUnderItsIdAndSkipsOneThatWent)
{
    const QVector<ZDataValue> xs { ZDataValue::MakeSet(4.0), ZDataValue::MakeSet(4.5) };
    const QVector<ZDataValue> ys { ZDataValue::MakeSet(1.0), ZDataValue::MakeSet(2.0) };
    auto* tool = MakeWithUndo<VNContinuousPredictionTool>(10, mPlotArea);
    ASSERT_NE(tool, nullptr);
    Stroke();
    ZData::IDataBundle2D* made = Bundle();
    ASSERT_NE(made, nullptr);
    const int rows = Rows();

    // The repository's own two-column bundle, and one of a class derived from it.
    CreateContinuousDataPointUndoCmd step(made, xs, ys, QStringLiteral("Sketch"));
    EXPECT_EQ(step.text(), QStringLiteral("Sketch"));
    step.redo();
    EXPECT_EQ(Rows(), rows + 2);
    step.undo();
    EXPECT_EQ(Rows(), rows);
    auto* derived = new PredictionTestBundle(mDependent);
    mRepository->AddBundle(derived);
    // Vectors handed over, as the tool does with each move's block, give the same block.
    QVector<ZDataValue> handedX = xs;
    QVector<ZDataValue> handedY = ys;
    CreateContinuousDataPointUndoCmd derivedStep(derived, std::move(handedX), std::move(handedY), QString());
    EXPECT_EQ(derivedStep.GetX().size(), 2);
    EXPECT_EQ(derivedStep.GetY().size(), 2);
    derivedStep.redo();
    EXPECT_EQ(derived->mAppends, QVector<int>({ 2 }));
    EXPECT_EQ(derived->mX, QVector<double>({ 4.0, 4.5 }));
    EXPECT_EQ(derived->mY, QVector<double>({ 1.0, 2.0 }));
    derivedStep.undo();
    EXPECT_TRUE(derived->mAppends.isEmpty());

    // No bundle, or one that has gone: nothing happens.
    CreateContinuousDataPointUndoCmd strayStep(nullptr, xs, ys, QString());
    strayStep.redo();
    strayStep.undo();
    mRepository->DeleteBundle(derived);
    derivedStep.redo();
    derivedStep.undo();
    EXPECT_EQ(Rows(), rows);
}

} // namespace
