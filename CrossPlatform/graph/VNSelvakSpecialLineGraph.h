#pragma once
#include "CrossPlatform/graph/VNLineGraph.h"

class ICurveFitControls;
class ICurveFitListener;

// The line graph that the internal display entry names, which the calibration displays show: it lists
// and its first render sets show trial data sets (calibration runs) only, it offers one curve fit
// (entry 5 of the full list, checked) chosen for the whole graph, never offers another vertical axis,
// plot area or prediction tool, and its owner sets up its axes through the operations below. The
// owner may follow the fits: its curve-fit user joins each fit box that reports in and hears the
// fitted parameters. Main thread only.
class VNSelvakSpecialLineGraph : public VNLineGraph
{
    Q_OBJECT

public:
    // The fit the graph offers: its entry of the full list and its type.
    static constexpr int SingleFitEntry = 5;
    static constexpr int SingleFitType = 3;

    explicit VNSelvakSpecialLineGraph(QGraphicsItem* parent = nullptr);
    ~VNSelvakSpecialLineGraph() override;

    static QObject* Create();

    // The one entry, checked, with the list's state flag on.
    virtual void BuildSingleCurveFitList();
    bool UsesGraphCurveFitList() const override { return true; }
    // The three commands of further axes, plot areas and predictions are never enabled.
    QString GetMetaData(const QString& propertyName) override;
    // Index 5 checks the one entry whatever the flag; any other index is ignored.
    void SetCurveFitChecked(int index, bool checked) override;
    void CurveFitHook(bool flag) override;
    // Parameter 0 of the newest fit box of the active plot area at 0, locked, and the fit restarted.
    void ConfigureCurveFitBox();
    // The controls of the newest fit of the last renderer of the active plot area's first render set.
    ICurveFitControls* ActiveCurveFitBox() const;

    // Not owned; it must outlive the graph, whose destructor still takes it off the fit boxes.
    void SetCurveFitUser(ICurveFitListener* user) { mCurveFitUser = user; }
    ICurveFitListener* GetCurveFitUser() const { return mCurveFitUser; }
    // The user off the newest fit of every renderer of the active plot area's render sets; a box of
    // another plot area keeps it.
    void DetachCurveFitUser();
    // A renderer's change takes the user off its newest fit; no state update follows.
    void RendererStateChanged(ZPlotArea* plotArea, ZTwoDimensionDataRender* renderer) override;
    // As the line graph; then a fit box that reports in (flag true) takes the user, who hears of
    // the fit at once.
    void NotifyObserverRemoved(QObject* object, bool flag) override;

    // The range given in a unit, converted into the axis's; an unconvertible unit leaves the range.
    void SetAxisRangeInUnit(bool vertical, double minimum, double maximum, int unit);
    void SetAxisCaption(
        bool vertical, const QString& name, bool showName, bool hideUnit, const QString& legendText);
    void DisableAxisSelectors();
    // Always the first plot area: its first left axis shows the vertical token, and that axis's data
    // are drawn over the horizontal token, which the horizontal axis shows.
    void SetDataTokens(const ZDataToken& horizontal, const ZDataToken& vertical);
    // A quick calculation (kind 75) with the value a for every plot area's independent data, with b for
    // the active plot area's first render set; a value of 0 applies nothing.
    void ApplyAdapterSettings(int32_t a, int32_t b);

private:
    ICurveFitListener* mCurveFitUser = nullptr;
};
