#pragma once
#include "CrossPlatform/properties/ZDataTokenProperty.h"

#include <QUndoCommand>

#include <memory>

class ZDataRenderBasicProperties;

// The change of the two measurements that bound a renderer's dependent error bar, as one undo step.
// Each run reads the bounds the renderer holds then, so that the opposite run restores them. The
// renderer is watched through its lifetime, not owned: once it has gone the command does nothing.
// Owned by the undo stack; main thread.
class ChangeErrorMeasurementDataRendererPropertyUndoCmd : public QUndoCommand
{
public:
    ChangeErrorMeasurementDataRendererPropertyUndoCmd(
        ZDataRenderBasicProperties* renderer, const ZDataToken& newMaximum, const ZDataToken& newMinimum);

    void redo() override;
    void undo() override;

private:
    // Null once the renderer has gone.
    ZDataRenderBasicProperties* Renderer() const;
    void Write(const ZDataTokenProperty& maximum, const ZDataTokenProperty& minimum);

    ZDataRenderBasicProperties* mRenderer;
    std::weak_ptr<void> mRendererLifetime;
    ZDataTokenProperty mOldMinimum;
    ZDataTokenProperty mOldMaximum;
    ZDataTokenProperty mNewMinimum;
    ZDataTokenProperty mNewMaximum;
};
