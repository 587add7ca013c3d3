#pragma once
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZGraphVisualLayerer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/ui/SceneMouse.h"

#include <QAction>
#include <QBuffer>
#include <QCoreApplication>

#include <memory>

// The display side of a tool owner: its active plot area and the prediction states it is told.
class DisplayToolOwner : public VNSmartToolOwner
{
public:
    using VNSmartToolOwner::VNSmartToolOwner;

    ZPlotArea* GetActivePlotArea() const override { return mActive; }
    void SetPredictionActive(bool active) override { mPredictionStates << active; }

    ZPlotArea* mActive = nullptr;
    QList<bool> mPredictionStates;
};

// A plot area with run A (y = 2x + 1 at x = 0 … 10 step 0.1) and run B (y = x², x = 0 … 10 step 1), a
// tool owner whose active plot area it is, the recording undo stack and a small text table.
class GraphToolsTest : public PlotAreaWithRunTest
{
protected:
    void SetUp() override
    {
        PlotAreaWithRunTest::SetUp();
        // The program's number texts and separators, then the texts of these tests.
        UseProgramLanguage(QStringLiteral("enu"));
        LoadTexts();
        ZUndoStack::Initialize(true);
        mUndoAction = ZUndoStack::Instance()->CreateUndoAction(&mActions, QString());
        mAxis->SetRange(0, 25);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int step = 0; step <= 100; ++step) {
            xs.push_back(step * 0.1);
            ys.push_back(2 * xs.back() + 1);
        }
        mRunA = ShowRun(xs, ys);
        xs.clear();
        ys.clear();
        for (int x = 0; x <= 10; ++x) {
            xs.push_back(x);
            ys.push_back(x * x);
        }
        mRunB = ShowRun(xs, ys);
        mToolOwner = std::make_unique<DisplayToolOwner>(&mLayerer);
        mToolOwner->mActive = mPlotArea;
    }
    void TearDown() override
    {
        ZUndoStack::DestroyInstance();
        mToolOwner.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QBuffer none;
        none.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(none);
        PlotAreaWithRunTest::TearDown();
    }
    static void LoadTexts()
    {
        QByteArray table;
        const QList<QPair<int, const char*>> texts = {
            { 5016, "Done" },
            { 5019, "Done!" },
            { 9102, "%1 ± %2" },
            { 9103, "%1 (+%2 −%3)" },
            { 11274, "%1 %" },
            { 11276, "%1%2, %3%4" },
            { 11349, "Delete Coordinates Tool" },
            { 11355, "Coordinates" },
            { 11356, "Show" },
            { 11358, "Coordinates tool" },
            { 11362, "Counts" },
            { 11364, "Percentages" },
            { 12815, "Sketch Prediction" },
            { 12816, "Point Prediction" },
            { 12817, "Prediction" },
            { 12818, "Click the points of your prediction, then click \"%1\"." },
            { 12835, "Create Stacked Coordinates" },
            { 12837, "Delete Stacked Coordinates" },
        };
        for (const auto& text : texts)
            table += QByteArray("STR_TEST\t") + QByteArray::number(text.first) + '\t' + text.second + '\n';
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(buffer);
    }
    QPointF DataSceneOf(double x, double y) const
    {
        return mPlotArea->GetDataArea()->mapToScene(
            QPointF(mPlotArea->GetIndependentAxis()->ValueToPixel(x), mAxis->ValueToPixel(y)));
    }
    int UndoIndex() const { return ZUndoStack::Instance()->ActiveIndex(); }
    // The text of the step that undo would take back.
    QString UndoText() const { return mUndoAction->text(); }

    QObject mActions;
    QAction* mUndoAction = nullptr;
    ZGraphVisualLayerer mLayerer;
    SceneMouse mMouse { mScene };
    ZTwoDimensionDataRender* mRunA = nullptr;
    ZTwoDimensionDataRender* mRunB = nullptr;
    std::unique_ptr<DisplayToolOwner> mToolOwner;
};
