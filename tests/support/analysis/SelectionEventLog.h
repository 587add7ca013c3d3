/*
 * Turns selection events into short text lines that a test can compare in order. Following a set
 * or a scope connects a handler for each of four events: added, updated, activation and removed.
 * Each handler writes its line first, update handlers then keep their arguments, and set handlers
 * call the test's hook last. Sets and scopes share one list of lines, so the order of events
 * across them can be checked, and the first word of a line tells which raised it.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionScope.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZSelectionSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZSelectionUpdatedEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>
#include <QVector>

#include <functional>

// Writes one line per selection event of the sets and scopes it follows: who raised it, the event, and
// the selection concerned ("set updated [2,3]"). Keeps the arguments of every update, and may call a
// test's hook from inside a set's event.
class SelectionEventLog : public ZEventHandlerHost
{
public:
    // Builds the part of a line after the event's name. An index range from 2 to 3 reads "[2,3]",
    // a value range from 1 to 4 reads "values 1..4", and a type without a case of its own reads
    // "none".
    static QString Describe(const ZSelection& selection)
    {
        switch (selection.mType) {
        case ZSelection::IndexRange:
            return QStringLiteral("[%1,%2]").arg(selection.mLowerIndex).arg(selection.mUpperIndex);
        case ZSelection::ValueRange:
            return QStringLiteral("values %1..%2")
                .arg(selection.mLowerValue.GetValue())
                .arg(selection.mUpperValue.GetValue());
        case ZSelection::All:
            return QStringLiteral("all");
        default:
            return QStringLiteral("none");
        }
    }

    void Follow(ZSelectionSet& set)
    {
        set.SelectionAdded.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnSetAdded));
        set.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnSetUpdated));
        set.ActivationChanged.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnSetActivation));
        set.SelectionRemoved.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnSetRemoved));
    }
    // Scope events write lines but never call the hook.
    void Follow(ZSelectionScope& scope)
    {
        scope.SelectionAdded.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnScopeAdded));
        scope.SelectionUpdated.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnScopeUpdated));
        scope.ActivationChanged.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnScopeActivation));
        scope.SelectionRemoved.AddHandler(ZTwoArgDelegate(this, &SelectionEventLog::OnScopeRemoved));
    }

    QStringList mLines;
    // Updates of sets and scopes together, in the order of their "updated" lines, so the second
    // entry belongs to the second such line as long as a test clears both lists together.
    QVector<ZData::ZSelectionUpdatedEventArgs> mUpdates;
    // Called inside every event of a followed set, after the line is written.
    std::function<void(ZSelectionSet&)> mOnSetEvent;

private:
    void Note(const char* what, const ZSelection& selection)
    {
        // The event text ends in a space, which separates it from the description.
        mLines << QLatin1String(what) + Describe(selection);
    }
    void Hook(ZSelectionSet& set)
    {
        // Calling an empty std::function would throw, so a log without a hook skips it. A hook
        // that changes its set may bring the handlers in again before it returns, so it needs a
        // condition that ends this.
        if (mOnSetEvent)
            mOnSetEvent(set);
    }
    void OnSetAdded(ZSelectionSet& set, ZData::ZSelectionEventArgs& args)
    {
        Note("set added ", args.mSelection);
        Hook(set);
    }
    void OnSetUpdated(ZSelectionSet& set, ZData::ZSelectionUpdatedEventArgs& args)
    {
        Note("set updated ", args.mSelection);
        // Kept before the hook runs, so the hook already finds this update in the list, and an
        // update it causes itself comes after this one.
        mUpdates << args;
        Hook(set);
    }
    void OnSetActivation(ZSelectionSet& set, ZData::ZSelectionEventArgs& args)
    {
        // One event covers both directions; the selection's active flag picks the word.
        Note(args.mSelection.mActive ? "set activated " : "set deactivated ", args.mSelection);
        Hook(set);
    }
    void OnSetRemoved(ZSelectionSet& set, ZData::ZSelectionEventArgs& args)
    {
        Note("set removed ", args.mSelection);
        Hook(set);
    }
    void OnScopeAdded(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
    {
        Note("scope added ", args.mSelection);
    }
    void OnScopeUpdated(ZSelectionScope&, ZData::ZSelectionUpdatedEventArgs& args)
    {
        Note("scope updated ", args.mSelection);
        mUpdates << args;
    }
    void OnScopeActivation(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
    {
        // The same text for both directions, so a test can't tell from a scope's line whether the
        // selection became active.
        Note("scope activation ", args.mSelection);
    }
    void OnScopeRemoved(ZSelectionScope&, ZData::ZSelectionEventArgs& args)
    {
        Note("scope removed ", args.mSelection);
    }
};
