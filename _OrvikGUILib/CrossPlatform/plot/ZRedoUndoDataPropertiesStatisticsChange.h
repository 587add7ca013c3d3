#pragma once

#include <QUndoCommand>

#include <memory>

class ZDataRenderBasicProperties;

// Changes the statistics a renderer shows in one step; tabular statistics are never on while the
// selected statistics are off. Does nothing once its target is gone. Main thread only.
class ZRedoUndoDataPropertiesStatisticsChange : public QUndoCommand
{
public:
    ZRedoUndoDataPropertiesStatisticsChange(ZDataRenderBasicProperties* target, bool selected, bool tabular,
        bool minimum, bool maximum, bool mean, bool standardDeviation, bool count);

    void redo() override;
    void undo() override;

private:
    struct Selection
    {
        bool mSelected = false;
        bool mTabular = false;
        bool mMinimum = false;
        bool mMaximum = false;
        bool mMean = false;
        bool mStandardDeviation = false;
        bool mCount = false;
    };

    void Apply(const Selection& selection);

    ZDataRenderBasicProperties* mTarget;
    std::weak_ptr<void> mTargetLifetime;
    Selection mOld;
    Selection mNew;
};
