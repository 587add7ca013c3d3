// A split button property panel opened on the objects a line graph shows for its plot area (one run's
// appearance and the plot area), laid out and painted once, against the same readable properties put
// straight into value managers and a button browser with the same editors, without metadata, categories
// or controller; and a refresh of every row with its metadata, against the values read again into the
// same managers. Counter: the rows shown.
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
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "CrossPlatform/properties/ui/browsers/QtButtonPropertyBrowser.h"
#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/editors/ZBoolEdit.h"
#include "CrossPlatform/properties/ui/editors/ZColorEditWidget.h"
#include "CrossPlatform/properties/ui/editors/ZDoubleSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZListTypeComboBox.h"
#include "CrossPlatform/properties/ui/editors/ZSpinBox.h"
#include "CrossPlatform/properties/ui/editors/ZStringEdit.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryTemplate.h"
#include "CrossPlatform/propertyadapters/PropertyDataRendererAdapter.h"
#include "CrossPlatform/workbook/StandardWorkbookItem.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/constants/DisplayConstants.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QMetaProperty>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {

// Swallows all log output. The handler is process-wide, so each benchmark below puts the previous
// one back before it returns. It goes in after the fixture is built, so messages from the setup
// still reach the previous handler.
void QuietDialogMessages(QtMsgType, const QMessageLogContext&, const QString&)
{
}

// A line graph on a page with one run drawn in its plot area.
struct PropertyDialogBench
{
    // Members are initialised before this body runs, so the application and the scene already
    // exist here. The displays are registered and the repository and undo stack made before the
    // workbook item creates its content.
    PropertyDialogBench()
    {
        TemporaryStaging();
        RegisterDisplays();
        ZDataRepository::CreateInstance();
        // Any undo stack left from before is dropped first, so the fixture starts with one of its
        // own.
        ZUndoStack::DestroyInstance();
        ZUndoStack::Initialize(true);
        mItem = new StandardWorkbookItem;
        // The scene takes ownership of the item, yet the destructor deletes it by hand. That is no
        // double delete, because a deleted graphics item removes itself from its scene.
        mScene.addItem(mItem);
        mItem->resize(800, 600);
        mItem->CreateContent(DisplayClassNames::LineGraphClass);
        // Depends on the class name given to CreateContent: the cast yields null for content of
        // another type, and the next line uses the graph at once.
        mGraph = qobject_cast<VNLineGraph*>(mItem->GetContentWidget());
        VNPlotArea* plotArea = mGraph->GetPlotAreas().first();
        ZRenderSet* renderSet = plotArea->GetRenderSet(0);
        auto* bundle = new ScriptedBundle2D;
        ZDataRepository::Instance()->AddBundle(bundle);
        // The renderer has to exist before the property objects are collected below, so that the
        // run is there to be listed along with the plot area. The pointer is not kept here.
        new ZTwoDimensionDataRender(plotArea->GetDataArea(), bundle, renderSet, nullptr,
            plotArea->GetIndependentAxis(), renderSet->GetDependentAxis(), plotArea,
            renderSet->GetRendererAggregator(), false, true);
        QList<QPair<QObject*, bool>> pairs;
        mGraph->PlotAreaPropertyObjects(plotArea, pairs);
        for (const auto& pair : qAsConst(pairs))
            mObjects.append({ pair.first, pair.second });
    }
    // This body runs before the members are destroyed, so the item and its graph go while the
    // scene, the undo stack and the repository are all still alive.
    ~PropertyDialogBench()
    {
        delete mItem;
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
    }

    // Declared first so that it is initialised first: the scene and everything made in the
    // constructor need a running QApplication.
    QApplication& mApplication = BenchGuiApplication();
    QGraphicsScene mScene;
    StandardWorkbookItem* mItem = nullptr;
    VNLineGraph* mGraph = nullptr;
    // Borrowed pointers in the order the graph lists them. The refresh benchmark relies on the
    // first being the run's adapter.
    QList<ObjectEntry> mObjects;
};

// Each round times the whole life of a browser: construction, filling, painting, the label count
// and destruction.
void PropertySplitBrowserOpen(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    int rows = 0;
    for (auto _ : state) {
        ZButtonPropertySplitBrowser browser;
        browser.resize(360, 430);
        browser.SetObjects(bench.mObjects);
        // Grabbing renders the widget into a pixmap although it is never shown, which brings
        // layout and painting into the measured time.
        benchmark::DoNotOptimize(browser.grab());
        // Rows are counted by the object name of their label widgets, at any depth. Each round
        // overwrites the number, so the counter reports the last one.
        rows = browser.findChildren<QWidget*>(QStringLiteral("propertyLabel")).size();
    }
    qInstallMessageHandler(previous);
    state.counters["rows"] = rows;
}
BENCHMARK(PropertySplitBrowserOpen)->Unit(benchmark::kMillisecond);

// The managers and editors of the panel, fed the properties as they read, in one flat list.
struct PlainPropertyPanel
{
    // The browser is created in the initialiser list, where its parent panel already exists. The
    // managers and factories are declared later but are still constructed before this body, so
    // they can be paired here.
    PlainPropertyPanel()
        : mBrowser(new QtButtonPropertyBrowser(&mPanel))
    {
        // The same size as the split browser, so both benchmarks paint an equal area.
        mPanel.resize(360, 430);
        mBrowser->setFactoryForManager(&mBools, &mBoolEditors);
        mBrowser->setFactoryForManager(&mInts, &mIntEditors);
        mBrowser->setFactoryForManager(&mDoubles, &mDoubleEditors);
        mBrowser->setFactoryForManager(&mColours, &mColourEditors);
        mBrowser->setFactoryForManager(&mLists, &mListEditors);
        mBrowser->setFactoryForManager(&mTexts, &mTextEditors);
    }
    // The browser must go before the managers and factories it refers to. Left to its parent it
    // would outlive them, since the panel is declared first and so destroyed last. Deleting it
    // also takes it out of the panel's children.
    ~PlainPropertyPanel() { delete mBrowser; }

