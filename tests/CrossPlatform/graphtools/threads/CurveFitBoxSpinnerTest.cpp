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

} // namespace
