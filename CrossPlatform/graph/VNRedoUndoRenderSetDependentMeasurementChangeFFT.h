#pragma once

#include <QUndoCommand>

#include <memory>

class VNRenderSetFFT;

// The relabelling that follows a change of an FFT render set's measurement inside the same macro:
// redo fits the frequency axis to the new measurement's rate, and redo and undo both let the pane
// relabel the render set's axis. Does nothing once the render set is gone. Main thread only.
class VNRedoUndoRenderSetDependentMeasurementChangeFFT : public QUndoCommand
{
public:
    explicit VNRedoUndoRenderSetDependentMeasurementChangeFFT(VNRenderSetFFT* renderSet);

    void redo() override { Relabel(true); }
    void undo() override { Relabel(false); }

private:
    void Relabel(bool fit);

    VNRenderSetFFT* mRenderSet;
    std::weak_ptr<void> mRenderSetLifetime;
};