    // Starts at propertyOffset, so properties inherited from base classes are left out. Called
    // once per panel; a second call would append further rows.
    void Fill(const QList<ObjectEntry>& objects)
    {
        for (const ObjectEntry& entry : objects) {
            const QMetaObject* meta = entry.object->metaObject();
            for (int index = meta->propertyOffset(); index < meta->propertyCount(); ++index) {
                const QMetaProperty property = meta->property(index);
                ZPropertyManagerBase* manager = ManagerOf(property.userType());
                // A type without a manager gets no row, so this panel can show fewer rows than the
                // object has properties.
                if (!manager)
                    continue;
                QtProperty* item = manager->addProperty(QString::fromLatin1(property.name()));
                manager->UpdateValue(item, property.read(entry.object));
                mBrowser->addProperty(item);
                // Keeps all that Reread needs, so a refresh repeats neither the walk over the meta
                // object nor the choice of manager.
                mItems.append({ item, manager, entry.object, property });
            }
        }
    }
    // Every value read again, as a refresh of all rows does.
    void Reread()
    {
        for (const Item& item : qAsConst(mItems))
            item.mManager->UpdateValue(item.mProperty, item.mMeta.read(item.mObject));
    }
    // Matches the exact type id: a QColor property gets mColours, while a QFont property matches
    // nothing and gives null. The id of ZListType is assigned at run time, so it could not be a
    // case label in a switch.
    ZPropertyManagerBase* ManagerOf(int type)
    {
        if (type == QMetaType::Bool)
            return &mBools;
        if (type == QMetaType::Int)
            return &mInts;
        if (type == QMetaType::Double)
            return &mDoubles;
        if (type == QMetaType::QColor)
            return &mColours;
        if (type == QMetaType::QString)
            return &mTexts;
        if (type == qMetaTypeId<ZListType>())
            return &mLists;
        return nullptr;
    }

    // Owns nothing; the object read through mMeta must outlive the panel.
    struct Item
    {
        QtProperty* mProperty;
        ZPropertyManagerBase* mManager;
        QObject* mObject;
        QMetaProperty mMeta;
    };
    QWidget mPanel;
    QtButtonPropertyBrowser* mBrowser;
    ZBoolPropertyManager mBools;
    ZIntPropertyManager mInts;
    ZDoublePropertyManager mDoubles;
    ZColorPropertyManager mColours;
    ZListTypePropertyManager mLists;
    ZStringPropertyManager mTexts;
    ZEditorFactoryTemplate<ZBoolPropertyManager, ZBoolEdit, bool> mBoolEditors;
    ZEditorFactoryTemplate<ZIntPropertyManager, ZSpinBox, int> mIntEditors;
    ZEditorFactoryTemplate<ZDoublePropertyManager, ZDoubleSpinBox, double> mDoubleEditors;
    ZEditorFactoryTemplate<ZColorPropertyManager, ZColorEditWidget, QColor> mColourEditors;
    ZEditorFactoryTemplate<ZListTypePropertyManager, ZListTypeComboBox, ZListType> mListEditors;
    ZEditorFactoryTemplate<ZStringPropertyManager, ZStringEdit, QString> mTextEditors;
    QList<Item> mItems;
};

void PropertySplitBrowserOpen_Baseline(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    int rows = 0;
    for (auto _ : state) {
        // Built anew each round, so making and destroying the managers and factories is timed too.
        PlainPropertyPanel panel;
        panel.Fill(bench.mObjects);
        benchmark::DoNotOptimize(panel.mPanel.grab());
        rows = panel.mBrowser->findChildren<QWidget*>(QStringLiteral("propertyLabel")).size();
    }
    qInstallMessageHandler(previous);
    state.counters["rows"] = rows;
}
BENCHMARK(PropertySplitBrowserOpen_Baseline)->Unit(benchmark::kMillisecond);

// The run's adapter asks for fresh metadata and values of every row, as after an error-bar type change.
void PropertySplitBrowserRefresh(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    // Declared after the fixture and so destroyed before it, while the objects it shows still
    // exist.
    ZButtonPropertySplitBrowser browser;
    browser.resize(360, 430);
    browser.SetObjects(bench.mObjects);
    // Pays for the first layout and painting before the loop, so the first round measures a
    // refresh and not an opening.
    browser.grab();
    auto* adapter = qobject_cast<PropertyDataRendererAdapter*>(bench.mObjects.first().object);
    for (auto _ : state) {
        emit adapter->UpdateProperties(true);
        // Delivers what the request posted before the grab, so that queued refresh work is part of
        // the round that asked for it.
        QCoreApplication::sendPostedEvents();
        benchmark::DoNotOptimize(browser.grab());
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertySplitBrowserRefresh)->Unit(benchmark::kMillisecond);

void PropertySplitBrowserRefresh_Baseline(benchmark::State& state)
{
    PropertyDialogBench bench;
    const QtMessageHandler previous = qInstallMessageHandler(&QuietDialogMessages);
    PlainPropertyPanel panel;
    panel.Fill(bench.mObjects);
    panel.mPanel.grab();
    for (auto _ : state) {
        // Calls the managers directly, with no request or event in between. Nothing in the loop
        // writes to the objects.
        panel.Reread();
        benchmark::DoNotOptimize(panel.mPanel.grab());
    }
    qInstallMessageHandler(previous);
}
BENCHMARK(PropertySplitBrowserRefresh_Baseline)->Unit(benchmark::kMillisecond);

} // namespace
