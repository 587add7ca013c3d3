/*
 * Answers a plot area's questions from public fields and keeps its reports in two ways. Most
 * become a line of text in mLog, in the order heard, while measurement changes and nearest points
 * are counted, with the last value kept beside the count. Some calls are accepted without a trace,
 * so silence in mLog does not prove that nothing was reported. Nothing here acts on the plot area,
 * even when asked to add or remove one.
 */
#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZFindNearestPointEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/plot/IPlotAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"

#include <QHash>
#include <QStringList>

#include <functional>

// A display as its plot areas see it: it answers with settable values and lists the reports it gets
// ("destroyed 2 axes", "layout", "unit 3", "axis added 2 0", "axis moved 1 0 to 2 0", ...).
class RecordingPlotAreaOwner : public IPlotAreaOwner
{
public:
    void PlotAreaDestroyed(ZPlotArea* plotArea) override
    {
        // The counts are taken during the call because the plot area is going away. One with 2
        // dependent axes and 1 render set gives "destroyed 2 axes 1 render sets".
        QVector<ZLinearAxis*> axes;
        plotArea->GetDependentAxes(axes);
        mLog << QStringLiteral("destroyed %1 axes %2 render sets")
                    .arg(axes.size())
                    .arg(plotArea->GetRenderSets().size());
    }
    void DependentAxisThicknessChanged(ZPlotArea*) override { mLog << QStringLiteral("dependent thickness"); }
    void IndependentAxisThicknessChanged(ZPlotArea*) override
    {
        mLog << QStringLiteral("independent thickness");
    }
    void PlotAreaLayoutChanged(ZPlotArea*) override { mLog << QStringLiteral("layout"); }
    void GetDataAreaInsets(double& left, double& right) override
    {
        left = mLeftInset;
        right = mRightInset;
    }
    void PlotAreaFocusChanged(ZPlotArea*, bool hasFocus) override
    {
        // The flag is written as a number: "focus 1" when gained, "focus 0" when lost.
        mLog << QStringLiteral("focus %1").arg(hasFocus);
    }
    void RenderSetInputLoaded(ZPlotArea*, const ZDataToken&) override { }
    void DataRangesCollected(bool) override { }
    // Menu index and fit type are the same number here, so converting one way and back changes
    // nothing.
    int CurveFitMenuIndexToType(int menuIndex) override { return menuIndex; }
    int CurveFitTypeToMenuIndex(int curveFitType) override { return curveFitType; }
    int ConvertOldCurveFitMenuIndex(int menuIndex) override { return menuIndex; }
    void InitCurveFitMenu(ZCheckListWithStateType&) override { }
    // The vector is left as the caller passed it, so no types are added.
    void GetSelectedCurveFitTypes(const ZCheckListWithStateType&, QVector<int>&) override { }
    int GetMouseMode() const override { return mMouseMode; }
    bool IsHoverHighlightEnabled() const override { return mHoverHighlight; }
    bool AcceptsIndependentAxisDrop() const override { return mAcceptsIndependentDrop; }
    double RenderSetTokenRequest(ZPlotArea*, ZRenderSet*, const ZDataToken&) override
    {
        mLog << QStringLiteral("render set token request");
        // The same mRequestAnswer also serves RendererRequest, so a test can't give the two
        // different answers at once. RenderSetQuery ignores it and answers 0.0.
        return mRequestAnswer;
    }
    void RenderSetOwnerRequest(ZPlotArea*, ZRenderSet*, int request) override
    {
        mLog << QStringLiteral("render set request %1").arg(request);
    }
    double RendererRequest(ZPlotArea*, ZTwoDimensionDataRender*, int request) override
    {
        mLog << QStringLiteral("renderer request %1").arg(request);
        return mRequestAnswer;
    }
    double RenderSetQuery(const ZDataToken&) override { return 0.0; }
    void IndependentMeasurementChanged(ZPlotArea*, const ZDataToken& token) override
    {
        // Counted rather than logged, so a test on the order of mLog entries does not see
        // measurement changes.
        ++mMeasurementReports;
        mLastMeasurement = token;
    }
    void AxisAdded(ZPlotArea*, const ZAxisUsage& where) override
    {
        // Role first, then index: an axis with role 2 at index 0 gives "axis added 2 0".
        mLog << QStringLiteral("axis added %1 %2").arg(where.mAxisRole).arg(where.mIndex);
    }
    void AxisRemoved(ZPlotArea*, const ZAxisUsage& where) override
    {
        mLog << QStringLiteral("axis removed %1 %2").arg(where.mAxisRole).arg(where.mIndex);
    }
    void AxisMoved(ZPlotArea*, const ZAxisUsage& from, const ZAxisUsage& to) override
    {
        // Old place first, then the new one: from role 1, index 0 to role 2, index 0 reads "axis
        // moved 1 0 to 2 0".
        mLog << QStringLiteral("axis moved %1 %2 to %3 %4")
                    .arg(from.mAxisRole)
                    .arg(from.mIndex)
                    .arg(to.mAxisRole)
                    .arg(to.mIndex);
    }
    QList<ZGraphSelectionTool*> SelectionToolsFor(ZLinearAxis* axis) const override
    {
        // An axis without an entry gets an empty list, and the lookup adds none to the hash.
        return mSelectionTools.value(axis);
    }
    bool IsSimplifiedMode() const override { return mSimplified; }
    void IndependentUnitChanged(ZPlotArea*, int unit) override
    {
        mLog << QStringLiteral("unit %1").arg(unit);
    }
    void ApplyIndependentAdapter(const ZAdapterToken&) override { }
    void SetStatistics(const ZCheckListWithStateType&) override { }
    // Both arguments are ignored; mIncludeZero decides for every case.
    bool AutoScaleIncludesZero(bool, bool) override { return mIncludeZero; }
    bool UsesFixedIndependentRange() const override { return mFixedIndependentRange; }
    void AddPlotArea() override { mLog << QStringLiteral("add plot area"); }
    void RemovePlotArea(ZPlotArea*) override { mLog << QStringLiteral("remove plot area"); }
    double GetTimeAxisOffset() const override { return mTimeAxisOffset; }
    bool UsesSharedTimeBase() const override { return mSharedTimeBase; }
    void RefreshOtherGrids(ZPlotArea*) override { mLog << QStringLiteral("grids"); }
    // The id is not written to, so the caller keeps whatever value it passed in.
    void GetSelectionSetId(QUuid&) override { }
    void RenderSetRemoved(ZPlotArea*) override { mLog << QStringLiteral("render set removed"); }
    void RenderSetAdded(ZPlotArea*) override { mLog << QStringLiteral("render set added"); }
    void NearestPointFound(ZPlotArea*, const ZData::ZFindNearestPointEventArgs& point, int) override
    {
        // The count and the row are updated before the callback, so mOnNearest sees the report it
        // was called for. PlotAreaWithRunTest polls this count while it handles events. The
        // distance is dropped.
        ++mNearestReports;
        mLastRow = point.mRow;
        if (mOnNearest)
            mOnNearest();
    }

    int mMouseMode = 0;
    bool mHoverHighlight = false;
    bool mAcceptsIndependentDrop = true;
    bool mFixedIndependentRange = false;
    double mLeftInset = 0.0;
    double mRightInset = 0.0;
    int mNearestReports = 0;
    bool mIncludeZero = false;
    // Stays -1 until the first nearest-point report.
    int mLastRow = -1;
    std::function<void()> mOnNearest;
    int mMeasurementReports = 0;
    ZDataToken mLastMeasurement;
    // Holds plain pointers and owns neither axes nor tools; the test must keep the tools alive
    // while a plot area may ask for them.
    QHash<ZLinearAxis*, QList<ZGraphSelectionTool*>> mSelectionTools;
    bool mSimplified = false;
    double mRequestAnswer = 0.0;
    double mTimeAxisOffset = 0.0;
    bool mSharedTimeBase = false;
    QStringList mLog;
};
