// Every catalog query answered from the starter catalog that ships in resources/.
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>
#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// The build copies resources/ into the program folder; the tests read the copy, as the program does.
QString SourceResources()
{
    // Qt can only answer this once a QCoreApplication object exists. Without one it warns and
    // returns an empty path, so the test program must create one before the fixtures run.
    return QCoreApplication::applicationDirPath();
}

// Flattens a result to one line that a table row can compare: {"Voltage 1", 0} and {"Voltage 2",
// 1} become "Voltage 1=0|Voltage 2=1". Order and duplicates are kept, and an empty list gives an
// empty string. Names must hold no marker such as %1, because the second arg() fills the lowest
// marker left and would put the number inside the name.
QString Pairs(const QList<QPair<QString, int>>& pairs)
{
    QStringList out;
    for (const auto& p : pairs)
        out << QStringLiteral("%1=%2").arg(p.first).arg(p.second);
    return out.join(QLatin1Char('|'));
}

// Some queries fill a QVector and others a QList, which are separate types in Qt 5, so both need
// an overload. In Qt 6 the two names mean one type and this would repeat the function above.
QString Pairs(const QVector<QPair<QString, int>>& pairs)
{
    return Pairs(pairs.toList());
}

// QVariant decides the text, and the expected strings rely on it: a bool prints as "true" or
// "false", the double 0.05 as "0.05". An empty list gives "", which is how the timer rows express
// "no timers".
template <typename T> QString Join(const QList<T>& values)
{
    QStringList out;
    for (const T& v : values)
        out << QVariant::fromValue(v).toString();
    return out.join(QLatin1Char('|'));
}

// GoogleTest builds a new fixture object for each test, so a string changed in one test's mInfo
// can't reach the next. The resource folder is not a member and is shared by the whole process,
// which is why TearDown has to reset it.
class StarterCatalog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder must be set before Load(), which takes no path of its own. The string maps
        // come last, once the catalog has its data. If either ASSERT fails, GoogleTest skips the
        // test body, so no query runs against a half-prepared catalog.
        SetResourceDir(QDir(SourceResources()));
        ASSERT_TRUE(mCatalog.Load());
        ASSERT_TRUE(mInfo.BuildStringMaps(QStringLiteral("enu")));
        // Ends in a slash, so a row can build its expected path by adding just the file name.
        mImages = QDir(SourceResources()).absolutePath() + QStringLiteral("/Images/Hardware/");
    }
    // GoogleTest calls this even when an ASSERT in SetUp failed, so the folder setting never
    // outlives a test. A default QDir is also what the process-wide test at the end of the
    // fixtures sets for itself.
    void TearDown() override { SetResourceDir(QDir()); }

    // Must stay declared above mInfo: members are built in declaration order, and mInfo is
    // initialised from this one. Both exist before SetUp loads any data.
    ZDatasheetCatalog mCatalog;
    ZHWResourceInfo mInfo { mCatalog };
    QString mImages;
};

