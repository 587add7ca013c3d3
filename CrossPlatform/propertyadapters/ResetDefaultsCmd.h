#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "framework/core/format/ZNumberFormatter.h"

#include <QUndoCommand>
#include <QUuid>

namespace ZData {
class IDataSource;
}

// Puts a data source's display and error defaults back to the source's own: redo records them, with
// the number format whose digits InitDefaults also resets, and calls the source's InitDefaults; undo
// writes the recorded values back. The caller sets the text. It lives below the data panel, which
// pushes it too, because the measurement defaults adapter pushes it. It finds the source again by its
// EUID; without one it does nothing. Main thread.
class ResetDefaultsCmd : public QUndoCommand
{
public:
    explicit ResetDefaultsCmd(ZData::IDataSource* source);

    void redo() override;
    void undo() override;

private:
    QUuid mSourceEUID;
    bool mRecorded = false;
    double mAccuracy = 0.0;
    double mMinimumDisplay = 0.0;
    double mMaximumDisplay = 0.0;
    double mMinimumAccuracy[2] = { 0.0, 0.0 };
    double mMaximumAccuracy[2] = { 0.0, 0.0 };
    int32_t mAccuracyType = 0;
    ZDataToken mMinimumSource;
    ZDataToken mMaximumSource;
    ZNumberFormatter mFormat;
};
