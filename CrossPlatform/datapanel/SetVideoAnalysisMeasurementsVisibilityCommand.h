#pragma once
#include <QList>
#include <QPointer>
#include <QUndoCommand>
#include <QUuid>

class ExperimentDataVideoAnalysisObjectProxy;

// Shows or hides one of a tracked object's two measurement groups: redo sets each measurement of the
// group visible as given, undo gives each its own earlier visibility back; the proxy's group flag
// follows and is announced. Measurements are found again by EUID; one that went is skipped. A proxy
// that went is left alone, its measurements are still set.
class SetVideoAnalysisMeasurementsVisibilityCommand : public QUndoCommand
{
public:
    static constexpr int TextId = 12950;
    static constexpr int FirstGroupTextId = 12948;
    static constexpr int SecondGroupTextId = 12949;

    SetVideoAnalysisMeasurementsVisibilityCommand(
        bool visible, ExperimentDataVideoAnalysisObjectProxy* proxy, bool firstGroup);

    void redo() override;
    void undo() override;

private:
    void SetGroupFlag(bool visible);

    bool mVisible;
    bool mFirstGroup;
    QPointer<ExperimentDataVideoAnalysisObjectProxy> mProxy;
    QList<QUuid> mMeasurements;
    QList<bool> mWasVisible;
};
