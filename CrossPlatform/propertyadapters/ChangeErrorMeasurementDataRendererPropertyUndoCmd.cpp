/*
 * Swaps a renderer's pair of error measurements. Both redo and undo get the renderer through
 * Renderer(), save the pair it holds now, and then let Write set the other pair. Write uses the
 * raw pointer without a test, so it may be called only after Renderer() has returned non-null.
 */
#include "CrossPlatform/propertyadapters/ChangeErrorMeasurementDataRendererPropertyUndoCmd.h"

#include "_OrvikGUILib/CrossPlatform/plot/ZDataRenderBasicProperties.h"
#include "framework/core/language/ZResourceManager.h"

// Takes the maximum first, although the members are declared minimum first; both are tokens, so
// swapped arguments would compile.
ChangeErrorMeasurementDataRendererPropertyUndoCmd::ChangeErrorMeasurementDataRendererPropertyUndoCmd(
    ZDataRenderBasicProperties* renderer, const ZDataToken& newMaximum, const ZDataToken& newMinimum)
    : QUndoCommand(ZResourceManager::GetString(11807))
    , mRenderer(renderer)
    , mRendererLifetime(renderer ? renderer->GetLifetime() : std::weak_ptr<void>())
    , mNewMinimum(newMinimum)
    , mNewMaximum(newMaximum)
{
    // The lifetime pointer is then empty, which counts as expired, so redo and undo do nothing.
    if (!renderer)
        return;
    mOldMaximum = renderer->GetMaxDataSourceDependentErrorUncertainty();
    mOldMinimum = renderer->GetMinDataSourceDependentErrorUncertainty();
}

ZDataRenderBasicProperties* ChangeErrorMeasurementDataRendererPropertyUndoCmd::Renderer() const
{
    // The raw pointer does not become null when the renderer is destroyed; only the expired
    // lifetime shows it.
    return mRendererLifetime.expired() ? nullptr : mRenderer;
}

void ChangeErrorMeasurementDataRendererPropertyUndoCmd::redo()
{
    ZDataRenderBasicProperties* renderer = Renderer();
    if (!renderer)
        return;
    mOldMaximum = renderer->GetMaxDataSourceDependentErrorUncertainty();
    mOldMinimum = renderer->GetMinDataSourceDependentErrorUncertainty();
    Write(mNewMaximum, mNewMinimum);
}

void ChangeErrorMeasurementDataRendererPropertyUndoCmd::undo()
{
    ZDataRenderBasicProperties* renderer = Renderer();
    if (!renderer)
        return;
    // Read before Write replaces them. If redo turned A into B and something else then set C, undo
    // keeps C and writes A, and the next redo brings back C.
    mNewMaximum = renderer->GetMaxDataSourceDependentErrorUncertainty();
    mNewMinimum = renderer->GetMinDataSourceDependentErrorUncertainty();
    Write(mOldMaximum, mOldMinimum);
}

void ChangeErrorMeasurementDataRendererPropertyUndoCmd::Write(
    const ZDataTokenProperty& maximum, const ZDataTokenProperty& minimum)
{
    mRenderer->SetMaxDataSourceDependentErrorUncertainty(maximum);
    mRenderer->SetMinDataSourceDependentErrorUncertainty(minimum);
}
