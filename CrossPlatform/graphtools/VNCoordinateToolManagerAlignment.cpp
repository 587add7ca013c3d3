// VNCoordinateToolManager: the corrections that shift a run so that a marked point lands on the
// other point, on an axis or on the origin. Each is one undo macro holding the offsets and the
// removal of the tool.
#include "CrossPlatform/graphtools/VNCoordinateToolManager.h"

#include "CrossPlatform/graphtools/OffsetInputDataUndoCommand.h"
#include "CrossPlatform/propertyadapters/PropertyOffsetInputDataAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle2D.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZFloatingButtonContainer.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"

#include <QtDebug>

#include <utility>
#include <vector>

namespace {

constexpr int AlignText = 13065;
constexpr int RefusedText = 13064;
constexpr int OffsetXAxisText = 13066;
constexpr int OffsetYAxisText = 13067;
constexpr int OffsetOriginText = 13068;

void TellRefused()
{
    ZAskRequest request;
    request.mId = QStringLiteral("OffsetRefused");
    request.mKind = ZAskKind::Information;
    request.mText = ZResourceManager::GetString(RefusedText);
    IUserAsker::Instance().Ask(request);
}

} // namespace

bool VNCoordinateToolManager::ApplyOffsets(
    int textId, ZData::IDataBundle2D* bundle, const std::vector<std::pair<int, double>>& offsets)
{
    if (!bundle)
        return false;
    for (const auto& offset : offsets) {
        if (!bundle->CanOffsetInput(offset.first)) {
            qInfo().noquote() << "VNCoordinateToolManager: input" << offset.first
                              << "of the run cannot be offset";
            TellRefused();
            return false;
        }
    }
    ZUndoStack* stack = ZUndoStack::Instance();
    if (!stack) {
        // Nothing records the step: the offsets alone, the tool stays.
        for (const auto& offset : offsets)
            OffsetInputDataUndoCommand(offset.first, bundle, offset.second).redo();
        return true;
    }
    stack->BeginMacro(ZResourceManager::GetString(textId));
    bool taken = true;
    for (const auto& offset : offsets) {
        auto* command = new OffsetInputDataUndoCommand(offset.first, bundle, offset.second);
        stack->Push(command);
        taken = taken && command->GetResult() == 0;
    }
    if (!taken) {
        // The run took none or only part: the step goes back and the tool stays.
        stack->EndMacro();
        stack->Undo();
        qInfo().noquote() << "VNCoordinateToolManager: the run refused the offset; nothing changed";
        TellRefused();
        return false;
    }
    RequestRemoval();
    stack->EndMacro();
    return true;
}

void VNCoordinateToolManager::SlotAlignDataButtonPressed()
{
    if (mPrimaryAssociatedWithData && mDeltaAssociatedWithData && mPrimaryBundle && mDeltaBundle
        && mDeltaBundle != mPrimaryBundle && mPrimaryBundle->CanOffsetInput(0)
        && mDeltaBundle->CanOffsetInput(0))
        ApplyOffsets(AlignText, mDeltaBundle, { { 0, mPrimaryX - mDeltaX } });
    if (ZFloatingButtonContainer* buttons = GetFloatingButtons())
        buttons->Clear();
}

void VNCoordinateToolManager::SlotAlignDataDropdownMenuPressed()
{
    IWorkspace* workspace = GetCurrentWorkspace();
    if (!workspace || !mOffsetDataAdapter)
        return;
    workspace->ShowPropertyContextMenu({ mOffsetDataAdapter });
}

void VNCoordinateToolManager::SlotOffsetDataXAxis()
{
    if (CanOffsetPrimary())
        ApplyOffsets(OffsetXAxisText, mPrimaryBundle, { { 1, -mPrimaryY } });
}

void VNCoordinateToolManager::SlotOffsetDataYAxis()
{
    if (CanOffsetPrimary())
        ApplyOffsets(OffsetYAxisText, mPrimaryBundle, { { 0, -mPrimaryX } });
}

void VNCoordinateToolManager::SlotOffsetDataOrigin()
{
    if (CanOffsetPrimary())
        ApplyOffsets(OffsetOriginText, mPrimaryBundle, { { 0, -mPrimaryX }, { 1, -mPrimaryY } });
}

bool VNCoordinateToolManager::CanOffsetPrimary() const
{
    if (mPrimaryAssociatedWithData && mPrimaryBundle)
        return true;
    qInfo().noquote() << "VNCoordinateToolManager: the coordinates point is on no data; nothing to offset";
    return false;
}
