/*
 * Keeps an ordered list of plot areas that share one data bundle, and keeps the active index,
 * fonts, mirrored axes and layout in step as areas are added, moved, taken out or deleted. Changes
 * to the list adjust mActiveIndex first and lay out afterwards. An index of -1 means that no area
 * was chosen, in which case the last one serves as the active area. Areas in the list are deleted
 * by this class; one handed out by TakePlotArea leaves its care.
 */
#include "CrossPlatform/graph/VNMultiPlotAreaDisplay.h"

#include "CrossPlatform/graph/VNPlotArea.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZAxisUsage.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZRenderSet.h"
#include "_OrvikGUILib/CrossPlatform/plot/model/ZLinearScaleValues.h"

#include <QtDebug>

#include <algorithm>
#include <optional>

VNMultiPlotAreaDisplay::VNMultiPlotAreaDisplay(bool fftBundle)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    // The display stays usable without a repository: FirstInputSourceType then answers 0 and the
    // destructor has no bundle to delete.
    if (!repository) {
        qWarning() << "VNMultiPlotAreaDisplay: no repository for the display's data bundle";
        return;
    }
    mDataBundle = fftBundle ? repository->CreateBundleFFT(this) : repository->CreateBundle2D(this);
    if (mDataBundle) {
        mDataBundle->SetTrackNewDataSets(true);
        mDataBundle->SetBurstMode(0);
    }
}

VNMultiPlotAreaDisplay::~VNMultiPlotAreaDisplay()
{
    // The plot areas go first, since CreatePlotArea made them with this bundle.
    ClearPlotAreas();
    if (mDataBundle) {
        if (ZDataRepository* repository = ZDataRepository::Instance())
            repository->DeleteBundle(mDataBundle);
        mDataBundle = nullptr;
    }
}

QString VNMultiPlotAreaDisplay::GetOwnerName() const
{
    return QStringLiteral("VNMultiPlotAreaDisplay");
}

int VNMultiPlotAreaDisplay::FirstInputSourceType() const
{
    return mDataBundle ? mDataBundle->GetInputDataSourceType(0) : 0;
}

// Makes a 2D bundle even for a display constructed with the FFT one. The result is not stored in
// mDataBundle, so the destructor does not delete it.
ZData::IDataBundle* VNMultiPlotAreaDisplay::CreateDataBundle()
{
    ZDataRepository* repository = ZDataRepository::Instance();
    return repository ? repository->CreateBundle2D(this) : nullptr;
}

void VNMultiPlotAreaDisplay::SetDisplayFont(const QFont& font)
{
    // The font is kept as well as applied, so that CreatePlotArea can give it to areas made later.
    mFont = font;
    SetPlotAreasFont();
}

void VNMultiPlotAreaDisplay::SetPlotAreasFont()
{
    for (VNPlotArea* plotArea : mPlotAreas)
        plotArea->SetFont(mFont);
}

void VNMultiPlotAreaDisplay::ApplyMirroredAxes(bool show)
{
    mShowMirroredAxes = show;
    LayoutPlotAreas();
}

bool VNMultiPlotAreaDisplay::InsertPlotArea(VNPlotArea* plotArea, int index)
{
    if (!plotArea)
        return false;
    // An index out of range is moved to the nearest end: with two areas, -1 becomes 0 and 9
    // becomes 2.
    index = std::clamp(index, 0, int(mPlotAreas.size()));
    std::optional<ZLinearScaleValues::Snapshot> scale;
    // The horizontal scale is copied before the insertion. Afterwards last() could be the new area
    // itself, and its own scale would be copied back to it.
    if (!mPlotAreas.isEmpty()) {
        if (ZLinearAxis* axis = mPlotAreas.last()->GetIndependentAxis())
            scale = axis->GetScaleValues().GetSnapshot();
    }
    mPlotAreas.insert(index, plotArea);
    // The active plot area keeps its place in the list.
    if (mActiveIndex >= index)
        ++mActiveIndex;
    plotArea->SetOwner(PlotAreaOwner());
    plotArea->setVisible(true);
    ApplyMirroredAxes(mShowMirroredAxes);
    if (scale) {
        if (ZLinearAxis* axis = plotArea->GetIndependentAxis())
            axis->SetScaleValueState(*scale);
    }
    LayoutPlotAreas();
    return true;
}

