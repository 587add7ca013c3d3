#pragma once
#include "CrossPlatform/graphtools/VNGraphSingleRunSelectionTool.h"
#include "GraphToolsFixture.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZAttachableAnnotation.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZSmartToolBox.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRendererInputDefinition.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/threads/WinThreadWithMessageQueue.h"
#include "tests/support/Waiting.h"

#include <QKeyEvent>

// The point counts of the selection updates a bundle reports.
class SelectionCountLog : public ZEventHandlerHost
{
public:
    void Listen(ZData::IDataBundle* bundle)
    {
        if (bundle)
            bundle->SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &SelectionCountLog::OnUpdated));
    }
    QVector<int> mCounts;

private:
    void OnUpdated(ZData::IDataBundle&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        mCounts << int(args.mSummary.mCount);
    }
};

// Run C (y = 2x + 1 at x = 0 … 10 step 0.1, the same series as run A) on a selection scope of its own,
// with its dependent data set at hand, and the selection texts.
class SelectionToolTest : public GraphToolsTest
{
protected:
    void SetUp() override
    {
        GraphToolsTest::SetUp();
        // The fits' workers report through the main thread's queue, as in the program.
        mMainQueue.Attach(QThread::currentThread());
        LoadSelectionTexts();
        mScopeId = QUuid::createUuid();
        ZSelectionManager::Instance().CreateScope(mScopeId);
        std::vector<double> xs;
        std::vector<double> ys;
        for (int step = 0; step <= 100; ++step) {
            xs.push_back(step * 0.1);
            ys.push_back(2 * xs.back() + 1);
        }
        TestDataMeasurement* xMeasurement = Register();
        mXSet = xMeasurement->Add(1);
        TestDataMeasurement* yMeasurement = Register();
        mYSet = yMeasurement->Add(1);
        for (size_t index = 0; index < xs.size(); ++index) {
            const ZDataValue time = ZDataValue::MakeSet(index * 0.1);
            mXSet->AppendValue(time, ZDataValue::MakeSet(xs[index]), ZDataSet::EditPolicy::Forced);
            mYSet->AppendValue(time, ZDataValue::MakeSet(ys[index]), ZDataSet::EditPolicy::Forced);
        }
        ZData::IDataBundle2D* bundle = MakeBundle();
        ZRenderSet* renderSet = mPlotArea->GetRenderSets().first();
        mRunC = new ZTwoDimensionDataRender(mPlotArea->GetDataArea(), bundle, renderSet, nullptr,
            mPlotArea->GetIndependentAxis(), mAxis, mPlotArea, renderSet->GetRendererAggregator(), false,
            true);
    }

    // A bundle over run C's two data sets in the scope.
    ZData::IDataBundle2D* MakeBundle()
    {
        auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(mRepository->CreateBundle2D(nullptr));
        bundle->SetAlignmentMode(1);
        bundle->SetInput(0, mXSet->GetToken());
        bundle->SetInput(1, mYSet->GetToken());
        bundle->SetSelectionSetId(mScopeId);
        return bundle;
    }

    static void LoadSelectionTexts()
    {
        QByteArray table;
        const QList<QPair<int, const char*>> texts = {
            { 10131, "Resize" },
            { 10822, "Statistics" },
            { 11112, "Delete %1" },
            { 11143, "Curve Fit" },
            { 11504, "Add Selection" },
            { 11505, "Remove Selection" },
            { 11506, "Selection" },
            { 11507, "Resize Selection" },
            { 11508, "Enable Selection" },
            { 11509, "Disable Selection" },
            { 11510, "Exclude Selected Data" },
            { 11511, "Include Selected Data" },
            { 11512, "Exclude Non-Selected Data" },
            { 11513, "Include All Data" },
            { 11514, "Delete All Excluded Data" },
            { 11515, "Delete Selected Data" },
            { 11516, "Delete Non-Selected Data" },
            { 11520, "Data Exclusion" },
            { 11521, "Data Deletion" },
            { 11525, "Enable Selection" },
            { 11528, "Exclude Selected Data" },
            { 11531, "Delete Selected Data" },
            { 11534, "Include Selected Data" },
            { 11537, "Include All Data" },
            { 11540, "Delete All Excluded Data" },
            { 12834, "Delete Selection" },
            { 13467, "Tool" },
            { 13471, "Disable Selection" },
        };
        for (const auto& text : texts)
            table += QByteArray("STR_TEST\t") + QByteArray::number(text.first) + '\t' + text.second + '\n';
        QBuffer buffer(&table);
        buffer.open(QIODevice::ReadOnly);
        ZResourceManager::LoadStrings(buffer);
    }

    // A tool bound to run C, listed with the tool owner.
    VNGraphSingleRunSelectionTool* MakeTool()
    {
        auto* tool
            = new VNGraphSingleRunSelectionTool(mPlotArea->GetDataArea(), mScopeId, mPlotArea, &mLayerer, 1);
        tool->SetInputDefinitions({ { ZTwoDimensionDataRendererInputDefinition(mRunC) } });
        mToolOwner->AddTool(tool);
        mToolOwner->SubscribeTool(tool);
        mCountLog.Listen(tool->GetSelectionDefinition().GetBundle());
        return tool;
    }
    // The rectangle in the data area's pixels over x from..to and y low..high.
    QRectF RectOver(double xFrom, double xTo, double yLow, double yHigh) const
    {
        ZLinearAxis* x = mPlotArea->GetIndependentAxis();
        return QRectF(QPointF(x->ValueToPixel(xFrom), mAxis->ValueToPixel(yHigh)),
            QPointF(x->ValueToPixel(xTo), mAxis->ValueToPixel(yLow)));
    }
    // Selects the box's rows and waits until the selection worker reported that many points.
    bool Select(VNGraphSelectionTool* tool, double xFrom, double xTo, int points = 21, double yLow = 0.5,
        double yHigh = 24.0)
    {
        mCountLog.mCounts.clear();
        tool->SetSelectionRect(RectOver(xFrom, xTo, yLow, yHigh));
        tool->UpdateSelectionFromBox();
        return WaitHandingOutEvents([this, points] { return mCountLog.mCounts.contains(points); }, 5000);
    }
    static bool Key(VNGraphSelectionTool* tool, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        return tool->HandleBoxKey(&event);
    }
    int ExcludedCount() const
    {
        int excluded = 0;
        const uint32_t count = mYSet->GetCount();
        for (uint32_t index = 0; index < count; ++index)
            excluded += mYSet->HasExclusionsIn(index, index) ? 1 : 0;
        return excluded;
    }
    int StoredCount() const { return int(mYSet->GetCount()); }
    void Undo() { ZUndoStack::Instance()->Undo(); }
    void Redo() { ZUndoStack::Instance()->Redo(); }

    WinThreadWithMessageQueue mMainQueue;
    QUuid mScopeId;
    SelectionCountLog mCountLog;
    ZDataSet* mXSet = nullptr;
    ZDataSet* mYSet = nullptr;
    ZTwoDimensionDataRender* mRunC = nullptr;
};

inline void PrintTo(const QRectF& rect, std::ostream* out)
{
    *out << "(" << rect.x() << ", " << rect.y() << " " << rect.width() << " x " << rect.height() << ")";
}