// Each row runs one query, or a few related ones, and turns the answer into text, so results of
// very different types share a single comparison. To add a query, add a row whose lambda returns a
// string and which shows failure as a distinct word such as "none" or "false".
TEST_F(StarterCatalog, AnswersEveryQuery)
{
    const ZDatasheetCatalog& c = mCatalog;
    const ZHWResourceInfo& r = mInfo;
    const struct
    {
        const char* what;
        // The lambdas capture the locals by reference, so c and r have to be declared before this
        // table and outlive it. Whatever a lambda returns must convert to QString.
        std::function<QString()> actual;
        QString expected;
    } cases[] = {
        // Sensors and measurements.
        { "sensor element",
            [&] {
                // Here the caller supplies an element from its own document. Other rows pass a
                // null QDomElement instead, so both ways of receiving the result are covered.
                QDomDocument d;
                QDomElement e = d.createElement("Sensor");
                d.appendChild(e);
                return c.GetSensorElement(1130, e)
                    ? e.attribute("ID") + "/" + QString::number(e.elementsByTagName("Measurement").count())
                    : "none";
            },
            "1130/5" },
        { "sensor element of an unknown id",
            [&] {
                QDomElement e;
                // The condition groups as (call || !e.isNull()), and || runs its left side first,
                // so the element is inspected after the call. The row fails if the call reports
                // success and also if it returns false but has filled the element.
                return c.GetSensorElement(0, e) || !e.isNull() ? "filled" : "none";
            },
            "none" },
        { "measurement element by id",
            [&] {
                QDomElement e;
                c.GetSensorElement(1130, e);
                // Measurement 100 carries the Value 343. No measurement 99 exists in this sensor,
                // and the search must then give a null element.
                return FindMeasurementElementById(e, 100).attribute("Value") + "/"
                    + (FindMeasurementElementById(e, 99).isNull() ? "null" : "found");
            },
            "343/null" },
        { "entry",
            [&] {
                // The result is tested before use, since an unknown id gives something false, as
                // the next row checks.
                auto e = c.FindEntry(33000);
                return e ? e->mName + "/" + e->mElement.attribute("ID") : "none";
            },
            "Sound Sensor/33000" },
        { "entry of an unknown id", [&] { return c.FindEntry(5) ? "found" : "none"; }, "none" },
        { "measurement ids with ordinals",
            [&] {
                // Names may repeat: "Voltage 1" stands at both 0 and 2. The result is therefore a
                // list of pairs; a map keyed by name would lose entries.
                QList<QPair<QString, int>> l;
                c.GetSensorMeasurementIds(235, l);
                return Pairs(l);
            },
            "Voltage 1=0|Voltage 2=1|Voltage 1=2|Voltage 2=3|Voltage 1 10x=4|Voltage 2 10x=5" },
        { "default units of a length measurement",
            [&] {
                // Both outputs are unit codes, and other rows give their meaning: 1280 is "m", and
                // its group also holds cm (1281) and yd (1285).
                int m = 0, u = 0;
                return c.GetMeasurementDefaultUnits(1130, 1, m, u) ? QString("%1/%2").arg(m).arg(u) : "false";
            },
            "1280/1284" },
        { "default units named by the measurement",
            [&] {
                int m = 0, u = 0;
                return c.GetMeasurementDefaultUnits(2082, 1, m, u) ? QString("%1/%2").arg(m).arg(u) : "false";
            },
            "2304/2305" },
        { "default units of a temperature",
            [&] {
                // Other rows show that 512 is °C and 513 is degF, so one sensor yields a metric
                // default first and a US default second.
                int m = 0, u = 0;
                return c.GetMeasurementDefaultUnits(1001, 1, m, u) ? QString("%1/%2").arg(m).arg(u) : "false";
            },
            "512/513" },
        { "default units without a unit",
            [&] {
                // A known sensor whose measurement has no unit answers false, the same as the
                // unknown sensor in the next row. A caller can't tell the two apart from the
                // return value.
                int m = 0, u = 0;
                return c.GetMeasurementDefaultUnits(22128, 0, m, u) ? "true" : "false";
            },
            "false" },
        { "default units of an unknown sensor",
            [&] {
                int m = 0, u = 0;
                return c.GetMeasurementDefaultUnits(9999, 1, m, u) ? "true" : "false";
            },
            "false" },
        { "sensor flag 24",
            [&] { return QString("%1/%2").arg(c.SensorHasFlag(130, 24)).arg(c.SensorHasFlag(1001, 24)); },
            "1/0" },
        { "twins",
            [&] {
                // The link is checked from both ends: 2041 gives 2097 and 2097 gives 2041,
                // likewise 2501 and 2502. A sensor without a twin gives -1.
                return QString("%1/%2/%3/%4/%5")
                    .arg(c.GetTwinSensorId(2041))
                    .arg(c.GetTwinSensorId(2097))
                    .arg(c.GetTwinSensorId(2501))
                    .arg(c.GetTwinSensorId(2502))
                    .arg(c.GetTwinSensorId(130));
            },
            "2097/2041/2502/2501/-1" },
        { "catalog list name", [&] { return c.GetSensorListName(1001); }, "Temperature Sensor (TS-100)" },
        // Groups.
        { "sensor group by id", [&] { return QString::number(c.SensorGroupContains(1001, 3)); }, "1" },
        { "sensor group by range",
            [&] {
                // arg() takes a bool as an int, so true prints as 1 and false as 0. Sensor 20150
                // falls inside a range of group 25 and 20300 falls outside.
                return QString("%1/%2")
                    .arg(c.SensorGroupContains(20150, 25))
                    .arg(c.SensorGroupContains(20300, 25));
            },
            "1/0" },
        { "missing sensor group", [&] { return QString::number(c.SensorGroupContains(1001, 999)); }, "0" },
        { "sensor group entries in list order",
            [&] {
                // The second number of each pair is a sensor id here, and the order is that of the
                // list itself.
                QList<QPair<QString, int>> l;
                c.GetSensorGroupEntries(6, l);
                return Pairs(l);
            },
            "pH Sensor=3005|Voltage Probe=3006|Light Sensor=3007" },
        { "group sensor ids with tags",
            [&] {
                QVector<QPair<QString, int>> l;
                c.GetGroupSensorIds(16, l);
                return Pairs(l);
            },
            "Photogate=22128|DigitalAdapter=266|GateAdapter=2055" },
        { "interface groups",
            [&] {
                // Has to agree with the next row, which lists the members of group 1: 1025 and 24
                // are among them and 13 is not. A change to that group in the catalog touches both
                // rows.
                return QString("%1/%2/%3")
                    .arg(c.IsInterfaceInGroup(1025, 1))
                    .arg(c.IsInterfaceInGroup(24, 1))
                    .arg(c.IsInterfaceInGroup(13, 1));
            },
            "1/1/0" },
        { "group interfaces in document order",
            [&] {
                QVector<QPair<QString, int>> l;
                c.GetGroupInterfaces(1, l);
                return Pairs(l);
            },
            "NimboHeartRate=24|Skerrit3=1024|NimboTemperature=1025|KobriCart=1029|NimboVoltage=1031|"
            "NimboGate=1048|NimboActuvo=1057" },
        { "output groups",
            [&] {
                // The output comes first and the group second. Output 1 is in group 1 and output 5
                // is not, so swapped arguments would show up in the second answer.
                return QString("%1/%2/%3/%4")
                    .arg(c.OutputGroupContains(1, 1))
                    .arg(c.OutputGroupContains(5, 1))
                    .arg(c.OutputGroupContains(12, 2))
                    .arg(c.OutputGroupContains(14, 3));
            },
            "1/0/1/1" },
        // Interfaces and outputs.
        { "interface element",
            [&] {
                // An interface can be fetched in two ways: this overload returns the element, and
                // the one in the next row fills the caller's element and returns a bool.
                QDomElement e = c.GetInterfaceElement(13);
                return e.attribute("SupportsLogging") + "/"
                    + QString::number(e.elementsByTagName("Channel").count());
            },
            "1/52" },
        { "interface element filled",
            [&] {
                QDomDocument d;
                QDomElement e = d.createElement("Interface");
                d.appendChild(e);
                return c.GetInterfaceElement(14, e) ? e.firstChildElement("Channel").attribute("SensorID")
                                                    : "none";
            },
            "33001" },
        { "unknown interface element",
            [&] {
                QDomElement e;
                // An unknown type has to fail in both overloads, as a null element from the first
                // and as false from the second.
                return c.GetInterfaceElement(99).isNull() && !c.GetInterfaceElement(99, e) ? "null" : "found";
            },
            "null" },
        { "output element",
            [&] {
                QDomElement e;
                // If VoltageLimit were missing, Qt would give empty attributes from a null
                // element. The text would then be "/" and the comparison would fail without a
                // crash.
                return c.GetOutputElement(1, e) ? e.firstChildElement("VoltageLimit").attribute("Default")
                        + "/" + e.firstChildElement("VoltageLimit").attribute("Min")
                                                : "none";
            },
            "10/-10" },
        { "unknown output element",
            [&] {
                QDomElement e;
                return c.GetOutputElement(3, e) ? "found" : "none";
            },
            "none" },
        // Units and generic measurements.
        { "units by name",
            [&] {
                // The empty name gives 0, meaning no unit, while an unknown name gives -1. Code
                // that looks for bad names must therefore test for less than 0, as the consistency
                // test below does.
                return QString("%1/%2/%3/%4")
                    .arg(c.FindUnit("s"))
                    .arg(c.FindUnit("degF"))
                    .arg(c.FindUnit(""))
                    .arg(c.FindUnit("furlong"));
            },
            "256/513/0/-1" },
        { "generic measurement by name",
            [&] {
                // Unlike FindUnit, this reports an unknown name as 0, so the two results need
                // different checks.
                return QString("%1/%2")
                    .arg(c.FindGenericMeasurement("Temperature"))
                    .arg(c.FindGenericMeasurement("Nothing"));
            },
            "5/0" },
        { "unit conversion",
            [&] {
                // The factor is applied first and the offset added after it. From 512 (°C) to 513
                // (°F), 100 becomes 100 * 1.8 + 32 = 212.
                double f = 0, o = 0;
                return c.ConvertUnit(512, 513, f, o) ? QString("%1/%2").arg(f).arg(o) : "false";
            },
            "1.8/32" },
        { "frequency conversion",
            [&] {
                // From kHz (7937) to Hz (7936) there is only a factor, so 5 becomes 5000.
                double f = 0, o = 0;
                return c.ConvertUnit(7937, 7936, f, o) ? QString("%1/%2").arg(f).arg(o) : "false";
            },
            "1000/0" },
        { "same unit",
            [&] {
                // The offset starts at 5 so that the expected 0 proves the call writes it. Leaving
                // the outputs alone when both units are equal would not pass.
                double f = 0, o = 5;
                return c.ConvertUnit(1280, 1280, f, o) ? QString("%1/%2").arg(f).arg(o) : "false";
            },
            "1/0" },
        { "across groups",
            [&] {
                // 256 is seconds and 7936 is Hz. They belong to different groups, so there is no
                // conversion, even though the quantities are related.
                double f = 0, o = 0;
                return c.ConvertUnit(256, 7936, f, o) ? "true" : "false";
            },
            "false" },
        { "unknown unit in a group",
            [&] {
                // A code close to a real group is not enough: 1295 is no known unit, so converting
                // 1280 to it must fail.
                double f = 0, o = 0;
                return c.ConvertUnit(1280, 1295, f, o) ? "true" : "false";
            },
            "false" },
        { "unit group of a unit",
            [&] {
                // A group can be found through one of its units or through its own name, and the
                // argument not used is left empty. The default that comes back belongs to the
                // group: asking for cm, which is 1281, still gives 1280.
                QVector<int> u;
                int d = 0;
                return c.ParseUnitGroups("cm", "", u, d)
                    ? QString("%1/%2/%3").arg(u.size()).arg(u.first()).arg(d)
                    : "false";
            },
            "9/1280/1280" },
        { "unit group by name",
            [&] {
                QVector<int> u;
                int d = 0;
                c.ParseUnitGroups("", "Frequency", u, d);
                QStringList s;
                for (int x : u)
                    s << QString::number(x);
                return s.join(",") + "/" + QString::number(d);
            },
            "7936,7937,7938,7939/7936" },
        { "unit group of an unknown unit",
            [&] {
                // The list starts with one entry so that the expected size 0 proves a failed
                // lookup empties it. The default must become -1, which can't be mistaken for "no
                // unit".
                QVector<int> u { 1 };
                int d = 0;
                return c.ParseUnitGroups("furlong", "", u, d) ? "true"
                                                              : QString("%1/%2").arg(u.size()).arg(d);
            },
            "0/-1" },
        // Timers.
        { "timers of one photogate, by name",
            [&] {
                // Starting with a 7 shows that timers are appended and earlier entries kept,
                // unlike ParseUnitGroups, which clears its list. The new ids follow the order of
                // the timers' names, which is why the numbers look unsorted.
                QList<int> t { 7 };
                c.GetTimersForDevices({ 22128 }, t);
                return Join(t);
            },
            "7|21007|21002|21006|21008|21003|21005|21001" },
        { "timers of two photogates",
            [&] {
                // Repeated ids count. Two photogates give a different set of timers from one, so
                // the device list must not be reduced to unique ids.
                QList<int> t;
                c.GetTimersForDevices({ 22128, 22128 }, t);
                return Join(t);
            },
            "21035|21034|21032|21030" },
        { "photogate and pad",
            [&] {
                // The pad (22133) changes the answer completely: a photogate with it offers just
                // 21018 and none of the single-gate timers.
                QList<int> t;
                c.GetTimersForDevices({ 22133, 22128 }, t);
                return Join(t);
            },
            "21018" },
        { "two photogates and pad",
            [&] {
                // The pad stands between the gates here and came first in the row above, so the
                // match can't depend on the pad being in one fixed place.
                QList<int> t;
                c.GetTimersForDevices({ 22128, 22133, 22128 }, t);
                return Join(t);
            },
            "21019" },
        { "pad with something else",
            [&] {
                // Adding sensor 1001 to the pair that gave 21018 leaves no timer at all. A device
                // the pad timers don't use spoils the match; it is not ignored.
                QList<int> t;
                c.GetTimersForDevices({ 22133, 22128, 1001 }, t);
                return Join(t);
            },
            "" },
        { "no photogate",
            [&] {
                QList<int> t;
                c.GetTimersForDevices({ 1001 }, t);
                return Join(t);
            },
            "" },
        { "timer definition",
            [&] {
                // The outputs form two sets matched by index: m with v, and cn with cv. For timer
                // 21001, "Flag Length" belongs to 0.05. Entries must be added to both lists of a
                // set together.
                QString n;
                QStringList m, cn;
                QList<bool> v;
                QList<double> cv;
                c.GetTimerDefinition(21001, n, m, v, cn, cv);
                return n + ";" + m.join("|") + ";" + Join(v) + ";" + cn.join("|") + ";" + Join(cv);
            },
            "One Gate: Time in Gate;Time In Gate|Speed;true|true;Flag Length;0.05" },
        { "unknown timer",
            [&] {
                QString n;
                QStringList m, cn;
                QList<bool> v;
                QList<double> cv;
                return c.GetTimerDefinition(1, n, m, v, cn, cv) ? "true" : "false";
            },
            "false" },
        { "UK timer definition, times only",
            [&] {
                // This row and the next ask for the same timer, 21003, with different second and
                // third arguments. The first gets three names and the second gets two, so the id
                // alone doesn't settle the definition.
                QString n;
                QStringList m, cn;
                QList<bool> v;
                QList<double> cv;
                c.GetUKTimerDefinition(21003, 2, 1, n, m, v, cn, cv);
                return m.join("|") + ";" + Join(v);
            },
            "Position|Velocity|Acceleration;false|false|false" },
        { "UK timer definition, all kinds, other gate",
            [&] {
                QString n;
                QStringList m, cn;
                QList<bool> v;
                QList<double> cv;
                c.GetUKTimerDefinition(21003, 35, 7, n, m, v, cn, cv);
                return m.join("|") + ";" + Join(v);
            },
            "Position|Velocity;false|true" },
        { "timer constants",
            [&] {
                // Four lists run in parallel, one position for each constant. The name and the
                // value must match what GetTimerDefinition gives for the same timer.
                QList<int> id;
                QStringList n, u;
                QList<double> v;
                c.GetTimerConstants(21001, id, n, u, v);
                return Join(id) + ";" + n.join("|") + ";" + u.join("|") + ";" + Join(v);
            },
            "10;Flag Length;cm;0.05" },
        // Localised names and strings.
        { "interface strings",
            [&] {
                // An interface key without a text comes back unchanged, and place markers such as
                // %1 are left for the caller to fill. TranslateSensorString differs: it adds a
                // star, so "Nope" becomes "Nope*", and the tag test below relies on that star.
                return r.TranslateInterfaceString("IfChanJoin") + "/" + r.TranslateInterfaceString("Unknown");
            },
            "%1 %2/Unknown" },
        { "sensor strings",
            [&] { return r.TranslateSensorString("ForceSensor") + "/" + r.TranslateSensorString("Nope"); },
            "Force Sensor/Nope*" },
        { "measurement strings",
            [&] {
                return r.TranslateMeasurementString("DateTimeMeas") + "/" + r.TranslateMeasurementName("Zzz");
            },
            "Date and Time/Zzz" },
        { "symbol strings",
            [&] {
                // A symbol without an entry passes through as it is, so "q" stays "q" while
                // "wavelen" becomes λ.
                return r.TranslateSymbolString("t") + "/" + r.TranslateSymbolString("wavelen") + "/"
                    + r.TranslateSymbolString("q");
            },
            "t/λ/q" },
        { "description strings",
            [&] {
                return r.TranslateDescriptionString("Absorbance") + "/" + r.TranslateDescriptionString("X");
            },
            "Absorbance of the sample at the chosen wavelength/X" },
        { "sensor names",
            [&] {
                // An unknown id gives an empty name, hence the double slash. Timers are named by
                // the same call, as 21018 shows.
                return r.GetSensorName(1130) + "/" + r.GetSensorName(9999) + "/" + r.GetSensorName(21018);
            },
            "Motion Sensor//Photogate and Time-of-Flight Pad" },
        { "sensor list name", [&] { return r.GetSensorListName(22128); }, "Photogate (PG-1)" },
        { "measurement names",
            [&] {
                // Measurement 9 doesn't exist and gives an empty name. "Voltage %1" keeps its
                // marker, so the parts are joined with + here; a later arg() would fill it in.
                return r.GetMeasurementName(33001, 1) + "/" + r.GetMeasurementName(33001, 9) + "/"
                    + r.GetMeasurementName(235, 2);
            },
            "Y//Voltage %1" },
        { "interface names",
            [&] {
                // An unknown interface still gets a readable name built from its number, "IFace
                // #77", where an unknown sensor gets an empty one.
                return r.GetInterfaceName(13) + "/" + r.GetInterfaceName(14) + "/" + r.GetInterfaceName(77);
            },
            "RQ940/This Computer/IFace #77" },
        { "interface list name", [&] { return r.GetInterfaceListName(1057); }, "Actuvo Control Board" },
        { "unit names",
            [&] {
                // The last five codes have no name and must give empty strings. Ten entries need
                // nine bars: four between the five names and five more after "yd".
                QStringList s;
                for (int u : { 256, 512, 7936, 2561, 1285, -1, 0, 0x8000, 0x8001, 9999 })
                    s << r.GetUnitName(u);
                return s.join("|");
            },
            "s|°C|Hz|°|yd|||||" },
        { "units the program names by code",
            [&] {
                // The expected names follow the order of these codes, so a code must be added or
                // removed at the same position in both.
                QStringList s;
                for (int u : { 256, 259, 260, 512, 1024, 1025, 1281, 1288, 1536, 2048, 2304, 2561, 3584, 3840,
                         4096, 4352, 4608, 5376, 7936, 7937, 10496 })
                    s << r.GetUnitName(u);
                return s.join("|");
            },
            "s|min|h|°C|V|mV|cm|nm|N|m/s²|m/s|°|A|L|L/s|Ω|µF|%|Hz|kHz|kg" },
        { "unit names by key",
            [&] {
                return r.GetUnitNameByKey("deg") + "/" + r.GetUnitNameByKey("rad") + "/"
                    + r.GetUnitNameByKey("zz");
            },
            "°/rad/" },
        { "generic measurement names",
            [&] {
                // An unknown measurement is named "None", not left empty. Code 5 gives
                // "Temperature", which is the reverse of the FindGenericMeasurement row.
                QStringList s;
                for (int g : { 1, 3, 5, 91, 999 })
                    s << r.GetGenericMeasurementName(g);
                return s.join("|");
            },
            "Time|Sample Number|Temperature|Wavelength|None" },
        { "unit name map",
            [&] {
                // Each unit text leads to its unit code and then its generic measurement: "°C"
                // gives 512 and 5, and 5 is Temperature. A text that is absent would give 0 and 0.
                const auto& m = r.GetUnitNameMap();
                return QString("%1,%2/%3,%4")
                    .arg(m.value("°C").first)
                    .arg(m.value("°C").second)
                    .arg(m.value("m").first)
                    .arg(m.value("m").second);
            },
            "512,5/1280,2" },
        { "unit text map",
            [&] {
                // Two codes share one 64-bit value, the generic measurement in the upper 32 bits
                // and the unit in the lower 32. For "°F" that is 5 * 4294967296 + 513 =
                // 21474836993. The shift and the mask take them apart again, so the value must
                // stay 64 bits wide.
                const auto& m = r.GetUnitTextMap();
                return QString("%1/%2/%3")
                    .arg(m.value("°F") >> 32)
                    .arg(m.value("°F") & 0xFFFFFFFF)
                    .arg(m.value("µs") & 0xFFFFFFFF);
            },
            "5/513/258" },
        { "generic types by name",
            [&] {
                auto p = r.GetGenericTypeByName().value("Angular Velocity");
                return QString("%1/%2").arg(p.first).arg(p.second);
            },
            "15/2816" },
        { "generic type texts",
            [&] {
                // The map is sorted by key, so firstKey() gives "Absorbance" until the catalog
                // gains an earlier name. Qt requires a map that isn't empty for this call.
                return r.GetGenericTypeTextMap().value("SoundLevel") + "/"
                    + r.GetGenericTypeTextMap().firstKey();
            },
            "Sound Level/Absorbance" },
        { "default unit of generic types",
            [&] {
                // Each output is printed by the arg() after the one whose call fills it, which
                // depends on C++17 evaluating such a chain from left to right. Type 3 succeeds
                // with unit 0, meaning it has none, while the unknown 999 returns false and leaves
                // x at 7.
                int a = 0, b = 0, x = 7;
                return QString("%1,%2/%3,%4/%5,%6")
                    .arg(r.GetDefaultUnitOfGenericType(9, a))
                    .arg(a)
                    .arg(r.GetDefaultUnitOfGenericType(3, b))
                    .arg(b)
                    .arg(r.GetDefaultUnitOfGenericType(999, x))
                    .arg(x);
            },
            "1,2304/1,0/0,7" },
        // Paths.
        { "icon paths",
            [&] { return r.GetIconPath(1001) + "|" + r.GetIcoPath(1001) + "|" + r.GetIconPath(9999); },
            mImages + "Temperature.png|" + mImages + "Temperature.ico|" },
        { "accessory icons",
            [&] {
                // Both calls build the file name from the type number, 2 giving IconADT2.png. Type
                // 4 has no icon and yields an empty path, so the expected text ends in a bar.
                return r.GetAccessoryIconPath(2) + "|" + r.GetAccessoryTypeIconPath(5) + "|"
                    + r.GetAccessoryIconPath(4);
            },
            mImages + "IconADT2.png|" + mImages + "IconADT5.png|" },
        { "output icons",
            [&] {
                return r.GetOutputIconPath(7) + "|" + r.GetOutputTypeIconPath(12) + "|"
                    + r.GetOutputIconPath(5);
            },
            mImages + "IconODT7.png|" + mImages + "IconODT12.png|" },
        { "discovery images",
            [&] {
                // The second argument picks between two images of interface 13. Interface 14 has
                // none, which gives an empty path.
                return r.GetDiscoveryImagePath(13, 1) + "|" + r.GetDiscoveryImagePath(13, 0) + "|"
                    + r.GetDiscoveryImagePath(14, 0);
            },
            mImages + "Icon13r.png|" + mImages + "RQ940Discovery.png|" },
        { "interface channel image",
            [&] {
                ZInterfaceChannelImage i;
                // The explicit QString matters: a lambda with several return statements must
                // return the same type from each, and a bare "false" would not match the return
                // below.
                if (!r.GetInterfaceChannelImage(13, i))
                    return QString("false");
                // Each channel pairs a rectangle on the image with a channel number. The first one
                // covers x 20, y 30, width 24 and height 18, and belongs to channel 0.
                return QString("%1|%2|%3|%4,%5,%6,%7=%8")
                    .arg(i.mInterfaceType)
                    .arg(i.mImagePath)
                    .arg(i.mChannels.size())
                    .arg(i.mChannels[0].first.x())
                    .arg(i.mChannels[0].first.y())
                    .arg(i.mChannels[0].first.width())
                    .arg(i.mChannels[0].first.height())
                    .arg(i.mChannels[0].second);
            },
            "13|" + mImages + "RQ940.png|22|20,30,24,18=0" },
        { "channel image of an unknown type",
            [&] {
                ZInterfaceChannelImage i;
                return r.GetInterfaceChannelImage(99, i) ? "true" : "false";
            },
            "false" },
        { "firmware and datasheet folders",
            [&] { return r.GetFirmwarePath() + "|" + r.GetDatasheetFolder(); },
            QDir(SourceResources()).absolutePath() + "/Firmware/|" + QDir(SourceResources()).absolutePath()
                + "/Datasheets/" },
    };
    // This c is a table row and hides the catalog of the same name. The lambdas are unaffected,
    // since they captured the outer one. EXPECT_EQ carries on after a failure, so one run reports
    // each wrong row under its label.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.what;
}

