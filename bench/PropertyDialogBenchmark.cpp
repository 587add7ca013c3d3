// A split button property panel opened on the objects a line graph shows for its plot area (one run's
// appearance and the plot area), laid out and painted once, against the same readable properties put
// straight into value managers and a button browser with the same editors, without metadata, categories
// or controller. Counter: the rows shown.
#include "bench/BenchGuiApplication.h"
#include "tests/support/bundles/ScriptedBundle2D.h"
#include "tests/support/data/TemporaryStaging.h"

#include "CrossPlatform/displays/RegisterDisplays.h"
#include "CrossPlatform/graph/VNLineGraph.h"
#include "CrossPlatform/graph/VNPlotArea.h"
#include "CrossPlatform/properties/PropertyUtils.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZBoolPropertyManager.h"
#include "CrossPlatform/properties/managers/ZColorPropertyManager.h"
#include "CrossPlatform/properties/managers/ZDoublePropertyManager.h"
#include "CrossPlatform/properties/managers/ZIntPropertyManager.h"
#include "CrossPlatform/properties/managers/ZListTypePropertyManager.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QGraphicsScene>
#include <QMetaProperty>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

void QuietDialogMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// A line graph on a page with one run drawn in its plot area.
struct PropertyDialogBench
{
    PropertyDialogBench()
    {
        TemporaryStaging();
        RegisterDisplays();
        ZDataRepository::CreateInstance();
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        mScene.addItem(mItem);
        mItem->resize(800, 600);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        VNPlotArea* plotArea = mGraph->GetPlotAreas().first();
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
            renderSet->GetRendererAggregator(), false, true);
        QList<QPair<QObject*, bool>> pairs;
        mGraph->PlotAreaPropertyObjects(plotArea, pairs);
        for (const auto& pair : qAsConst(pairs))
            mObjects.append({ pair.first, pair.second });
    }
    ~PropertyDialogBench()
    {
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    QList<ObjectEntry> mObjects;
};

void PropertySplitBrowserOpen(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    int rows = 0;
    for (auto _ : state) {
        ZButtonPropertySplitBrowser browser;
        browser.resize(360, 430);
        browser.SetObjects(bench.mObjects);
        benchmark::DoNotOptimize(browser.grab());
        rows = browser.findChildren<QWidget*>(QStringLiteral("propertyLabel")).size();
    }
    qInstallMessageHandler(previous);
    state.counters["rows"] = rows;
}
BENCHMARK(PropertySplitBrowserOpen)->Unit(benchmark::kMillisecond);

// The managers and editors of the panel, fed the properties as they read, in one flat list.
void PropertySplitBrowserOpen_Baseline(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    int rows = 0;
    for (auto _ : state) {
        QWidget panel;
        panel.resize(360, 430);
        auto* browser = new QtButtonPropertyBrowser(&panel);
        ZBoolPropertyManager bools;
        ZIntPropertyManager ints;
        ZDoublePropertyManager doubles;
        ZColorPropertyManager colours;
        ZListTypePropertyManager lists;
        ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolEdit, bool> boolEditors;
        ZEditorFactoryTemplate<ZIntPropertyManager, ZSpinBox, int> intEditors;
        ZEditorFactoryTemplate<ZDoublePropertyManager, ZDoubleSpinBox, double> doubleEditors;
        ZEditorFactoryTemplate<ZColorPropertyManager, ZColorEditWidget, QColor> colourEditors;
        ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeComboBox, ZListType> listEditors;
        browser->setFactoryForManager(&bools, &boolEditors);
        browser->setFactoryForManager(&ints, &intEditors);
        browser->setFactoryForManager(&doubles, &doubleEditors);
        browser->setFactoryForManager(&colours, &colourEditors);
        browser->setFactoryForManager(&lists, &listEditors);
        for (const ObjectEntry& entry : qAsConst(bench.mObjects)) {
            const QMetaObject* meta = entry.object->metaObject();
            for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
                const QMetaProperty property = meta->property(index);
                ZPropertyManagerBase* manager = nullptr;
                const int type = property.userType();
                if (type == QMetaType::Bool)
                    manager = &bools;
                else if (type == QMetaType::Int)
                    manager = &ints;
                else if (type == QMetaType::Double)
                    manager = &doubles;
                else if (type == QMetaType::QColor)
                    manager = &colours;
                else if (type == qMetaTypeId<ZListType>())
                    manager = &lists;
                if (!manager)
                    continue;
                QtProperty* item = manager->addProperty(QString::fromLatin1(property.name()));
                manager->UpdateValue(item, property.read(entry.object));
                browser->addProperty(item);
            }
        }
        benchmark::DoNotOptimize(panel.grab());
        rows = browser->findChildren<QWidget*>(QStringLiteral("propertyLabel")).size();
        delete browser;
    }
    qInstallMessageHandler(previous);
    state.counters["rows"] = rows;
}
BENCHMARK(PropertySplitBrowserOpen_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
