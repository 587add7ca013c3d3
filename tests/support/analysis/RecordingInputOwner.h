/*
 * Turns the calls an input makes on its owner into lines of text that a test can compare in order.
 * The notifications go through Note, which puts the input's index in front, and Take hands the
 * lines over and empties the log between steps. The public fields steer the answers and extras:
 * what the queries return, whether data changes are noted, and what follows a deleted source. No
 * lock guards the lines, so the calls and the test's reads must not overlap on different threads.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/IInputOwner.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZErrorOptionsChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZInputNumberFormatterChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetAddedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/events/ZDataSetDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceDeletedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZUnitChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"

#include <QStringList>

#include <functional>

// An input's owner that writes one line per call, naming the input by its index, and hands out the
// independent sources a test gives it. A test may add what the owner does about a deleted source.
class RecordingInputOwner : public IInputOwner
{
public:
    void OnInputDataSetAdded(ZDataInput& input, ZData::ZDataSetAddedEventArgs& args) override
    {
        Note(input, QStringLiteral("data set added group %1").arg(args.mDataGroup));
    }
    void OnInputDataSetDeleted(ZDataInput& input, ZData::ZDataSetDeletedEventArgs& args) override
    {
        // "kept" means the deletion can be recovered, "gone" that it cannot.
        Note(input, QStringLiteral("data set deleted %1").arg(args.mRecoverable ? "kept" : "gone"));
    }
    void OnInputUnitChanged(ZDataInput& input, ZData::ZUnitChangedEventArgs& args) override
    {
        Note(input, QStringLiteral("unit %1 to %2").arg(args.mOldUnit).arg(args.mNewUnit));
    }
    void OnInputDataSourceDeleted(ZDataInput& input, ZData::ZDataSourceDeletedEventArgs& args) override
    {
        Note(input, QStringLiteral("source deleted %1").arg(args.mKeptForUndo ? "kept" : "gone"));
        // Runs after the line is written, so lines caused by the callback come after the
        // deletion's own. The check is needed because calling an empty std::function throws.
        if (mOnSourceDeleted)
            mOnSourceDeleted(input, args);
    }
    void OnInputDataSourceTypeChanging(ZDataInput& input, ZData::ZDataSourceTypeChangingArgs&) override
    {
        Note(input, QStringLiteral("source type changing"));
    }
    void OnInputDataChanged(ZDataInput& input, ZData::ZDataChangedEventArgs& args) override
    {
        // Off unless a test asks for it, so that the expected lines of other tests need not list
        // each data change.
        if (mNoteDataChanges)
            Note(input, QStringLiteral("data changed %1-%2").arg(args.mFirstIndex).arg(args.mLastIndex));
    }
    void OnInputSegmentStarted(ZDataInput& input) override { Note(input, QStringLiteral("segment started")); }
    void OnInputSegmentFinished(ZDataInput& input) override
    {
        Note(input, QStringLiteral("segment finished"));
    }
    void OnInputDataTypeChanged(ZDataInput& input, ZData::ZDataTypeChangedEventArgs&) override
    {
        Note(input, QStringLiteral("data type changed"));
    }
    void OnInputStatisticsChanged(ZDataInput& input, ZData::ZDataStatsEventArgs& args) override
    {
        Note(input, QStringLiteral("statistics changed"));
        // Only the latest record is kept; the counter tells a test how many reports came, even
        // after Take has cleared the lines.
        mLastStatistics = args.mRecord;
        ++mStatisticsReports;
    }
    void OnInputNumberFormatterChanged(
        ZDataInput& input, ZData::ZInputNumberFormatterChangedEventArgs& args) override
    {
        Note(input,
            QStringLiteral("format %1 decimals %2")
                .arg(args.mIsDefault ? "default" : "own")
                .arg(args.mNewFormat.GetFixedDecimals()));
    }
    void OnInputSingletonValueChanged(
        ZDataInput& input, ZData::ZDataSetSingletonValueChangedEventArgs&) override
    {
        Note(input, QStringLiteral("singleton value changed"));
    }
    void OnInputIndependentVariableTypeChanged(
        ZDataInput& input, ZData::ZIndependentVariableTypeChangedEventArgs&) override
    {
        Note(input, QStringLiteral("independent variable type changed"));
    }
    void OnInputErrorOptionsChanged(ZDataInput& input, ZData::ZErrorOptionsChangedEventArgs& args) override
    {
        // The index in the text comes from the event and the one Note puts in front from the
        // input, so a line shows both and a mismatch would be visible.
        Note(input,
            QStringLiteral("error options index %1 type %2 changed %3")
                .arg(args.mInputIndex)
                .arg(args.mAccuracyType)
                .arg(args.mAccuracyChanged));
    }
    void GetIndependentSources(QList<ZData::IIndependentMeasurement*>& sources) override
    {
        // Replaces whatever the caller's list held instead of adding to it.
        sources = mIndependentSources;
    }
    bool IsAlignmentComplete() override { return mAlignmentComplete; }
    QUuid ResolveInputDataSetId(int inputIndex, int side, const ZDataToken&) override
    {
        // Written without Note, since this call brings an index and no input. Index 2 and side 1
        // give "2: resolve error data set side 1".
        mLines << QStringLiteral("%1: resolve error data set side %2").arg(inputIndex).arg(side);
        return mResolvedDataSetId;
    }

    // Returns the lines since the last call and clears them, so each step of a test sees only its
    // own. The statistics record and counter stay.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

    QStringList mLines;
    ZStatisticsRecord mLastStatistics;
    int mStatisticsReports = 0;
    bool mNoteDataChanges = false;
    bool mAlignmentComplete = true;
    // Stays the null id until a test sets it, and is the answer for every index and side.
    QUuid mResolvedDataSetId;
    // Plain pointers that are never deleted here: the test must keep the sources alive as long as
    // they may be asked for.
    QList<ZData::IIndependentMeasurement*> mIndependentSources;
    std::function<void(ZDataInput&, ZData::ZDataSourceDeletedEventArgs&)> mOnSourceDeleted;

private:
    void Note(ZDataInput& input, const QString& what)
    {
        // The index goes in first and the text last, so a percent marker inside the text is not
        // replaced. Input 0 with "segment started" gives "0: segment started".
        mLines << QStringLiteral("%1: %2").arg(input.GetInputIndex()).arg(what);
    }
};
