/*
 * Builds a complete plot around one renderer, so that tests can switch statistics overlays on and
 * off and look at the result. SetUp wires a table bundle, a recording owner and a recording
 * display to the renderer; a test then changes the bundle or the property flags and calls Show,
 * Arrive or AppendRows to make the renderer react. Overlay and Existing read back what was
 * created, while the two owners keep the notices raised on the way. The renderer holds pointers to
 * the other parts, so it is built last and torn down first.
 */
#pragma once

#include "tests/support/bundles/TableTestBundle2D.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/plot/PlotAreaFixtures.h"
#include "tests/support/renderers/QuietRendererOwner.h"

#include "CrossPlatform/properties/ZCheckListWithStateType.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatistics.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/SourceTypeCodes.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZDataArea.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ITwoDimensionDataRendererOwner.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZSingleValueRenderer.h"
#include "_OrvikGUILib/CrossPlatform/renderers/ZTwoDimensionDataRender.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// Statistics overlays over a 600 x 400 plot area whose axes run from 0 to 10: a table bundle with a
// settable independent source type and statistics, and a renderer owner that records what the
// renderer tells it. Not in an anonymous namespace: test files in different unity batches share it.

class StatisticsTestBundle : public TableTestBundle2D
{
public:
    int GetInputDataSourceType(int input) override
    {
        // Only input 0, the independent one, has a settable type; any other input reports a sensor
        // measurement.
        return input == 0 ? mIndependentType : SourceTypeCodes::SensorMeasurement;
    }
    ZNumberFormatter GetInputNumberFormatter(int input) override
    {
        return input == 0 ? mIndependentFormat : mDependentFormat;
    }

    int GetInputUnit(int input) override { return input == 0 ? mIndependentUnit : mDependentUnit; }

    // Entries left out stay unset, as the bundle's fresh list has them.
    void SetStatistics(int input, std::vector<std::optional<double>> values)
    {
        ZStatisticsRecord& record = mStatistics[input];
        // The figures of a finished pass.
        record.mComplete = true;
        record.mInputIndex = input;
        // Starting from a fresh list drops the figures of an earlier call, so an entry left out
        // now does not keep its old value. The list also sets the limit: values must not have more
        // entries than it does.
        record.mStatistics = ZDataStatistics::InitStatisticsList();
        for (int i = 0; i < int(values.size()); ++i) {
            if (values[i])
                record.mStatistics[i] = ZPhysicalQuantity(*values[i], 0);
        }
    }

    int mIndependentType = SourceTypeCodes::SensorMeasurement;
    int mIndependentUnit = -1;
    int mDependentUnit = -1;
    ZNumberFormatter mIndependentFormat;
    ZNumberFormatter mDependentFormat;
};

class StatisticsRendererOwner : public QuietRendererOwner
{
public:
    void OnStatisticsSelectionChanged(
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count, bool tabular) override
    {
        // Kept in parameter order, so index 3 of an entry is the standard deviation flag. The
        // entry is stored before the hook runs, so a hook can already find its own notice in
        // mSelections.
        mSelections.push_back({ minimum, maximum, mean, standardDeviation, count, tabular });
        if (mOnSelection)
            mOnSelection(minimum, maximum, mean, standardDeviation, count, tabular);
    }
    // Counts the notices whatever their flags are.
    void OnRendererStatisticsItemsChanged(ZTwoDimensionDataRender*, bool, bool) override { ++mItemNotices; }

    std::vector<std::vector<bool>> mSelections;
    std::function<void(bool, bool, bool, bool, bool, bool)> mOnSelection;
    int mItemNotices = 0;
};

// A display that keeps the statistics list and hands each new one to the test.
class StatisticsPlotAreaOwner : public RecordingPlotAreaOwner
{
public:
    // Hands back the list last given to SetStatistics, so a change the renderer makes to a copy
    // and sets again is seen by its next copy.
    void StatisticsListCopy(ZCheckListWithStateType& list) const override { list = mList; }
    void SetStatistics(const ZCheckListWithStateType& list) override
    {
        // List and count are updated before the hook, so a hook that reads the display sees the
        // new state.
        mList = list;
        ++mSets;
        if (mOnSet)
            mOnSet(list);
    }

    ZCheckListWithStateType mList;
    int mSets = 0;
    std::function<void(const ZCheckListWithStateType&)> mOnSet;
};