VNPlotArea* VNMultiPlotAreaDisplay::CreatePlotArea(int index, bool flag)
{
    VNPlotArea* plotArea = CreatePlotAreaInstance(PlotAreaParentItem(), PlotAreaOwner(), mDataBundle, flag);
    if (!plotArea) {
        qWarning() << "VNMultiPlotAreaDisplay: the plot area could not be made";
        return nullptr;
    }
    plotArea->SetFont(mFont);
    InsertPlotArea(plotArea, index);
    LayoutPlotAreas();
    return plotArea;
}

bool VNMultiPlotAreaDisplay::RemovePlotArea(int index)
{
    if (index < 0 || index >= mPlotAreas.size())
        return false;
    // Taken out of the list before it is deleted, so the list does not hold a dangling pointer
    // while the destructor runs.
    VNPlotArea* plotArea = mPlotAreas.takeAt(index);
    delete plotArea;
    ActiveIndexAfterRemoval(index);
    ApplyMirroredAxes(mShowMirroredAxes);
    return true;
}

// The caller becomes responsible for the returned area, which is hidden but not deleted.
// InsertPlotArea sets the owner and shows the area again, so it can be put back later.
VNPlotArea* VNMultiPlotAreaDisplay::TakePlotArea(int index)
{
    if (index < 0 || index >= mPlotAreas.size())
        return nullptr;
    VNPlotArea* plotArea = mPlotAreas.takeAt(index);
    plotArea->setVisible(false);
    ActiveIndexAfterRemoval(index);
    ApplyMirroredAxes(mShowMirroredAxes);
    LayoutPlotAreas();
    return plotArea;
}

// Must run after the area has left the list, because it compares with the new size. With three
// areas and the last one (2) active, removing 0 or 2 gives 1. With 0 active, removing 0 leaves 0,
// which now names the area that followed.
void VNMultiPlotAreaDisplay::ActiveIndexAfterRemoval(int removed)
{
    // A stored index past the list would leave every command on the active plot area without effect.
    if (mActiveIndex > removed || mActiveIndex >= mPlotAreas.size())
        --mActiveIndex;
    if (mPlotAreas.isEmpty())
        mActiveIndex = -1;
}

void VNMultiPlotAreaDisplay::MovePlotArea(int from, int to)
{
    const int count = mPlotAreas.size();
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    mPlotAreas.move(from, to);
    // The index follows the area it named. Moving 0 to 2 shifts the areas between down, so an
    // active 1 becomes 0; moving 2 to 0 shifts them up, so an active 0 becomes 1.
    if (mActiveIndex == from)
        mActiveIndex = to;
    else if (from < mActiveIndex && mActiveIndex <= to)
        --mActiveIndex;
    else if (to <= mActiveIndex && mActiveIndex < from)
        ++mActiveIndex;
    // The mirrored axes are applied again only when the last place changed hands; any other move
    // needs just the layout.
    if (from == count - 1 || to == count - 1)
        ApplyMirroredAxes(mShowMirroredAxes);
    else
        LayoutPlotAreas();
}

void VNMultiPlotAreaDisplay::ClearPlotAreas()
{
    while (!mPlotAreas.isEmpty()) {
        VNPlotArea* plotArea = mPlotAreas.takeFirst();
        // The owner is cleared before the deletion, so the plot area does not reach back into a
        // display that may itself be in its destructor.
        plotArea->SetOwner(nullptr);
        delete plotArea;
    }
    mActiveIndex = -1;
}

