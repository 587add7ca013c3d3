#include "CrossPlatform/graphtools/CurveFitParameterRow.h"
#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "tests/support/graphtools/ScriptedCurveFit.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace {

// The box's spinner while its fit runs, as the fit goes or the box goes: the spinner reads the fit on
// its own thread, so both ways out must be ordered with it.
TEST(CurveFitBoxSpinnerTest, TheFitOrTheBoxGoingWhileTheSpinnerRunsIsClean)
{
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    for (const bool fitGoesFirst : { true, false }) {
        auto fit = std::make_unique<ScriptedCurveFit>(1);
        fit->ScriptLine();
        fit->mRunning = true;
        auto box = std::make_unique<VNCurveFitAnnotationToolWidget>(fit.get(), parent);
        ProgressSpinThread* spinner = box->GetSpinThread();
        ASSERT_NE(spinner, nullptr);
        const QString first = box->GetProgressLabel()->GetText();
        ASSERT_TRUE(QTest::qWaitFor([&] { return box->GetProgressLabel()->GetText() != first; }, 2000));
        if (fitGoesFirst) {
            // The fit still reports running as it goes; the spinner must not ask it again.
            fit.reset();
            ASSERT_TRUE(spinner->wait(2000));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return box->GetProgressLabel()->GetText() == QStringLiteral(" "); }, 2000));
            box.reset();
        } else {
            box.reset();
            fit.reset();
        }
        QCoreApplication::processEvents();
    }
}

// A fit whose owner thread has no message queue reports its result from its worker: the box takes the
// new values on the main thread, from its event loop.
TEST(CurveFitBoxSpinnerTest, AResultReportedFromAnotherThreadIsShownFromTheMainThread)
{
    QGraphicsScene scene;
    auto* parent = new QGraphicsWidget;
    scene.addItem(parent);
    ScriptedCurveFit fit(1);
    fit.ScriptLine();
    fit.mStatus = 0;
    VNCurveFitAnnotationToolWidget box(&fit, parent);
    fit.Notify();
    ASSERT_EQ(box.GetParameterWidget()->GetParameterRowCount(), 2);
    ZTextElement* slope = box.GetParameterWidget()->GetParameterRows()[0]->mValue;
    const QString before = slope->GetText();
    fit.mParameters[0].mValue = 3.0;
    std::thread worker([&fit] { fit.Notify(); });
    worker.join();
    EXPECT_EQ(slope->GetText(), before);
    QCoreApplication::processEvents();
    // In the fit's format, with four figures at the least.
    const QString shown = box.GetParameterWidget()->GetParameterRows()[0]->mValue->GetText();
    EXPECT_EQ(shown, fit.GetNumberFormatter(0).WithSignificantAtLeast(3.0, 4).FormatValue(3.0));
    EXPECT_NE(shown, before);
    QCoreApplication::processEvents();
}

} // namespace