// Public: the tests' tables of cases act on the fixture.
template <typename Renderer> class StatisticsOverlayTestOf : public PlotAreaTest
{
public:
    void SetUp() override
    {
        // Comes first so that texts made while the plot is being built already use the English
        // number format.
        UseEnglishNumberTexts();
        mPlotArea = Make(&mDisplay);
        mYAxis = new FixedThicknessAxis(mPlotArea, 40);
        mPlotArea->InsertAxis(mYAxis, ZPlotArea::LeftAxis, 0);
        // A failed ASSERT leaves SetUp before the renderer exists. GoogleTest then skips the test
        // body but still runs TearDown, where resetting an empty pointer does nothing.
        ASSERT_TRUE(mYAxis->SetRange(0, 10));
        mXAxis = mPlotArea->GetIndependentAxis();
        ASSERT_NE(mXAxis, nullptr);
        ASSERT_TRUE(mXAxis->SetRange(0, 10));
        // y = x on 0 .. 2
        for (double x : { 0.0, 0.5, 1.0, 1.5, 2.0 })
            mBundle.Append(x, x);
        // These match the rows above: minimum 0, maximum 2, mean 6 / 5... 5 / 5 = 1, sample
        // standard deviation sqrt(2.5 / 4) = 0.79 and count 5. As y = x, both inputs get the same
        // figures. They are fixed numbers, so rows appended later do not change them until a test
        // sets new ones.
        mBundle.SetStatistics(0, { 0.0, 2.0, 1.0, 0.79, 5.0 });
        mBundle.SetStatistics(1, { 0.0, 2.0, 1.0, 0.79, 5.0 });
        mRenderer = std::make_unique<Renderer>(mPlotArea->GetDataArea(), &mBundle, &mOwner, nullptr, mXAxis,
            mYAxis, mPlotArea, nullptr, false, true);
        mRenderer->SetAutoScroll(false);
    }
    void TearDown() override
    {
        // The renderer was given pointers to the plot area, its data area and both axes, so it
        // must go while they still exist.
        mRenderer.reset();
        // Before the display it reports to goes.
        delete mPlotArea;
        PlotAreaTest::TearDown();
    }

    ZDataRenderBasicProperties& Properties() { return mRenderer->GetBasicProperties(); }
    // The switches of the five statistics, then the refresh.
    void Show(bool minimum, bool maximum, bool mean, bool standardDeviation, bool count)
    {
        // The flags are plain fields and writing them does not update the overlays; the call at
        // the end does. The master switch is turned on even when all five arguments are false, so
        // Show(false, ...) tests an empty selection, not a disabled feature.
        ZDataRenderBasicProperties& p = Properties();
        p.mShowSelectedStatistics = true;
        p.mShowMinimumStatistic = minimum;
        p.mShowMaximumStatistic = maximum;
        p.mShowMeanStatistic = mean;
        p.mShowStandardDeviationStatistic = standardDeviation;
        p.mShowCountStatistic = count;
        mRenderer->ShowSelectedStatisticsChanged();
    }
    void ShowAll() { Show(true, true, true, true, true); }
    ZSingleValueRenderer* Overlay(bool independent, int statistic) const
    {
        // Null when the slot has no overlay, which is what Existing tests for.
        return mRenderer->GetStatisticsOverlay(independent, statistic);
    }
    // Which overlays exist, as "i0 d2 ..." (group letter and slot).
    QString Existing() const
    {
        QStringList names;
        // The independent group comes first, so overlays in slots 0 and 1 of both groups read "i0
        // i1 d0 d1"; with no overlays the text is empty.
        for (bool independent : { true, false }) {
            for (int statistic = 0; statistic < ZTwoDimensionDataRender::StatisticSlotCount; ++statistic) {
                if (Overlay(independent, statistic))
                    names << QStringLiteral("%1%2").arg(independent ? 'i' : 'd').arg(statistic);
            }
        }
        return names.join(QLatin1Char(' '));
    }
    void Arrive(int input)
    {
        // Delivers the record as it stands in the bundle, so call SetStatistics first to announce
        // new figures.
        mRenderer->OnStatisticsArrived(mBundle, ZData::ZDataStatsEventArgs(mBundle.mStatistics[input]));
    }
    void AppendRows()
    {
        // The range is taken from the bundle's present size, so append the rows before calling
        // this: with six entries in mX the call passes 0, 5 and 5.
        mRenderer->ApplyDataChange(
            ZData::ZBundleDataChangedEventArgs(0, int(mBundle.mX.size()) - 1, int(mBundle.mX.size()) - 1,
                ZData::ChangeAppended, ZData::ReasonMeasurementDataChanged, 0, false),
            false);
    }

    StatisticsPlotAreaOwner mDisplay;
    StatisticsRendererOwner mOwner;
    StatisticsTestBundle mBundle;
    // Created in SetUp and deleted in TearDown, unlike the members around it that destroy
    // themselves.
    ConcretePlotArea* mPlotArea = nullptr;
    ZLinearAxis* mXAxis = nullptr;
    ZLinearAxis* mYAxis = nullptr;
    std::unique_ptr<Renderer> mRenderer;
};