int VNMultiPlotAreaDisplay::ActivePlotAreaIndex() const
{
    // For an empty list this gives 0 - 1 = -1, which ActivePlotArea turns into null.
    return mActiveIndex == -1 ? mPlotAreas.size() - 1 : mActiveIndex;
}

VNPlotArea* VNMultiPlotAreaDisplay::ActivePlotArea() const
{
    const int index = ActivePlotAreaIndex();
    return index >= 0 && index < mPlotAreas.size() ? mPlotAreas.at(index) : nullptr;
}

int VNMultiPlotAreaDisplay::IndexOfPlotArea(const ZPlotArea* plotArea) const
{
    for (int index = 0; index < mPlotAreas.size(); ++index) {
        if (mPlotAreas.at(index) == plotArea)
            return index;
    }
    return -1;
}

void VNMultiPlotAreaDisplay::ComputeAxisBandWidths()
{
    // Both widths start from 0 so that a removed wide axis does not keep its space. The two maxima
    // are independent: left widths of 40 and 62 with right widths of 30 and 0 give 62 and 30.
    mLargestLeftAxisWidth = 0;
    mLargestRightAxisWidth = 0;
    for (const VNPlotArea* plotArea : mPlotAreas) {
        mLargestLeftAxisWidth = std::max(mLargestLeftAxisWidth, plotArea->GetLeftAxesWidth());
        mLargestRightAxisWidth = std::max(mLargestRightAxisWidth, plotArea->GetRightAxesWidth());
    }
}

void VNMultiPlotAreaDisplay::SetVerticalAxisMeasurement(const QString& sourceId)
{
    if (mPlotAreas.isEmpty())
        return;
    ZDataToken token;
    // Qt makes a null QUuid from a text that is not a valid id, and the token is then passed on
    // with that null id.
    token.SetEUID(QUuid(sourceId));
    mPlotAreas.first()->SetAxisMeasurement(1, token);
}

void VNMultiPlotAreaDisplay::SetHorizontalAxisMeasurement(const QString& sourceId)
{
    if (mPlotAreas.isEmpty())
        return;
    ZDataToken token;
    token.SetEUID(QUuid(sourceId));
    mPlotAreas.first()->SetAxisMeasurement(0, token);
}

void VNMultiPlotAreaDisplay::MoveAxisBetweenPlotAreas(const ZAxisUsage& from, const ZAxisUsage& to)
{
    if (!from.mPlotArea || !to.mPlotArea)
        return;
    // Both parts are taken out before either is added elsewhere, so a failure can still be undone
    // at the old place. The render set is taken while its axis is still there to identify it.
    ZRenderSet* renderSet = from.mPlotArea->RemoveRenderSetOfAxis(from);
    ZLinearAxis* axis = from.mPlotArea->RemoveAxis(from);
    if (!renderSet || !axis) {
        // Half a move would leave an axis or a render set without a plot area.
        if (axis)
            from.mPlotArea->AddAxis(axis, from);
        if (renderSet)
            from.mPlotArea->AddRenderSet(renderSet);
        qInfo() << "VNMultiPlotAreaDisplay: no axis with a render set to move at the place given";
        return;
    }
    // The axis goes in before the render set, in the same order as when a failed move is put back.
    to.mPlotArea->AddAxis(axis, to);
    to.mPlotArea->AddRenderSet(renderSet);
    LayoutPlotAreas();
    axis->setFocus(Qt::OtherFocusReason);
}

bool VNMultiPlotAreaDisplay::IsActivePlotArea(const ZPlotArea* plotArea) const
{
    // The first test matters for an area that is not in the list: its index of -1 would otherwise
    // equal an unset mActiveIndex. It also means that no area is reported as active while
    // ActivePlotArea falls back to the last one.
    return mActiveIndex >= 0 && IndexOfPlotArea(plotArea) == mActiveIndex;
}