TEST_F(StarterCatalog, MeasurementStringsTakeStartUpEntries)
{
    // A text set at run time replaces the one from the file, but just until the maps are built
    // again. Such entries therefore have to be set after BuildStringMaps and repeated after each
    // rebuild.
    mInfo.SetMeasurementString(QStringLiteral("LinearConversionValue"), QStringLiteral("Converted"));
    EXPECT_EQ(mInfo.TranslateMeasurementString(QStringLiteral("LinearConversionValue")),
        QStringLiteral("Converted"));
    // A rebuild returns to the file's own text.
    mInfo.BuildStringMaps();
    // The rebuild was called without a language, and the English text is still expected.
    EXPECT_EQ(
        mInfo.TranslateMeasurementString(QStringLiteral("LinearConversionValue")), QStringLiteral("Value"));
}

// Walks the raw document and asks the translators about each tag in turn. Tags without text are
// collected first, so a single failure message lists all of them.
TEST_F(StarterCatalog, EveryTagTheDatasheetsUseHasEnglishText)
{
    QStringList missing;
    const QDomElement root = mCatalog.GetDocument().documentElement();
    const QDomNodeList sensors = root.firstChildElement("Sensors").elementsByTagName("Sensor");
    for (int i = 0; i < sensors.count(); ++i) {
        const QDomElement s = sensors.at(i).toElement();
        // The lookup goes by id, but the report gives the NameTag, which is the key to search for
        // in the string files.
        if (mInfo.GetSensorName(s.attribute("ID").toInt()).startsWith('?'))
            missing << s.attribute("NameTag");
        for (QDomElement m = s.firstChildElement("Measurement"); !m.isNull();
             m = m.nextSiblingElement("Measurement")) {
            // An unknown measurement tag comes back unchanged, so equality alone can't tell a
            // missing text from a plain word. The pattern wants a small, a capital and a small
            // letter in a row: "DateTimeMeas" has "eTi" and would be reported, while "Speed" or
            // "pH" would not.
            const QString tag = m.attribute("NameTag");
            // Tags that read the same in English are fine; others must differ.
            if (mInfo.TranslateMeasurementString(tag) == tag
                && tag.contains(QRegularExpression("[a-z][A-Z][a-z]")))
                missing << tag;
        }
    }
    const QDomNodeList interfaces = root.firstChildElement("Interfaces").elementsByTagName("Interface");
    for (int i = 0; i < interfaces.count(); ++i) {
        const QDomElement e = interfaces.at(i).toElement();
        for (QDomElement ch = e.firstChildElement("Channel"); !ch.isNull();
             ch = ch.nextSiblingElement("Channel")) {
            // Channel tags are looked up among the sensor strings, where a trailing star marks a
            // missing text, so no pattern is needed here.
            if (mInfo.TranslateSensorString(ch.attribute("NameTag")).endsWith('*'))
                missing << ch.attribute("NameTag");
        }
    }
    EXPECT_TRUE(missing.isEmpty()) << qPrintable(missing.join(", "));
}

