/*
 * Adds to a data table's cells what depends on the trial table linked through SetTable: which
 * cells can be edited, news of the current cell, the copied index input and the frame around the
 * current trial. Experiment events start and stop a timer whose ticks repaint the section. The
 * live cell and its colour are not stored but worked out from the experiment's current run at each
 * query.
 */
#include "CrossPlatform/tables/VNTrialContentTable.h"

#include "CrossPlatform/tables/VNTrialHeaderTable.h"
#include "CrossPlatform/tables/VNTrialTable.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundlenD.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/IExperimentControl.h"
#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timers/ZTimerElapsedEventArgs.h"

#include <QPainter>
#include <QPen>

namespace {
// States of the experiment control from start to the end of a recording.
constexpr int FirstRunningState = 1;
constexpr int LastRunningState = 4;
} // namespace

VNTrialContentTable::VNTrialContentTable(QGraphicsItem* parent, ZData::IDataBundlenD* bundle)
    : VNDataContentTable(parent, bundle, false)
    , mCoarseRefreshTimer(std::make_unique<ZTimer>())
{
    mCoarseRefreshTimer->SetInterval(RefreshIntervalMs);
    mCoarseRefreshTimer->Elapsed.AddHandler(ZTwoArgDelegate(this, &VNTrialContentTable::OnCoarseRefreshTick));
}

VNTrialContentTable::~VNTrialContentTable()
{
    // The handler points at this object, so the ticks end before its members go.
    mCoarseRefreshTimer->Stop();
}

// ---- live ----

bool VNTrialContentTable::IsCoarseRefreshRunning() const
{
    return mCoarseRefreshTimer->IsActive();
}

void VNTrialContentTable::OnExperimentControlChanged(
    ExperimentControls::IExperimentControl& control, ExperimentControls::ZExperimentControlEventArgs& args)
{
    VNDataContentTable::OnExperimentControlChanged(control, args);
    const int state = GetControlState();
    // States 1 to 4 keep the timer going. One already active is left as it is, so a change from 2
    // to 3 does not start it again; 0 or 5 stops it.
    if (state >= FirstRunningState && state <= LastRunningState) {
        if (!mCoarseRefreshTimer->IsActive())
            mCoarseRefreshTimer->Start();
    } else {
        mCoarseRefreshTimer->Stop();
    }
}

void VNTrialContentTable::OnCoarseRefreshTick(ZTimer&, ZTimerElapsedEventArgs&)
{
    UpdateScrollBar();
    update();
}

int VNTrialContentTable::CurrentRunNumber() const
{
    ExperimentControls::IExperimentControl* control = ZExperimentControl::Instance();
    return control ? control->GetCurrentRun().GetNumber() : 0;
}

bool VNTrialContentTable::IsActiveTargetCell(int row, int column) const
{
    if (!mTable || !IsFollowingManualTarget())
        return false;
    const TrialTableAlignment::Enum alignment = mTable->GetAlignment();
    if (alignment != TrialTableAlignment::Runs && alignment != TrialTableAlignment::RunsAndTrials)
        return false;
    const VNTrialHeaderTable* header = mTable->GetTrialHeader();
    if (!header || header->GetColumnKind(column) != VNTrialHeaderTable::SensorType)
        return false;
    const int run = CurrentRunNumber();
    // A row without a run entry reads as 0, the same number that stands for no current run, so run
    // > 0 keeps such rows from matching.
    return run > 0 && mTable->GetRows().RowRuns().value(row, 0) == run;
}

bool VNTrialContentTable::GetColumnColor(const ZTableSupport::CellInfo& binding, QColor& color) const
{
    // Outside live entry, or for a column without an input, the base picks the colour. Past this
    // point a missing control, repository, measurement, run or data set gives false and leaves
    // color unchanged.
    if (!IsFollowingManualTarget() || !binding.source || binding.inputIndex < 0)
        return VNDataContentTable::GetColumnColor(binding, color);
    ExperimentControls::IExperimentControl* control = ZExperimentControl::Instance();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!control || !repository)
        return false;
    const ZDataToken token = binding.source->GetInputToken(binding.inputIndex);
    ZData::IDataMeasurement* measurement = repository->GetMeasurement(token.GetEUID());
    const QUuid runId = control->GetRunUid(control->GetCurrentRun());
    ZDataSet* dataSet = measurement && !runId.isNull() ? measurement->GetDataSet(runId) : nullptr;
    if (!dataSet)
        return false;
    color = QColor::fromRgba(dataSet->GetColor());
    return true;
}

bool VNTrialContentTable::IsCellEditable(int row, int column) const
{
    // The table can only forbid: a cell it allows still has to pass the base rule.
    if (mTable && !mTable->IsTrialCellEditable(row, column))
        return false;
    return VNDataContentTable::IsCellEditable(row, column);
}

int VNTrialContentTable::CreateCopyIndexInput()
{
    ZData::IDataBundlenD* bundle = GetBundle();
    if (!mTable || !bundle)
        return -1;
    const ZDataToken token = mTable->TrialNumberExportToken();
    // A null token adds nothing to the bundle; -1 reports that there is no index input.
    if (token.GetEUID().isNull())
        return -1;
    return bundle->AddInput(token);
}

void VNTrialContentTable::OnSelectionChanged()
{
    VNDataContentTable::OnSelectionChanged();
    if (mTable)
        mTable->OnCurrentCellChanged();
}

bool VNTrialContentTable::GetFrameRect(QRectF& rect) const
{
    int first = 0;
    int last = 0;
    // Without columns the last column index would be -1, so that case ends before any cell is
    // looked up.
    if (!mTable || GetColumnCount() == 0 || !mTable->GetCurrentTrialRows(first, last))
        return false;
    const QRectF firstCell = GetCellRect(ZTableSupport::Cell(first, 0));
    const QRectF lastCell = GetCellRect(ZTableSupport::Cell(last, GetColumnCount() - 1));
    // At row 0 the top line is drawn one unit lower so that it stays inside the section.
    const double a = first == 0 ? 1.0 : 0.0;
    // For a trial in rows 0 to 2 the top line lies one unit below the top of row 0; for rows 3 to
    // 5 it lies on the top of row 3. The right line is always drawn in by one unit.
    rect = QRectF(
        QPointF(firstCell.left(), firstCell.top() + a), QPointF(lastCell.right() - 1, lastCell.bottom()));
    return true;
}

void VNTrialContentTable::PaintOverlay(QPainter* painter)
{
    VNDataContentTable::PaintOverlay(painter);
    QRectF frame;
    // GetFrameRect is true only with a linked table, so mTable needs no further check below.
    if (!painter || !GetFrameRect(frame))
        return;
    QPen pen(mTable->GetSelectedTrialBorderColor(), FrameWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    // A cosmetic pen keeps its width of 3 whatever scale the view is drawn at.
    pen.setCosmetic(true);
    painter->save();
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (mTable->GetTrialIndexColumn()) {
        // The index section draws the left edge.
        const QPointF points[]
            = { frame.topLeft(), frame.topRight(), frame.bottomRight(), frame.bottomLeft() };
        // Four points give three lines, top, right and bottom; a polyline is not closed, so the
        // left side stays open.
        painter->drawPolyline(points, 4);
    } else {
        painter->drawRect(frame);
    }
    painter->restore();
}
