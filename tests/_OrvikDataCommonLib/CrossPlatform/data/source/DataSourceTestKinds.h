/*
 * Gives data source tests two recorders. EventLog subscribes to a source's change events and
 * writes each as a line of text; FakeServices registers itself as the repository side, answers
 * lookups from its maps and notes the calls it receives. Its Delete and Undelete move a source
 * between those maps, set its deleted flag and fire the matching event. Tests compare the recorded
 * lines to check what happened and in which order.
 */
#pragma once

#include "tests/support/data/TestDataSource.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSourceServices.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZDataSourceFace.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QMap>
#include <QStringList>

// Writes one line per event heard, in order.
class EventLog : public ZEventHandlerHost
{
public:
    // One log may listen to several sources, but the handlers ignore the sender: the lines land in
    // one list without saying whose they are.
    void Listen(ZData::IDataSource& source)
    {
        source.NameChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnName));
        source.VisibilityChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnVisibility));
        source.BaseUnitChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnBaseUnit));
        source.DefaultUnitChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnUnit));
        source.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnFormat));
        source.NamingConventionChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnNaming));
        source.ShowUnitsChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnShowUnits));
        source.ShowSymbolChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnShowSymbol));
        source.ErrorChanged.AddHandler(ZTwoArgDelegate(this, &EventLog::OnError));
    }
    // Empties the log as it reads it, so the next call returns only what was heard in between.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

    QStringList mLines;
    // A "format" line carries no values, so the formatters are kept here. They show the latest
    // such event only, and Take does not reset them.
    ZNumberFormatter mLastOldFormat;
    ZNumberFormatter mLastNewFormat;

private:
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs& a)
    {
        // The two names go in with one arg call, so a name that itself contains "%3" is not filled
        // in again.
        mLines << QStringLiteral("name %1 '%2'>'%3'").arg(a.mNameKind).arg(a.mOldName, a.mNewName);
    }
    void OnVisibility(ZData::IDataSource&, ZData::ZVisibilityChangedEventArgs& a)
    {
        mLines << QStringLiteral("visible %1>%2").arg(a.mOldVisible).arg(a.mNewVisible);
    }
    void OnBaseUnit(ZData::IDataSource&, ZData::ZUnitChangedEventArgs& a)
    {
        mLines << QStringLiteral("base %1>%2 %3").arg(a.mOldUnit).arg(a.mNewUnit).arg(a.mValue);
    }
    void OnUnit(ZData::IDataSource&, ZData::ZUnitChangedEventArgs& a)
    {
        mLines << QStringLiteral("unit %1>%2 %3").arg(a.mOldUnit).arg(a.mNewUnit).arg(a.mValue);
    }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs& a)
    {
        mLastOldFormat = a.mOldFormat;
        mLastNewFormat = a.mNewFormat;
        mLines << QStringLiteral("format");
    }
    void OnNaming(ZData::IDataSource&, ZData::ZNamingConventionEventArgs& a)
    {
        // New comes before old here, unlike the other lines: "naming 2<1" means 1 became 2.
        mLines << QStringLiteral("naming %1<%2").arg(a.mNewConvention).arg(a.mOldConvention);
    }
    void OnShowUnits(ZData::IDataSource&, ZData::ZMeasurementShowUnitsArgs& a)
    {
        mLines << QStringLiteral("showunits %1").arg(a.mShowUnits);
    }
    void OnShowSymbol(ZData::IDataSource&, ZData::ZShowMeasurementSymbolArgs& a)
    {
        mLines << QStringLiteral("showsymbol %1").arg(a.mShowSymbol);
    }
    void OnError(ZData::IDataSource&, ZData::ZErrorChangedEventArgs&) { mLines << QStringLiteral("error"); }
};

// The repository's side as the data sources see it.
class FakeServices : public IDataSourceServices
{
public:
    // Keep one alive at a time: the destructor registers null, whichever services were registered
    // since.
    FakeServices() { Register(this); }
    ~FakeServices() override { Register(nullptr); }

    // Gives null for an id that is not live; a deleted source is found only through
    // FindDeletedDataSource.
    ZData::IDataSource* FindDataSource(const QUuid& id) override { return mLive.value(id, nullptr); }
    ZData::IDataSource* FindDeletedDataSource(const QUuid& id) override
    {
        return mDeleted.value(id, nullptr);
    }
    void OnLongNameChanged(ZDataSource&, const QString& oldName, const QString& newName) override
    {
        mCalls << QStringLiteral("repo long '%1'>'%2'").arg(oldName, newName);
    }
    void OnSymbolNameChanged() override { mCalls << QStringLiteral("repo symbol"); }
    void RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& a) override
    {
        // Notes the old type and old base unit only; the new values are not in the line.
        mCalls << QStringLiteral("repo generic %1 %2").arg(a.mOldGenericType).arg(a.mOldBaseUnit);
    }

    // What the repository does when it deletes and undeletes a source.
    void Delete(TestSource& source, bool keptForUndo)
    {
        // The maps and the flag change before the event fires, so a handler that looks the source
        // up already sees it as deleted. Naming ZDataSource in the call picks that class's GetEUID
        // without virtual dispatch.
        mLive.remove(source.ZDataSource::GetEUID());
        // Without this the source is in neither map, and both lookups return null.
        if (keptForUndo)
            mDeleted.insert(source.ZDataSource::GetEUID(), &source);
        source.SetDeleted(true);
        ZData::ZDataSourceDeletedEventArgs args(&source, keptForUndo);
        source.FireDeleted(args);
    }
    void Undelete(TestSource& source)
    {
        // Mirrors Delete, again with the event last. The source becomes live even if it was not
        // kept for undo, as removing a missing key does nothing.
        mDeleted.remove(source.ZDataSource::GetEUID());
        mLive.insert(source.ZDataSource::GetEUID(), &source);
        source.SetDeleted(false);
        ZData::ZDataSourceUndeletedEventArgs args(&source);
        source.FireUndeleted(args);
    }

    // The maps only borrow their sources: nothing here deletes one, so a source must outlive its
    // entry.
    QMap<QUuid, ZData::IDataSource*> mLive;
    QMap<QUuid, ZData::IDataSource*> mDeleted;
    // Grows until a test clears it; EventLog::Take has no counterpart here.
    QStringList mCalls;
};