// A plain TEST, because it checks the shared instances and not the fixture's own objects. Nothing
// here calls Load(), so the folder has to be set before Instance() is first used.
TEST(StarterCatalogBesideProgram, InstanceLoadsFromTheProgramFolder)
{
    // The build lays resources/ beside the programs; the process-wide catalog reads it from there.
    SetResourceDir(QDir());
    ASSERT_TRUE(ZDatasheetCatalog::Instance().IsLoaded());
    // No string maps are built here either: the shared instance must have its names ready by
    // itself.
    EXPECT_EQ(ZHWResourceInfo::Instance().GetSensorName(1130), QStringLiteral("Motion Sensor"));
    EXPECT_EQ(ZHWResourceInfo::Instance().GetUnitName(2048), QStringLiteral("m/s²"));
    EXPECT_FALSE(
        ZDatasheetCatalog::Instance().GetDocument().documentElement().firstChildElement("Units").isNull());
}

} // namespace

namespace {

// Collects direct children only, in document order, whereas elementsByTagName also searches deeper
// levels. A null parent gives an empty list, so a missing section makes the loops below do
// nothing, and the fixed lists at the end of the test have to catch that.
QList<QDomElement> Children(const QDomElement& parent, const QString& name)
{
    QList<QDomElement> out;
    for (QDomElement e = parent.firstChildElement(name); !e.isNull(); e = e.nextSiblingElement(name))
        out << e;
    return out;
}

// A first pass over the document checks that references resolve and notes which kinds of
// measurement occur. Fixed lists then name the kinds, devices and interfaces the catalog must
// contain, so deleting a datasheet can fail this test even when the rest is consistent.
TEST_F(StarterCatalog, DatasheetsAreConsistentAndCoverEveryMacroKind)
{
    const QDomElement root = mCatalog.GetDocument().documentElement();
    QSet<QString> kinds;
    QStringList problems;
    for (const QDomElement& sensor : Children(root.firstChildElement("Sensors"), "Sensor")) {
        const QString id = sensor.attribute("ID");
        // The ids are gathered in a pass of their own, because a measurement may refer to one that
        // comes later in the sensor. The set starts empty for each sensor, so a reference can't be
        // satisfied by another sensor.
        QSet<QString> ids;
        for (const QDomElement& m : Children(sensor, "Measurement"))
            ids << m.attribute("ID");
        for (const QDomElement& m : Children(sensor, "Measurement")) {
            const QString where = id + "/" + m.attribute("ID");
            // Raw types get their size added, and a "c" for two's complement: RawDigital with
            // DataSize 2 and TwosComp 1 becomes "RawDigital2c". An Equation attribute then
            // replaces the type, and TimerTest replaces both, so the order of these checks
            // decides.
            QString kind = m.attribute("Type");
            if (kind == "RawAnalog" || kind == "RawDigital")
                kind += m.attribute("DataSize") + (m.attribute("TwosComp") == "1" ? "c" : "");
            if (m.hasAttribute("Equation"))
                kind = "Equation";
            if (m.hasAttribute("TimerTest"))
                kind = "TimerTest";
            kinds << kind;
            // An attribute that is absent is skipped. One that is present but empty passes,
            // because FindUnit gives 0 for it and just negative results count as unknown.
            for (const char* unit : { "UnitType", "DefaultUnit", "USDefaultUnit", "IndUnitType" }) {
                if (m.hasAttribute(unit) && mCatalog.FindUnit(m.attribute(unit)) < 0)
                    problems << where + " unit " + m.attribute(unit);
            }
            if (m.hasAttribute("MeasType") && mCatalog.FindGenericMeasurement(m.attribute("MeasType")) == 0)
                problems << where + " type " + m.attribute("MeasType");
            // Splits "1, 2" into "1" and " 2", hence the trimming before the lookup. Skipping
            // empty parts means a measurement without Inputs adds no check.
            for (const QString& input : m.attribute("Inputs").split(',', Qt::SkipEmptyParts)) {
                if (!ids.contains(input.trimmed()))
                    problems << where + " input " + input;
            }
            // Matches whole numbers in square brackets: in "[1]*2+[3]" it finds 1 and 3 but not
            // the plain factor 2.
            const QRegularExpression reference("\\[(\\d+)\\]");
            for (auto it = reference.globalMatch(m.attribute("Equation")); it.hasNext();) {
                const QString input = it.next().captured(1);
                if (!ids.contains(input))
                    problems << where + " equation input " + input;
            }
        }
    }
    for (const QDomElement& interface : Children(root.firstChildElement("Interfaces"), "Interface")) {
        for (const QDomElement& channel : Children(interface, "Channel")) {
            // The attribute is tested first because toInt() turns a missing one into 0, which
            // would then be looked up as a real id.
            if (channel.hasAttribute("SensorID")
                && !mCatalog.FindEntry(channel.attribute("SensorID").toInt()))
                problems << "interface " + interface.attribute("ID") + " sensor "
                        + channel.attribute("SensorID");
            QDomElement output;
            if (channel.hasAttribute("OutputType")
                && !mCatalog.GetOutputElement(channel.attribute("OutputType").toInt(), output))
                problems << "interface " + interface.attribute("ID") + " output "
                        + channel.attribute("OutputType");
        }
    }
    // EXPECT lets the coverage checks below still run when references are broken.
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(", "));

