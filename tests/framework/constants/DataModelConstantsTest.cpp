/*
 * Pins the identifiers, names and conversion factors of the data model and checks the lookups
 * built on them. Identifiers are compared in written form, enum-indexed tables entry by entry, and
 * bounded lookups at and beyond their ends. The built-in parameters are described by parallel
 * tables that share one index: id, name and text id. Their names are globals that a fill call
 * replaces, so the placeholders have to be checked first.
 */
#include "framework/constants/ColourAttributes.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "framework/constants/DataModelNameTables.h"
#include "framework/constants/DataModelNames.h"
#include "framework/constants/TimeUnits.h"

#include <QSet>
#include <gtest/gtest.h>

// Experiment files hold these identifiers: pinned in their written form.
TEST(DataModelIdentifiers, FixedIdentifiersArePinned)
{
    // toString() writes lower case with braces, so the expected texts must use that form too.
    const struct
    {
        const QUuid& id;
        const char* text;
    } cases[] = {
        { FrequencyMeasurementId, "{c5afb57e-0eaf-42a5-b765-80343c225c82}" },
        { IndexMeasurementId, "{af301ef8-d96e-4f20-91b8-e0de8a42b7a4}" },
        { RepositoryIndexMeasurementId, "{da3ad186-f6ed-4e83-bd4e-51e095f10e7a}" },
        { WavelengthMeasurementId, "{e84ffdb8-b59b-4345-a43f-f3e60defb16a}" },
        { AutoRunDataSetId, "{dda94ba9-0a86-441f-bf48-b4db4dbf23e8}" },
        { RunChoiceId, "{547fbaf3-2633-4e9b-a32b-6fb9d184daae}" },
        { VideoSnapshotInterfaceId, "{7ccc2ef6-49bc-4761-8470-aa7c8aef7a14}" },
        { ParameterTokenSourceId, "{5c6e25b5-d97c-4272-a606-6f0d90ed0b9e}" },
        { RunParameterGroup, "{f88ead6d-7984-4edf-9f34-67fcfb3dfd1f}" },
        { TrialParameterGroup, "{00d9c033-7e90-47c6-b2e6-cd79881d2dc2}" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.id.toString(), QLatin1String(c.text));
}

TEST(BuiltInParameters, IdentifiersPlaceholdersAndLocalisedNames)
{
    const struct
    {
        BuiltInParameter parameter;
        const char* id;
        const char* placeholder;
        // Zero means the parameter has no localised text; the fill then leaves its placeholder in
        // place.
        int textId;
    } cases[] = {
        { RunNumberParameter, "{220b6554-b900-48d4-af7c-c26c715b1d8a}", "!Number!", 10031 },
        { RunNameParameter, "{6146dbbd-4655-4ef2-8e97-41077f540fc8}", "!Name!", 12149 },
        { RunStartTimeParameter, "{41d3da07-5078-4629-9782-ff43029a85e3}", "!Start Time!", 12150 },
        { RunStopTimeParameter, "{ecbdf5bb-eb82-4582-8911-6c8a4dff66ad}", "!Stop Time!", 12151 },
        { RecordingStartParameter, "{149d498d-e8f6-4fb8-87d9-b758b638fc99}", "!Recording Start!", 12152 },
        { SamplingRatesParameter, "{fb92178f-ac57-4584-85f8-6811bc7dde57}", "!Rates!", 12153 },
        { RecordingModeParameter, "{d40562c1-14e5-4e12-a093-f0bc8de69b67}", "!Mode!", 12154 },
        { RunTrialParameter, "{cd5d1d79-9546-4f6f-81a8-0e634c61d264}", "!TrialID!", 0 },
        { RunCommentParameter, "{ed54804f-c3e7-4f21-877a-094d5778bdb4}", "!RunComment!", 13391 },
        { TrialNumberParameter, "{975395ad-82cf-40e4-8854-6dfa4e36ce14}", "!Number!", 13381 },
        { TrialNameParameter, "{e3fb4bb1-dfd8-4788-af33-fb8721665f9c}", "!Name!", 13383 },
    };
    // The set drops duplicates, so its final size proves two things at once: no two parameters
    // share an id, and every parameter has a row above. A parameter added to the enum without a
    // row fails the size check. Names cannot serve here, as "!Number!" and "!Name!" each occur
    // twice.
    QSet<QUuid> ids;
    for (const auto& c : cases) {
        EXPECT_EQ(BuiltInParameterIds[c.parameter].toString(), QLatin1String(c.id));
        EXPECT_EQ(BuiltInParameterNames[c.parameter], QLatin1String(c.placeholder));
        EXPECT_EQ(BuiltInParameterTextIds[c.parameter], c.textId);
        ids.insert(BuiltInParameterIds[c.parameter]);
    }
    EXPECT_EQ(ids.size(), int(BuiltInParameterCount));

    // The fill writes into the table just checked and stays in effect afterwards, so the
    // placeholder checks must come before it.
    FillBuiltInParameterNames([](int id) { return QStringLiteral("text %1").arg(id); });
    EXPECT_EQ(BuiltInParameterNames[RunStopTimeParameter], QStringLiteral("text 12151"));
    // Its text id is 0, so the name survives the fill unchanged.
    EXPECT_EQ(BuiltInParameterNames[RunTrialParameter], QStringLiteral("!TrialID!"));
}

TEST(DataModelNameTables, TablesAndBoundedLookups)
{
    // The sizes include unnamed entries at the end of some tables: 18 error entries are 15 names,
    // at 0 to 14, and three empty strings.
    EXPECT_EQ(DataErrorNames.size(), 18);
    EXPECT_EQ(CurveFitTypeNames.size(), 19);
    EXPECT_EQ(DataChangeReasonNames.size(), 13);
    EXPECT_EQ(DataChangeTypeNames.size(), 9);
    EXPECT_EQ(FrameModeNames.size(), 3);
    EXPECT_EQ(AlignmentModeNames.size(), 4);
    // Joining checks names, order and empty entries together. Each trailing comma stands for one
    // empty entry, so the three after TransactionIDNotFound are entries 15 to 17.
    EXPECT_EQ(DataErrorNames.join(QLatin1Char(',')),
        QStringLiteral(
            "NoError,UnitializedStorage,InvalidIndex,DataIsReadOnly,StorageBufferError,ValueNotFound,"
            "InputIndexInvalid,InputValueOutOfRange,NoDataConnection,FileSystemError,"
            "InvalidOperation,UndefinedResult,InvalidValue,StorageBufferOverflow,"
            "TransactionIDNotFound,,,"));
    // The 18 names take 0 to 17, and the last comma adds the empty entry 18.
    EXPECT_EQ(CurveFitTypeNames.join(QLatin1Char(',')),
        QStringLiteral("POLYNOMIAL,POWER,INVERSE,INVERSE_SQUARE,INVERSE_NTH,EXPONENTIAL,EXPONENTIAL_BASE_10,"
                       "EXPONENTIAL_NATURAL,INVERSE_EXPONENTIAL,LOG,LOG_BASE_10,LOG_NATURAL,SINE,GAUSSIAN,"
                       "GAUSSIAN_NORMALIZED,SINE_DAMPED,USER,COSINE_SQUARED,"));
    // CurveFitComplete is entry 10; the two commas after it stand for entries 11 and 12.
    EXPECT_EQ(DataChangeReasonNames.join(QLatin1Char(',')),
        QStringLiteral(
            "Undefined,MeasurementDataChanged,UnitChanged,AlignmentModeChanged,InputAddedRemoved,"
            "InputChangedDataConnection,AdapterChanged,FrameModeChanged,UserRequested,BundleOpened,"
            "CurveFitComplete,,"));
    EXPECT_EQ(DataChangeTypeNames.join(QLatin1Char(',')),
        QStringLiteral("Undefined,Appended,Inserted,Modified,Deleted,Attribute_Selection,Attribute_Exclusion,"
                       "Attribute_Preview,FrameComplete"));
    EXPECT_EQ(FrameModeNames.join(QLatin1Char(',')), QStringLiteral("Off,CompleteFrame,AsDataIsAvailable"));
    EXPECT_EQ(AlignmentModeNames.join(QLatin1Char(',')),
        QStringLiteral("Undefined,Index,Time_Interleaved,Time_Interpolated"));

    // An empty result has two causes that callers cannot tell apart: an index inside the table
    // without a name, such as error 15, or one outside it, such as 18 or -1. The valid indexes run
    // from 0 to size minus 1, so change type 9 and alignment mode 4 are the first ones out of
    // range.
    const struct
    {
        QString name;
        const char* expected;
    } lookups[] = {
        { DataErrorName(14), "TransactionIDNotFound" },
        { DataErrorName(15), "" },
        { DataErrorName(18), "" },
        { DataErrorName(-1), "" },
        { CurveFitTypeName(17), "COSINE_SQUARED" },
        { CurveFitTypeName(99), "" },
        { DataChangeReasonName(10), "CurveFitComplete" },
        { DataChangeTypeName(9), "" },
        { FrameModeName(2), "AsDataIsAvailable" },
        { AlignmentModeName(4), "" },
    };
    for (const auto& c : lookups)
        EXPECT_EQ(c.name, QLatin1String(c.expected)) << c.expected;
}

TEST(DataModelNames, NamesPatternsAndStartUpTexts)
{
    // These names are compared letter by letter, including case, because XML element names,
    // attribute names and MIME formats are matched that way.
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { NamespaceElement, "namespace" },
        { NamespaceNameAttribute, "name" },
        { NameIdElement, "nameID" },
        { NameIdValueAttribute, "value" },
        { SensorNameElement, "SensorName" },
        { SensorNameValueAttribute, "value" },
        { SensorElement, "sensor" },
        { SensorIndexAttribute, "index" },
        { RedAttribute, "R" },
        { GreenAttribute, "G" },
        { BlueAttribute, "B" },
        { AlphaAttribute, "A" },
        { DataTokenMimeFormat, "ZDataToken" },
        { DataTokenIndMimeFormat, "ZDataTokenInd" },
        { ValueCacheFilePrefix, "Z_" },
        { NoneName, "None" },
        { FrequencyMeasurementName, "!Frequency!" },
        { TimeSymbolName, "!t!" },
        { TimeMeasurementNames[3], "!Time!" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QLatin1String(c.expected)) << c.expected;

    // The marker takes the number directly, with no space: 3 gives "Set3".
    EXPECT_EQ(DataSetNamePattern.arg(3), QStringLiteral("Set3"));
    // Compared unfilled, so the %1 must still be there for a later arg() call.
    EXPECT_EQ(UserEnteredDataSetNamePattern, QStringLiteral("UED%1"));
    EXPECT_EQ(SamplingRateTextPattern, QStringLiteral("%1 %2"));
    EXPECT_EQ(AutoRunName, QStringLiteral("!Auto!"));
    // Both start empty, unlike the names above that start with a placeholder.
    EXPECT_TRUE(HoursUnitName.isEmpty());
    EXPECT_TRUE(SummaryTextPatterns.isEmpty());

    EXPECT_EQ(RangeComparisonTolerance, 1e-9);
    // The first zero is compared as a QVariant, the second only by its numeric value, so the
    // second test does not fix the stored type.
    EXPECT_EQ(DefaultZeroVariant, QVariant(0.0));
    EXPECT_EQ(DefaultSecondZeroVariant.toDouble(), 0.0);
    // An invalid variant would also convert to 0.0, so isValid() is what tells "no value" from a
    // real zero.
    EXPECT_FALSE(DefaultInvalidVariant.isValid());
}

TEST(TimeUnits, OnlyTabledPairsConvert)
{
    // The nine entries are the nine pairs marked true below, so a pair added to the table also
    // needs a row here.
    EXPECT_EQ(TimeUnitFactors.size(), 9);
    const struct
    {
        int from, to;
        bool found;
        // The factor multiplies a value in the from unit to give the to unit. Rows that are not
        // found carry a 0 that is never compared.
        double factor;
    } cases[] = {
        { HoursUnit, SecondsUnit, true, 3600 },
        { MinutesUnit, SecondsUnit, true, 60 },
        { SecondsUnit, HoursUnit, true, 1 / 3600.0 },
        { SecondsUnit, MinutesUnit, true, 1 / 60.0 },
        { SecondsUnit, SecondsUnit, true, 1 },
        { SecondsUnit, MicrosecondsUnit, true, 1e6 },
        { SecondsUnit, MillisecondsUnit, true, 1e3 },
        { MillisecondsUnit, SecondsUnit, true, 1e-3 },
        { MicrosecondsUnit, SecondsUnit, true, 1e-6 },
        { MillisecondsUnit, MinutesUnit, false, 0 },
        { DaysUnit, SecondsUnit, false, 0 },
        { HoursUnit, HoursUnit, false, 0 },
    };
    for (const auto& c : cases) {
        // No row expects -1, so a lookup that reports success without writing the factor is
        // caught.
        double factor = -1;
        EXPECT_EQ(TimeUnitFactor(c.from, c.to, factor), c.found) << c.from << "->" << c.to;
        if (c.found) {
            // Factors such as 1/3600 have no exact binary form, so the comparison allows a few
            // units in the last place.
            EXPECT_DOUBLE_EQ(factor, c.factor) << c.from << "->" << c.to;
        }
    }
    double factor = 0;
    // The factor is only meaningful after a true result. Two hours times 3600 gives 7200 seconds.
    ASSERT_TRUE(TimeUnitFactor(HoursUnit, SecondsUnit, factor));
    EXPECT_EQ(2 * factor, 7200.0);
}
