// VNSmartToolOwner: the prediction bundles and the handlers of the prediction tools' events.
#include "CrossPlatform/graphtools/VNSmartToolOwner.h"

#include "CrossPlatform/graphtools/CreateFreeFormPredictionDataUndoCommand.h"
#include "CrossPlatform/graphtools/CreatePointPredictionDataUndoCommand.h"
#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZAdapterSetting.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/AddFirstPointPredictionEventArgs.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ZPointPredictionDrawingTool.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZPlotArea.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"

#include <QtDebug>

namespace {

// CopyAdapter asks for this rank on both inputs, so adapters of other ranks on an axis's bundle
// are not carried over to the prediction.
constexpr int PredictionAdapterRank = 1006;

// Reads the adapter at the same input index of the axis's own bundle. The prediction bundle is
// left untouched when the axis is null, has no bundle, or has no adapter of this rank.
void CopyAdapter(ZData::IDataBundle2D* bundle, int input, ZLinearAxis* axis)
{
    ZData::IDataBundle* own = axis ? axis->GetBundle() : nullptr;
    ZAdapterSetting setting;
    if (!own || !own->GetInputAdapter(input, PredictionAdapterRank, setting))
        return;
    setting.mAction = ZAdapterSetting::ActionAddOrChange;
    bundle->SetInputAdapter(input, setting);
}

} // namespace

// Puts the vertical axis's data on input 1 and the horizontal axis's on input 0. The null returns
// all come before the id is recorded, so a failed attempt leaves no entry in mPredictionBundles.
ZData::IDataBundle2D* VNSmartToolOwner::CreatePredictionBundle(ZGraphTool* tool)
{
    ZPlotArea* plotArea = GetActivePlotArea();
    if (!plotArea)
        return nullptr;
    // The selected axis wins; without a selection the first dependent axis stands in.
    ZLinearAxis* vertical = plotArea->GetSelectedDependentAxis();
    if (!vertical) {
        QVector<ZLinearAxis*> axes;
        plotArea->GetDependentAxes(axes);
        vertical = axes.isEmpty() ? nullptr : axes.first();
    }
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!vertical || !repository)
        return nullptr;
    auto* bundle = dynamic_cast<ZData::IDataBundle2D*>(repository->CreateBundle2D(this));
    if (!bundle) {
        qWarning().noquote() << "VNSmartToolOwner: the repository made no bundle for a prediction";
        return nullptr;
    }
    ZLinearAxis* horizontal = plotArea->GetIndependentAxis();
    ZDataToken token;
    GetSelectedDataToken(vertical, token);
    bundle->SetInput(1, token);
    // Emptied before reuse, so the vertical axis's token cannot end up on input 0 if the next call
    // fills nothing in.
    token = ZDataToken();
    GetSelectedDataToken(horizontal, token);
    bundle->SetInput(0, token);
    bundle->CreatePredictionDataSet();
    mPredictionBundles.append(bundle->GetEUID());
    CopyAxisAdapterSettings(bundle, vertical, horizontal);
    // A point tool takes the same bundle in two roles, a plain prediction tool in one. For a tool
    // of neither class the bundle is still made, recorded and returned.
    if (auto* pointTool = qobject_cast<ZPointPredictionDrawingTool*>(tool)) {
        pointTool->SetPredictionBundle(bundle);
        pointTool->SetPointPredictionBundle(bundle);
    } else if (auto* prediction = qobject_cast<ZPredictionDrawingTool*>(tool)) {
        prediction->SetPredictionBundle(bundle);
    }
    return bundle;
}

// Looks the ids up anew on each call. An id that no longer resolves is skipped but stays in the
// list, and without a repository the result is empty.
QList<ZData::IDataBundle2D*> VNSmartToolOwner::GetPredictionBundles() const
{
    QList<ZData::IDataBundle2D*> bundles;
    ZDataRepository* repository = ZDataRepository::Instance();
    for (const QUuid& id : mPredictionBundles) {
        if (auto* bundle
            = dynamic_cast<ZData::IDataBundle2D*>(repository ? repository->FindBundle(id) : nullptr))
            bundles.append(bundle);
    }
    return bundles;
}

void VNSmartToolOwner::CopyAxisAdapterSettings(
    ZData::IDataBundle2D* bundle, ZLinearAxis* vertical, ZLinearAxis* horizontal)
{
    if (!bundle)
        return;
    CopyAdapter(bundle, 1, vertical);
    CopyAdapter(bundle, 0, horizontal);
}

// The tool and bundle are set on the command before it is handed to the undo stack, which may run
// it at once.
void VNSmartToolOwner::OnContinuousPredictionFinished(ZGraphTool* tool, ZData::IDataBundle2D* bundle)
{
    auto* command = new CreateFreeFormPredictionDataUndoCommand(this, nullptr, GetFont());
    command->SetDataMode(tool, bundle);
    ZUndoStack::PushOrRun(command);
    SetPredictionActive(false);
}

// Pushes no command: OnFirstPointPredictionAdded has its own for the point tool, so only the
// drawing state ends here.
void VNSmartToolOwner::OnPointPredictionFinished(ZGraphTool*, ZData::IDataBundle2D*)
{
    SetPredictionActive(false);
}

// The result can be dropped because CreatePredictionBundle hands the bundle to the tool itself.
void VNSmartToolOwner::OnPointPredictionBundleRequest(ZGraphTool* tool)
{
    CreatePredictionBundle(tool);
}

// Records the undo step at the first point. The drawing state is left alone, since further points
// may follow until OnPointPredictionFinished.
void VNSmartToolOwner::OnFirstPointPredictionAdded(AddFirstPointPredictionEventArgs& arguments)
{
    auto* command = new CreatePointPredictionDataUndoCommand(this, nullptr, GetFont());
    command->SetDataMode(arguments.mTool, arguments.mBundle);
    command->SetFirstPoint(arguments.mX, arguments.mY);
    ZUndoStack::PushOrRun(command);
}

void VNSmartToolOwner::OnPredictionDrawingChanged(ZGraphTool*, bool active)
{
    SetPredictionActive(active);
}
