#pragma once
#include <QPointer>
#include <QUndoCommand>

#include <cstdint>

class VNLineGraph;

// A move of the graph's smoothing slider. Consecutive moves on one graph merge into one step that goes
// back to the amount before the first move; with turnOn the move also switched smoothing on, which
// undo switches off again. Once the graph is gone the command does nothing. Main thread only.
class UndoSmoothingAmountMergeable : public QUndoCommand
{
public:
    static constexpr int MergeId = 7111;

    UndoSmoothingAmountMergeable(VNLineGraph* graph, int32_t oldAmount, int32_t newAmount, bool turnOn);

    void undo() override;
    void redo() override;
    int id() const override { return MergeId; }
    bool mergeWith(const QUndoCommand* other) override;

    int32_t GetOldAmount() const { return mOldAmount; }
    int32_t GetNewAmount() const { return mNewAmount; }

private:
    QPointer<VNLineGraph> mGraph;
    int32_t mOldAmount;
    int32_t mNewAmount;
    bool mTurnOn;
};
