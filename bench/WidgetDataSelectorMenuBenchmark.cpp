// A press on a widget data selector's measurement name up to its filled measurement menu, in an
// experiment of 1,000 sensor measurements and 200 runs of the bound one, its placement included; the
// menu is handed to an asker that closes it at once. Against filling a QMenu with the same number of
// plain checkable actions and laying them out, as any menu is laid out before it shows.
#include "bench/BenchGuiApplication.h"
#include "bench/SelectorBenchExperiment.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDataSelector.h"
#include "framework/constants/DisplayConstants.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"

#include <QMenu>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

namespace {

constexpr int MenuSourceCount = 1000;
constexpr int MenuRunCount = 200;

// Closes every menu at once and answers nothing else, without a word.
class ClosingAsker final : public IUserAsker
{
public:
    ZAskAnswer Ask(const ZAskRequest&) override { return ZAskAnswer(); }
    QString ChooseOpenFile(const ZFileRequest&) override { return QString(); }
    QString ChooseSaveFile(const ZFileRequest&) override { return QString(); }
    QString ChooseFolder(const ZFileRequest&) override { return QString(); }
    int RunDialog(QDialog*) override { return 0; }
    QAction* ExecMenu(QMenu*, const QPoint&, QAction*) override
    {
        ++mMenus;
        return nullptr;
    }
    Qt::DropAction ExecDrag(QDrag*, Qt::DropActions, Qt::DropAction) override { return Qt::IgnoreAction; }

    int mMenus = 0;
};

struct WidgetMenuBench
{
    WidgetMenuBench()
    {
        DisplayTexts::DataSelectorTexts[DisplayTexts::SelectorPattern] = QStringLiteral("(%1)");
        mSelector.SetDataBundle(0, mExperiment.NewBundle());
        mName = QPoint(mSelector.GetMeasurementRect().left() + 6, mSelector.height() / 2);
        mPrevious = IUserAsker::Install(&mAsker);
    }
    ~WidgetMenuBench() { IUserAsker::Install(mPrevious); }
    WidgetMenuBench(const WidgetMenuBench&) = delete;
    WidgetMenuBench& operator=(const WidgetMenuBench&) = delete;

    void Press()
    {
        QMouseEvent move(QEvent::MouseMove, mName, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&mSelector, &move);
        QMouseEvent press(QEvent::MouseButtonPress, mName, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&mSelector, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, mName, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&mSelector, &release);
    }

    // The application comes before the widgets.
    QApplication& mApplication = BenchGuiApplication();
    SelectorBenchExperiment mExperiment { MenuSourceCount, MenuRunCount };
    ZDataSelector mSelector;
    QPoint mName;
    ClosingAsker mAsker;
    IUserAsker* mPrevious = nullptr;
};

void WidgetDataSelectorMenu(benchmark::State& state)
{
    WidgetMenuBench bench;
    for (auto _ : state)
        bench.Press();
    state.counters["entries"] = bench.mSelector.GetMenu()->actions().size();
    // The repository's own time measurements are listed too.
    if (bench.mSelector.GetMenu()->actions().size() < MenuSourceCount
        || bench.mAsker.mMenus != int(state.iterations()))
        state.SkipWithError("a press did not show the menu of every measurement");
}

void WidgetDataSelectorMenu_Baseline(benchmark::State& state)
{
    WidgetMenuBench bench;
    bench.Press();
    QStringList texts;
    for (const QAction* action : bench.mSelector.GetMenu()->actions())
        texts << action->text();
    QMenu menu;
    for (auto _ : state) {
        menu.clear();
        for (const QString& text : qAsConst(texts))
            menu.addAction(text)->setCheckable(true);
        benchmark::DoNotOptimize(menu.sizeHint());
    }
    state.counters["entries"] = menu.actions().size();
}

} // namespace

BENCHMARK(WidgetDataSelectorMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(WidgetDataSelectorMenu_Baseline)->Unit(benchmark::kMillisecond);
