#pragma once
#include <QPointer>
#include <QUndoCommand>

class ExperimentDataVideoAnalysisObjectProxy;

// Shows or hides a tracked object's row on the video-analysis page: redo sets the proxy's flag as
// given, undo the opposite, each announced by the proxy. A proxy that went is left alone.
class SetVideoAnalysisObjectVisibilityCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 12951;

    SetVideoAnalysisObjectVisibilityCommand(bool visible, ExperimentDataVideoAnalysisObjectProxy* proxy);

    void redo() override;
    void undo() override;

private:
    void Apply(bool visible);

    bool mVisible;
    QPointer<ExperimentDataVideoAnalysisObjectProxy> mProxy;
};
