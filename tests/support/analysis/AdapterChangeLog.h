/*
 * Subscribes to an adapter's change event on construction and keeps one line of text per event, in
 * the order raised, for a test to compare.
 */
#pragma once

#include "_OrvikDataCommonLib/CrossPlatform/data/adapters/ZDataAdapter.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

// Writes the rows and change type of each change an adapter raises.
class AdapterChangeLog : public ZEventHandlerHost
{
public:
    explicit AdapterChangeLog(ZDataAdapter& adapter)
    {
        adapter.DataChanged.AddHandler(ZTwoArgDelegate(this, &AdapterChangeLog::OnChanged));
    }
    QStringList mLines;

private:
    void OnChanged(ZData::IDataRead&, ZData::ZDataChangedEventArgs& args)
    {
        // Rows 2 to 5 with change type 1 give "2-5 type 1".
        mLines << QStringLiteral("%1-%2 type %3")
                      .arg(args.mFirstIndex)
                      .arg(args.mLastIndex)
                      .arg(args.mChangeType);
    }
};
