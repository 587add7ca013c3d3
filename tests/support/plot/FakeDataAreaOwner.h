/*
 * Plays the plot area behind a data area during a drag. Begin opens an undoable change on both
 * axes, each translate step moves one axis and notes it in mMoved, and End commits the axes that
 * moved and discards the change on the others, while a cancel discards both. Axes and answers are
 * public fields to set beforehand, and either axis may stay null.
 */
#pragma once
#include "_OrvikGUILib/CrossPlatform/plot/IDataAreaOwner.h"
#include "_OrvikGUILib/CrossPlatform/plot/ZLinearAxis.h"

#include <QSet>
#include <QStringList>
#include <QUndoCommand>

// A plot area as its data area sees it: it pans the axes it is given the way a plot area does, keeps
// one undo step per moved axis and lists the reports it hears.
class FakeDataAreaOwner : public IDataAreaOwner
{
public:
    int AxisInteractionMode() const override { return mAxisInteractionMode; }
    ZLinearAxis* ReferenceDependentAxis() const override { return mReference; }
    int InteractionState() const override { return mInteractionState; }
    bool WantsDataAreaFrame() const override { return mWantsFrame; }
    void BeginDataAreaTranslation(QGraphicsSceneMouseEvent*) override
    {
        mCalls << QStringLiteral("Begin");
        // Without this, an axis moved in the previous drag would still count as moved, and End
        // would commit it although it stood still.
        mMoved.clear();
        for (ZLinearAxis* axis : { mHorizontal, mVertical }) {
            if (axis)
                axis->BeginUndoableChange();
        }
    }
    bool TranslateDataArea(double pixels, bool horizontal) override
    {
        ZLinearAxis* axis = horizontal ? mHorizontal : mVertical;
        // The axis takes the pointer's own step and lets its data follow it.
        if (!axis || !axis->TranslateByPixels(pixels, true))
            return false;
        // Reached only when the axis accepted the step. Being a set, mMoved holds an axis once
        // however many steps it took, so End commits it once.
        mMoved.insert(axis);
        return true;
    }
    void EndDataAreaTranslation() override
    {
        mCalls << QStringLiteral("End");
        for (ZLinearAxis* axis : { mHorizontal, mVertical }) {
            if (!axis)
                continue;
            if (mMoved.contains(axis)) {
                axis->CaptureUndoableChange();
                axis->CommitUndoableChange();
            } else {
                // A purely horizontal drag thus commits mHorizontal and leaves no undo step for
                // mVertical.
                axis->DiscardUndoableChange();
            }
        }
    }
    void DataAreaTranslationCancelled() override
    {
        mCalls << QStringLiteral("Cancelled");
        for (ZLinearAxis* axis : { mHorizontal, mVertical }) {
            if (axis)
                axis->DiscardUndoableChange();
        }
    }
    void PushDataAreaCommand(QUndoCommand* command) override
    {
        mCalls << QStringLiteral("Push");
        // The command is owned here from the call on. It is deleted without its redo being run, so
        // only the word in mCalls remains.
        delete command;
    }
    void DataAreaFocusIn() override { mCalls << QStringLiteral("FocusIn"); }
    void DataAreaFocusOut() override { mCalls << QStringLiteral("FocusOut"); }
    bool IsDataAreaActive() const override { return mActive; }
    bool IsDataAreaFocusFrameEnabled() const override { return mFocusFrameEnabled; }

    ZLinearAxis* mHorizontal = nullptr;
    ZLinearAxis* mVertical = nullptr;
    ZLinearAxis* mReference = nullptr;
    int mAxisInteractionMode = 0;
    int mInteractionState = 0;
    bool mWantsFrame = false;
    bool mActive = false;
    bool mFocusFrameEnabled = false;
    QStringList mCalls;
    QSet<ZLinearAxis*> mMoved;
};
