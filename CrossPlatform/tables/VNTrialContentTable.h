#pragma once
#include "CrossPlatform/tables/VNDataContentTable.h"

#include <memory>

class VNTrialTable;
class ZTimer;
class ZTimerElapsedEventArgs;

// The cells of a trial table: the trial table's edit rule on top of the framework's, the frame around
// the current trial's rows, the trial-number column that copying adds, the current-cell news the
// table keeps its current trial by, the live-entry cell of the current run, and a coarse repaint
// while the experiment runs (parameter columns are not live, yet runs come and fill while it runs).
// Owned by the trial table; the bundle is not owned. GUI thread.
class VNTrialContentTable : public VNDataContentTable
{
    Q_OBJECT

public:
    static constexpr int FrameWidth = 3;

    VNTrialContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle);
    ~VNTrialContentTable() override;

    void SetTable(VNTrialTable* table) { mTable = table; }
    VNTrialTable* GetTable() const { return mTable; }

    bool IsCellEditable(int row, int column) const override;
    int CreateCopyIndexInput() override;
    // The rectangle the current-trial frame is drawn on, in section coordinates; false without one.
    bool GetFrameRect(QRectF& rect) const;
    bool IsCoarseRefreshRunning() const;

    // In the live-entry state only the sensor cell of the current run's row is the live cell; its
    // text takes the colour of that run's data set.
    bool IsActiveTargetCell(int row, int column) const override;
    bool GetColumnColor(const ZTableSupport::CellInfo& binding, QColor& color) const override;
    void OnExperimentControlChanged(ExperimentControls::IExperimentControl& control,
        ExperimentControls::ZExperimentControlEventArgs& args) override;

protected:
    void OnSelectionChanged() override;
    void PaintOverlay(QPainter* painter) override;

private:
    void OnCoarseRefreshTick(ZTimer& timer, ZTimerElapsedEventArgs& args);
    // The number of the experiment's current run, 0 without one.
    int CurrentRunNumber() const;

    VNTrialTable* mTable = nullptr;
    std::unique_ptr<ZTimer> mCoarseRefreshTimer;
};