    // Each name must match the text built above exactly, size and "c" included. Kinds that are in
    // the catalog but not listed here pass unnoticed, so a new kind needs an entry to be
    // protected.
    const QStringList wanted = { "Direct", "RawAnalog1", "RawAnalog2", "RawAnalog4", "RawDigital0",
        "RawDigital1", "RawDigital2", "RawDigital2c", "RawDigital4", "RawDigital5", "RawDigital8", "UserCal",
        "FactoryCal", "Rate", "USoundPos", "RotaryPos", "Derivative", "Absorbance", "LinearConv",
        "Temperature", "CITemperature", "Period", "TwoInputCombo", "TwoInputVector", "ThreeInputVector",
        "Select", "Constant", "Equation", "TimerTest" };
    for (const QString& kind : wanted)
        EXPECT_TRUE(kinds.contains(kind)) << qPrintable(kind);

    // The devices the timers, the sound input and the video pages name.
    for (int id : { 21000, 22128, 22133, 21018, 21019, 33000, 33001, 221, 266, 4000, 2080, 2079, 23008 })
        EXPECT_TRUE(mCatalog.FindEntry(id)) << id;
    // The custom-timer sensor has no timers of its own: the user makes them.
    QDomDocument timers;
    // The lookup must succeed and the element must still have no measurements. Checking just for
    // missing measurements would also pass for an unknown sensor.
    QDomElement timerSensor = timers.createElement("Sensor");
    ASSERT_TRUE(mCatalog.GetSensorElement(21000, timerSensor));
    EXPECT_TRUE(timerSensor.firstChildElement("Measurement").isNull());
    // The digital adapters with the frames their streams come in, the timing probes and the probe
    // lists of the adapters' ports.
    for (const auto& adapter : { std::pair<int, int> { 266, 1 }, { 2055, 3 }, { 1128, 7 }, { 1129, 7 } }) {
        QDomDocument document;
        QDomElement sensor = document.createElement("Sensor");
        ASSERT_TRUE(mCatalog.GetSensorElement(adapter.first, sensor)) << adapter.first;
        // The sizes of all the measurements together must fill one frame, so 2055 has to add up to
        // 3 bytes. A measurement without DataSize counts as 0.
        int bytes = 0;
        for (const QDomElement& m : Children(sensor, "Measurement"))
            bytes += m.attribute("DataSize").toInt();
        EXPECT_EQ(bytes, adapter.second) << adapter.first;
    }
    for (int id : { 21022, 22016, 22020, 22136 })
        EXPECT_TRUE(mCatalog.FindEntry(id)) << id;
    for (int list : { 8, 10, 11, 12, 13 }) {
        // For these lists the second number of each pair is the id of a probe, so it must lead to
        // an entry. The check for an empty list is needed because the loop would otherwise pass
        // without testing anything.
        QList<QPair<QString, int>> probes;
        mCatalog.GetSensorMeasurementIds(list, probes);
        EXPECT_FALSE(probes.isEmpty()) << list;
        // qAsConst keeps the range loop from detaching the list, which would copy it if its data
        // were shared.
        for (const auto& probe : qAsConst(probes))
            EXPECT_TRUE(mCatalog.FindEntry(probe.second)) << list << " " << probe.second;
    }
    // The interface kinds the simulated devices will use.
    for (int type : { 1, 3, 10, 13, 14, 23, 1025, 1029 })
        EXPECT_FALSE(mCatalog.GetInterfaceElement(type).isNull()) << type;
}

} // namespace
