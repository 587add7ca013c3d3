/*
 * Turns the events of a parameter control into lines of text that a test can compare with a list
 * of expected strings. Listen connects a handler to each event; most handlers pass their arguments
 * to LogValue, LogRow or LogParameter, which share one format per kind of event, and a rename
 * writes its own line. The lines gather in mLines in the order in which the events arrive, until
 * Take hands them over. mNames and mRowValueId are read while an event is logged, so they must be
 * set before the change that raises it.
 */
#pragma once

#include "tests/support/QtPrinters.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterControl.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/IDataParameterRowAccessor.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QStringList>

// Writes one line per event of a parameter manager: the event's name, the group and number, and what
// the event is about (the value change, the parameter, or the run's name read from the row).
class ParameterEventLog : public ZEventHandlerHost
{
public:
    // Call this before the changes under test, since events raised earlier leave no line.
    void Listen(ZData::IDataParameterControl& control)
    {
        using Log = ParameterEventLog;
        control.RunNameChanged.AddHandler(ZTwoArgDelegate(this, &Log::OnRunNameChanged));
        control.RunParameterValueChanged.AddHandler(ZTwoArgDelegate(this, &Log::OnRunValueChanged));
        control.TrialNameChanged.AddHandler(ZTwoArgDelegate(this, &Log::OnTrialNameChanged));
        control.TrialParameterValueChanged.AddHandler(ZTwoArgDelegate(this, &Log::OnTrialValueChanged));
        control.RunDeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnRunDeleted));
        control.RunUndeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnRunUndeleted));
        control.TrialDeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnTrialDeleted));
        control.TrialUndeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnTrialUndeleted));
        control.RunParameterAdded.AddHandler(ZTwoArgDelegate(this, &Log::OnRunParameterAdded));
        control.TrialParameterAdded.AddHandler(ZTwoArgDelegate(this, &Log::OnTrialParameterAdded));
        control.ParameterDeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnParameterDeleted));
        control.ParameterUndeleted.AddHandler(ZTwoArgDelegate(this, &Log::OnParameterUndeleted));
        control.ParameterRenamed.AddHandler(ZTwoArgDelegate(this, &Log::OnParameterRenamed));
    }

    // Empties the log as it answers, so each call gives the lines written since the one before and
    // a test can check one step at a time.
    QStringList Take()
    {
        QStringList lines = mLines;
        mLines.clear();
        return lines;
    }

    // Names parameters in the lines; others show as "?".
    QMap<QUuid, QString> mNames;
    // The parameter whose value a row event reads from its row.
    QUuid mRowValueId;
    QStringList mLines;

private:
    using Control = ZData::IDataParameterControl;
    // An invalid QVariant would convert to an empty string and look like an empty text value; the
    // word keeps the two apart.
    static QString Text(const QVariant& value)
    {
        return value.isValid() ? value.toString() : QStringLiteral("invalid");
    }
    QString Name(const QUuid& id) const { return mNames.value(id, QStringLiteral("?")); }
    void LogValue(const char* event, const ZData::ZDataParameterValueChangedEventArgs& args)
    {
        // The last three texts go into a single arg call, so a parameter name or value that
        // contains something like "%5" is not taken for a placeholder. With group 1, number 2 and
        // a parameter named Mass, a change from 3 to 4 reads "RunValue 1 #2 Mass: 3 -> 4".
        mLines << QStringLiteral("%1 %2 #%3 %4: %5 -> %6")
                      .arg(QLatin1String(event))
                      .arg(args.Group)
                      .arg(args.Number)
                      .arg(Name(args.ParameterId), Text(args.OldValue), Text(args.NewValue));
    }
    // Three outcomes stay distinct: "no row" when the event carries none, "no value" when GetValue
    // answers anything but 0, and otherwise the value as Text shows it, which may be "invalid". A
    // row whose value is "Run 2" gives "RunDeleted 1 #2 Run 2".
    void LogRow(const char* event, const ZData::ZDataParameterRowChangedEventArgs& args)
    {
        QString row = QStringLiteral("no row");
        QVariant value;
        if (args.Row)
            row = args.Row->GetValue(mRowValueId, value) == 0 ? Text(value) : QStringLiteral("no value");
        mLines << QStringLiteral("%1 %2 #%3 %4")
                      .arg(QLatin1String(event))
                      .arg(args.Group)
                      .arg(args.Number)
                      .arg(row);
    }
    // These events concern a parameter of a whole group, so the line has no number: "RunAdded 1
    // Mass".
    void LogParameter(const char* event, const ZData::ZDataGroupParameterEventArgs& args)
    {
        mLines << QStringLiteral("%1 %2 %3")
                      .arg(QLatin1String(event))
                      .arg(args.Group)
                      .arg(Name(args.ParameterId));
    }
    void OnRunNameChanged(Control&, ZData::ZDataParameterValueChangedEventArgs& a)
    {
        LogValue("RunNameChanged", a);
    }
    // The label is shorter than the event's name, and expected lines must use the label.
    void OnRunValueChanged(Control&, ZData::ZDataParameterValueChangedEventArgs& a)
    {
        LogValue("RunValue", a);
    }
    void OnTrialNameChanged(Control&, ZData::ZDataParameterValueChangedEventArgs& a)
    {
        LogValue("TrialNameChanged", a);
    }
    void OnTrialValueChanged(Control&, ZData::ZDataParameterValueChangedEventArgs& a)
    {
        LogValue("TrialValue", a);
    }
    void OnRunDeleted(Control&, ZData::ZDataParameterRowChangedEventArgs& a) { LogRow("RunDeleted", a); }
    void OnRunUndeleted(Control&, ZData::ZDataParameterRowChangedEventArgs& a) { LogRow("RunUndeleted", a); }
    void OnTrialDeleted(Control&, ZData::ZDataParameterRowChangedEventArgs& a) { LogRow("TrialDeleted", a); }
    void OnTrialUndeleted(Control&, ZData::ZDataParameterRowChangedEventArgs& a)
    {
        LogRow("TrialUndeleted", a);
    }
    void OnRunParameterAdded(Control&, ZData::ZDataGroupParameterEventArgs& a)
    {
        LogParameter("RunAdded", a);
    }
    void OnTrialParameterAdded(Control&, ZData::ZDataGroupParameterEventArgs& a)
    {
        LogParameter("TrialAdded", a);
    }
    // "Deleted" by itself stands for a parameter; deleted rows read "RunDeleted" or
    // "TrialDeleted".
    void OnParameterDeleted(Control&, ZData::ZDataGroupParameterEventArgs& a) { LogParameter("Deleted", a); }
    void OnParameterUndeleted(Control&, ZData::ZDataGroupParameterEventArgs& a)
    {
        LogParameter("Undeleted", a);
    }
    void OnParameterRenamed(Control&, ZData::ZDataParameterNameChangedEventArgs& a)
    {
        // Both names come from the event and not from mNames, so a rename reads in full even for a
        // parameter the test has not named, as in "Renamed 1 Mass -> Weight".
        mLines << QStringLiteral("Renamed %1 %2 -> %3").arg(a.Group).arg(a.OldName, a.NewName);
    }
};
