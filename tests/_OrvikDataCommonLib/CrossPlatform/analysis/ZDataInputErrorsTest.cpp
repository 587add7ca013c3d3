/*
 * Exercises the error side of a data input: error bar sizes, accuracy settings and their reports,
 * separate error data, and unit conversion of accuracies and steps. Each test registers a
 * measurement in the fixture's repository, connects an input on the stack to one of its runs and
 * reads results back from the input. Where reports matter, the shared recording owner collects
 * them as text lines, and a test empties that list before the calls it wants to judge. Expected
 * numbers are worked out from the few values stored, so changing a stored value means changing the
 * expectations too.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/analysis/RecordingInputOwner.h"

#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZAdapterOffset.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZDataInput.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZPreviewDataFixedValueAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/analysis/ZUnitConverterAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/storage/ZIntervalCache.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZDataCommon.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {
// The converter tests rely on the ratios between these units: 0.5 in metres reads as 50 in
// centimetres, and 0.25 as 250 in millimetres.
constexpr int32_t ErrorMetre = 1280;
constexpr int32_t ErrorCentimetre = 1281;
constexpr int32_t ErrorMillimetre = 1282;
constexpr int32_t ErrorCelsius = 512;
constexpr int32_t ErrorFahrenheit = 513;
// The two sides an input knows. Tests pass 2 or 5 where they want a side that does not exist.
constexpr int MaxSide = ZDataInput::MaximumSide;
constexpr int MinSide = ZDataInput::MinimumSide;

// A measurement whose base and shown units a test sets.
class UnitMeasurement : public WatchedMeasurement
{
public:
    using WatchedMeasurement::WatchedMeasurement;
    using ZDataSource::StoreUnits;
};

// Takes the source's own token and overwrites its data set. With a null id the token names a
// source but no run, which makes the input ask its owner for one.
ZDataToken TokenOf(ZData::IDataSource& source, const QUuid& dataSetId)
{
    ZDataToken token = source.GetDataToken();
    token.SetDataSetID(dataSetId);
    return token;
}

// Sources live in the base fixture's repository, while the inputs are locals of each test body and
// are therefore destroyed before the owner and the repository.
class ZDataInputErrorsTest : public RepositoryTest
{
protected:
    // A measurement with one run of the values, one per 0.1 s.
    UnitMeasurement* MakeSource(const QString& name, const QVector<double>& values, ZDataSet** run = nullptr)
    {
        // Registered with the repository and not deleted here; tests use the returned pointer
        // until they end.
        auto* source = new UnitMeasurement(1007, name);
        mRepository->AddDataSource(source);
        ZDataSet* made = source->Add(1);
        // The list { 10, -50, 30 } becomes row 0 at 0.0 s, row 1 at 0.1 s and row 2 at 0.2 s, so a
        // position in the list is also the row to ask for.
        for (int i = 0; i < values.size(); ++i)
            made->AppendValue(ZDataValue::MakeSet(0.1 * i), ZDataValue::MakeSet(values.at(i)));
        if (run)
            *run = made;
        return source;
    }

    // The owner's lines about the input of that index (error inputs report as input 0).
    QStringList TakeLinesOf(int index)
    {
        // The colon and blank belong to the prefix, so lines of input 20 are not mistaken for
        // those of input 2. Taking the lines empties the owner, so lines of other inputs are
        // dropped as well.
        const QString prefix = QStringLiteral("%1: ").arg(index);
        QStringList lines;
        for (const QString& line : mOwner.Take()) {
            if (line.startsWith(prefix))
                lines.append(line);
        }
        return lines;
    }

    // Inputs are given its address, so it has to outlive them; as a fixture member it does.
    RecordingInputOwner mOwner;
};
} // namespace

// Side 0 is the maximum, side 1 the minimum; a percentage applies to the row's value; error data
// are read through the error input of the side.
TEST_F(ZDataInputErrorsTest, ErrorBarsOfEachAccuracyType)
{
    ZDataSet* run = nullptr;
    ZDataSet* errors = nullptr;
    UnitMeasurement* source = MakeSource(QStringLiteral("force"), { 10, -50, 30 }, &run);
    // The first error is negative on purpose: it is expected back as 0.5, the size of the error
    // without its sign.
    UnitMeasurement* errorSource = MakeSource(QStringLiteral("force error"), { -0.5, 0.25, 0.125 }, &errors);
    ZDataInput input(&mOwner);
    input.SetDataConnection(source, run->GetID(), false);
    struct Case
    {
        const char* mWhat;
        int32_t mType;
        double mMax;
        double mMin;
        uint32_t mRow;
        double mErrorMax;
        double mErrorMin;
    };
    // Type 2 takes the accuracy as it is, type 1 as a percentage, and both answer a size without
    // sign. Row 1 holds -50, so 2 percent gives 1.0 and 4 percent gives 2.0; row 2 holds 30, so 10
    // percent gives 3.0.
    const Case cases[] = {
        { "fixed values", 2, 3.0, 1.5, 0, 3.0, 1.5 },
        { "fixed negative values", 2, -3.0, -1.5, 2, 3.0, 1.5 },
        { "percent of -50", 1, 2.0, 4.0, 1, 1.0, 2.0 },
        { "percent of 30", 1, 10.0, 0.0, 2, 3.0, 0.0 },
        { "error data without error inputs", 3, 0.0, 0.0, 0, 0.0, 0.0 },
    };
    for (const Case& c : cases) {
        // The type goes first because the accuracies that follow are handled according to it; type
        // 3 does not keep them.
        input.SetAccuracyType(c.mType);
        input.SetAccuracy(MaxSide, c.mMax);
        input.SetAccuracy(MinSide, c.mMin);
        EXPECT_EQ(input.GetErrorAtIndex(c.mRow, MaxSide), c.mErrorMax) << c.mWhat;
        EXPECT_EQ(input.GetErrorAtIndex(c.mRow, MinSide), c.mErrorMin) << c.mWhat;
        // A side that does not exist answers zero instead of one of the two real sides.
        EXPECT_EQ(input.GetErrorAtIndex(c.mRow, 2), 0.0) << c.mWhat;
    }
    // The percentage case before had put 10.0 on this side; under type 3 it reads as zero.
    EXPECT_EQ(input.GetAccuracy(MaxSide), 0.0) << "type 3 keeps no accuracy values";

    // The input is still at type 3 from the last case, so connecting error data is enough to give
    // this side its bars.
    input.SetErrorSource(TokenOf(*errorSource, errors->GetID()), MaxSide);
    EXPECT_EQ(input.GetErrorAtIndex(0, MaxSide), 0.5);
    EXPECT_EQ(input.GetErrorAtIndex(2, MaxSide), 0.125);
    EXPECT_EQ(input.GetErrorAtIndex(7, MaxSide), 0.0) << "a row the error data do not have";
    EXPECT_EQ(input.GetErrorAtIndex(0, MinSide), 0.0) << "no error data on the minimum side";
    // An imaginary value is no usable error. The row exists, so the answer is not a number, which
    // keeps it apart from the zero of a missing row.
    errors->SetValueAt(1, ZDataValue(), ZDataValue::MakeImaginary(1.0));
    EXPECT_TRUE(std::isnan(input.GetErrorAtIndex(1, MaxSide)));
}

// Every change is reported with the input's index, except the reload from the source, which names
// neither index nor type; an unchanged value or type reports nothing.
TEST_F(ZDataInputErrorsTest, ChangesAreReportedToTheOwnerOnce)
{
    ZDataSet* run = nullptr;
    UnitMeasurement* source = MakeSource(QStringLiteral("force"), { 1, 2 }, &run);
    ZDataInput input(&mOwner);
    input.SetInputIndex(4);
    input.SetDataConnection(source, run->GetID(), false);
    // The input still follows its source and takes over type 1 from it, which is why the step that
    // sets type 1 again reports nothing. The report caused here is thrown away by the next line.
    source->SetAccuracyType(1);
    mOwner.Take();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Step
    {
        const char* mWhat;
        // Run once, in table order, on the same input. What one step leaves behind is the starting
        // point of the next, so steps cannot be moved freely.
        std::function<void()> mChange;
        QStringList mReports;
        // Whether the input still follows the accuracy of its source once the step is done.
        bool mUsingSource;
    };
    const QString changed = QStringLiteral("4: error options index 4 type %1 changed 1");
    // Changing the type keeps the input on its source's accuracy, but setting an accuracy ends
    // that even if the value is unchanged and nothing is reported. Not a number differs from
    // itself, so setting it twice reports twice. A reload makes the input follow its source again.
    const Step steps[] = {
        { "reload", [&] { input.ReloadErrorOptions(); }, { "4: error options index 0 type 0 changed 0" },
            true },
        { "same type", [&] { input.SetAccuracyType(1); }, {}, true },
        { "type 2", [&] { input.SetAccuracyType(2); }, { changed.arg(2) }, true },
        { "accuracy 0 again", [&] { input.SetAccuracy(MaxSide, 0.0); }, {}, false },
        { "accuracy 3", [&] { input.SetAccuracy(MaxSide, 3.0); }, { changed.arg(2) }, false },
        { "accuracy 3 again", [&] { input.SetAccuracy(MaxSide, 3.0); }, {}, false },
        { "not a number", [&] { input.SetAccuracy(MinSide, nan); }, { changed.arg(2) }, false },
        { "not a number again", [&] { input.SetAccuracy(MinSide, nan); }, { changed.arg(2) }, false },
        { "reload again", [&] { input.ReloadErrorOptions(); },
            { "4: error options index 0 type 0 changed 0" }, true },
        { "type 3", [&] { input.SetAccuracyType(3); }, { changed.arg(3) }, true },
        { "type 3 stores nothing", [&] { input.SetAccuracy(MaxSide, 0.0); }, {}, false },
        { "but reports a value", [&] { input.SetAccuracy(MaxSide, 2.0); }, { changed.arg(3) }, false },
        { "bars shown", [&] { input.SetErrorBarsVisible(true); },
            { "4: error options index 4 type 3 changed 0" }, false },
        { "bars shown again", [&] { input.SetErrorBarsVisible(true); }, {}, false },
    };
    // Each step empties the owner's list, so a report that comes late or twice shows up in the
    // wrong step and fails there.
    for (const Step& step : steps) {
        step.mChange();
        EXPECT_EQ(mOwner.Take(), step.mReports) << step.mWhat;
        EXPECT_EQ(input.IsUsingGlobalDefaultAccuracy(), step.mUsingSource) << step.mWhat;
    }
    // The 2.0 set under type 3 was reported but not kept.
    EXPECT_EQ(input.GetAccuracy(MaxSide), 0.0);
    EXPECT_EQ(input.GetAccuracyType(), 3);
}

// Follows the error data of both sides through one input's life: connected by token, connected
// again, left to the owner to choose, reapplied, taken from the source's defaults and finally
// released. The sections build on each other's state.
TEST_F(ZDataInputErrorsTest, ErrorSourcesConnectTheErrorInputs)
{
    ZDataSet* run = nullptr;
    ZDataSet* errors = nullptr;
    ZDataSet* otherErrors = nullptr;
    UnitMeasurement* source = MakeSource(QStringLiteral("force"), { 1, 2 }, &run);
    UnitMeasurement* errorSource = MakeSource(QStringLiteral("force error"), { 0.1, 0.2 }, &errors);
    // A second run of the same source; with both, the checks can tell which run a side reached and
    // not just which source. It needs no values because its id is what gets compared.
    otherErrors = errorSource->Add(2);
    ZDataInput input(&mOwner);
    // Differs from the 0 that error inputs report with, so TakeLinesOf can separate the lines of
    // this input from theirs.
    input.SetInputIndex(2);
    input.SetDataConnection(source, run->GetID(), false);
    mOwner.Take();

    input.SetErrorSource(TokenOf(*errorSource, errors->GetID()), MinSide);
    // Kept to check below that connecting the same token again reuses this object and does not
    // build another.
    ZDataInput* error = input.GetErrorInput(MinSide);
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetDataSetID(), errors->GetID());
    EXPECT_EQ(input.GetErrorSource(MinSide).GetEUID(), errorSource->GetEUID());
    // An unknown side answers an empty token.
    EXPECT_EQ(input.GetErrorSource(5), ZDataToken());
    EXPECT_FALSE(input.IsUsingGlobalDefaultAccuracy());
    // The report carries type 0: giving a side its error data does not switch the accuracy type,
    // which a caller has to set separately.
    EXPECT_EQ(TakeLinesOf(2), QStringList { "2: error options index 2 type 0 changed 1" });

    // The token already stored connects again and reports nothing.
    input.SetErrorSource(TokenOf(*errorSource, errors->GetID()), MinSide);
    EXPECT_EQ(TakeLinesOf(2), QStringList());
    EXPECT_EQ(input.GetErrorInput(MinSide), error);

    // A token without a data set: the owner chooses it.
    mOwner.mResolvedDataSetId = otherErrors->GetID();
    input.SetErrorSource(TokenOf(*errorSource, QUuid()), MaxSide);
    // The owner is asked for the data set before it hears of the change. The outer parentheses
    // keep the preprocessor from splitting the list at its comma into two macro arguments.
    EXPECT_EQ(TakeLinesOf(2),
        (QStringList { "2: resolve error data set side 0", "2: error options index 2 type 0 changed 1" }));
    EXPECT_EQ(input.GetErrorInput(MaxSide)->GetDataSetID(), otherErrors->GetID());
    EXPECT_EQ(input.GetErrorInput(2), nullptr);

    // Reapplied after the data set came back, the same tokens connect the same data.
    input.ReapplyErrorSources();
    EXPECT_EQ(input.GetErrorInput(MaxSide)->GetDataSetID(), otherErrors->GetID());
    EXPECT_EQ(input.GetErrorInput(MinSide)->GetDataSetID(), errors->GetID());

    // Error data defaults of the source: loaded quietly, or reloaded with a report and connections.
    source->SetAccuracyType(3);
    // Compared with the connections above, the two runs have changed sides, so a connection that
    // merely stayed in place would fail the checks below.
    source->SetMaxAccuracySource(TokenOf(*errorSource, errors->GetID()));
    source->SetMinAccuracySource(TokenOf(*errorSource, otherErrors->GetID()));
    mOwner.Take();
    // The input stopped following its source when it got error data of its own, so the new
    // defaults reach it through this call and the reload below.
    input.LoadErrorOptionsFromSource();
    EXPECT_EQ(TakeLinesOf(2), QStringList());
    EXPECT_EQ(input.GetErrorSource(MaxSide).GetDataSetID(), errors->GetID());
    input.ReloadErrorOptions();
    EXPECT_EQ(input.GetErrorInput(MaxSide)->GetDataSetID(), errors->GetID());
    EXPECT_EQ(input.GetErrorInput(MinSide)->GetDataSetID(), otherErrors->GetID());
    EXPECT_TRUE(input.IsUsingGlobalDefaultAccuracy());

    // Letting go of the source lets go of the error data.
    input.SetDataConnection(nullptr, QUuid(), false);
    // The error input itself stays and can still be asked; it has just lost its source.
    EXPECT_EQ(input.GetErrorInput(MaxSide)->GetDataSource(), nullptr);
    // Both error inputs were reading from this source, so zero means that each gave its use back.
    EXPECT_EQ(errorSource->GetUseCount(), 0);
}

// The error data pass the same filters as the values: each error input holds copies of the input's
// adapters, made when it is made and whenever an adapter is added later, and reads on when the
// input's own adapters are gone.
TEST_F(ZDataInputErrorsTest, ErrorInputsReadThroughCopiesOfTheChain)
{
    ZDataSet* run = nullptr;
    ZDataSet* errors = nullptr;
    UnitMeasurement* source = MakeSource(QStringLiteral("length"), { 1, 2 }, &run);
    UnitMeasurement* errorSource = MakeSource(QStringLiteral("length error"), { 0.5, 0.25 }, &errors);
    ZDataInput input(&mOwner);
    input.SetInputIndex(3);
    input.SetDataConnection(source, run->GetID(), false);
    auto* converter = new ZUnitConverterAdapter;
    converter->SetSourceUnit(ErrorMetre);
    converter->SetTargetUnit(ErrorCentimetre);
    input.AddUpstreamAdapter(converter);
    // A newly added adapter sits next to the input, in front of the earlier ones. Values therefore
    // pass the converter first and the offset after it.
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));

    input.SetErrorSource(TokenOf(*errorSource, errors->GetID()), MaxSide);
    ZDataInput* error = input.GetErrorInput(MaxSide);
    // Error inputs do not take over the index 3 of the input they belong to.
    EXPECT_EQ(error->GetInputIndex(), 0);
    EXPECT_EQ(error->GetTrackingMode(), ZDataInput::TrackNone);
    QList<int32_t> kinds;
    // Walks from the error input towards its data, so the adapter added last comes first and the
    // data set comes at the end.
    for (ZDataAdapter* adapter = error->GetUpstream(); adapter; adapter = adapter->GetUpstream())
        kinds.append(adapter->GetAdapterType());
    EXPECT_EQ(kinds,
        (QList<int32_t> {
            ZDataAdapter::TypeOffset, ZDataAdapter::TypeUnitConverter, ZDataAdapter::TypeDataSet }));
    // The error input has a converter of its own and does not share the object added above.
    EXPECT_NE(error->FindInChain(ZDataAdapter::TypeUnitConverter, true), converter);
    input.SetAccuracyType(3);
    // Row 0 holds 0.5 m; the copied converter makes it 50 cm and the copied offset adds 10.
    EXPECT_DOUBLE_EQ(input.GetErrorAtIndex(0, MaxSide), 60.0);

    // Unit and number format of the error data follow the column's.
    input.SetUnit(ErrorMillimetre);
    // The new unit arrives in the error input's copy of the converter, while the input's own
    // converter stays at centimetres.
    EXPECT_EQ(error->GetUnit(), ErrorMillimetre);
    EXPECT_EQ(input.GetUnit(), ErrorCentimetre);
    ZNumberFormatter format;
    format.SetFixedDecimals(7);
    // So far one error input exists, so the first attempt to set their format must leave this one
    // as it was.
    const ZNumberFormatter before = input.GetNumberFormatter(MaxSide);
    input.SetErrorInputsNumberFormatter(format);
    EXPECT_FALSE(input.GetNumberFormatter(MaxSide).DiffersFrom(before))
        << "only once both error inputs exist";
    // Called for its effect: asking for the minimum side makes its error input, and the format can
    // then be applied to both.
    input.GetErrorInput(MinSide);
    input.SetErrorInputsNumberFormatter(format);
    EXPECT_EQ(input.GetNumberFormatter(MaxSide).GetFixedDecimals(), 7);
    EXPECT_EQ(input.GetNumberFormatter(MinSide).GetFixedDecimals(), 7);
    // Without a side the formatter is that of the values themselves, which the error format must
    // not touch.
    EXPECT_NE(input.GetNumberFormatter().GetFixedDecimals(), 7);

    // An adapter added now is copied too; one taken out of the error inputs is gone from them only.
    input.AddUpstreamAdapter(new ZPreviewDataFixedValueAdapter(5, 2, ZDataValue::MakeSet(1.0)));
    EXPECT_NE(error->FindInChain(ZDataAdapter::TypePreviewFixedValue, true), nullptr);
    input.RemoveErrorInputAdapter(ZDataAdapter::TypePreviewFixedValue);
    EXPECT_EQ(error->FindInChain(ZDataAdapter::TypePreviewFixedValue, true), nullptr);
    EXPECT_NE(input.FindInChain(ZDataAdapter::TypePreviewFixedValue, true), nullptr);

    for (int32_t type :
        { ZDataAdapter::TypeOffset, ZDataAdapter::TypePreviewFixedValue, ZDataAdapter::TypeUnitConverter }) {
        // Taken out of the chain before it is deleted, so that its neighbours no longer point to
        // it; once out, it is the test's to delete.
        ZDataAdapter* adapter = input.FindInChain(type, true);
        adapter->RemoveFromChain();
        delete adapter;
    }
    ZDataValue value;
    ASSERT_EQ(error->GetValue(1, value), uint32_t(ZData::NoError));
    EXPECT_DOUBLE_EQ(value.GetValue(), 260.0) << "0.25 m in millimetres, shifted by 10";
}

// An accuracy is a difference of two values: it is shown scaled into the display unit, never
// shifted by the unit's offset.
TEST_F(ZDataInputErrorsTest, AccuraciesAreShownInTheDisplayUnitWithoutItsOffset)
{
    ZDataSet* run = nullptr;
    UnitMeasurement* source = MakeSource(QStringLiteral("temperature"), { 20 }, &run);
    // Celsius is the unit stored and Fahrenheit the one shown, so differences scale by 1.8.
    source->StoreUnits(ErrorCelsius, ErrorFahrenheit);
    source->SetDefaultAccuracy(0.5);
    source->SetMaxAccuracy(2.0, 2);
    source->SetMinAccuracy(1.0, 2);
    ZDataInput input(&mOwner);
    // Without a source there is neither an accuracy nor an error; the answer is zero, and so is
    // the type.
    EXPECT_EQ(input.GetSourceAccuracy(2, MaxSide), 0.0) << "no source";
    EXPECT_EQ(input.GetSourceAccuracyType(), 0);
    input.SetDataConnection(source, run->GetID(), false);

    // A difference of 0.5 degrees Celsius is 0.9 degrees Fahrenheit. Converted like a temperature
    // it would wrongly read 32.9.
    EXPECT_DOUBLE_EQ(input.GetAccuracy(MaxSide), 0.9);
    EXPECT_DOUBLE_EQ(input.GetAccuracy(MinSide), 0.9);
    // The accuracies stored for type 2 can be asked for while the bars still use the default
    // accuracy: 2.0 becomes 3.6 and 1.0 becomes 1.8.
    EXPECT_DOUBLE_EQ(input.GetSourceAccuracy(2, MaxSide), 3.6);
    EXPECT_DOUBLE_EQ(input.GetSourceAccuracy(2, MinSide), 1.8);
    EXPECT_DOUBLE_EQ(input.GetErrorAtIndex(0, MaxSide), 0.9);
}

// Sample period and value step of a run whose times and values are evenly spaced; the step is a
// difference, shown in the converter's unit without its offset.
TEST_F(ZDataInputErrorsTest, SpacingOfEvenlySpacedRunsInTheUnitShown)
{
    // Built by hand because MakeSource appends single values, while this test needs a run made
    // from evenly spaced caches.
    auto* source = new UnitMeasurement(1007, QStringLiteral("ramp"));
    mRepository->AddDataSource(source);
    // Such a cache is set up from a step and a count. The step of the times comes back as the
    // sample period, that of the values as the value spacing.
    auto* times = new ZIntervalCache(0.5);
    auto* values = new ZIntervalCache(2.0);
    times->SetCount(10);
    values->SetCount(10);
    QUuid id;
    // Fills in the id that the connection below needs, and is handed both caches, which the test
    // does not delete.
    source->CreateDataSet(id, 1, 1, QUuid::createUuid(), QStringLiteral("ramp"), ZDataSet::IndVarTime, false,
        times, values, 0.0);
    ZDataInput input(&mOwner);
    EXPECT_EQ(input.GetSamplePeriod(), 0.0);
    EXPECT_FALSE(input.HasEvenlySpacedValues());
    input.SetDataConnection(source, id, false);
    // Stops here if the run was not bound, since the spacing checks below would then be about an
    // input without data.
    ASSERT_TRUE(input.IsConnected());
    EXPECT_EQ(input.GetSamplePeriod(), 0.5);
    EXPECT_TRUE(input.HasEvenlySpacedValues());
    EXPECT_EQ(input.GetValueSpacing(), 2.0);

    auto* converter = new ZUnitConverterAdapter;
    converter->SetSourceUnit(ErrorCelsius);
    converter->SetTargetUnit(ErrorFahrenheit);
    input.AddUpstreamAdapter(converter);
    // A step of 2.0 degrees Celsius is 3.6 degrees Fahrenheit; the 32 degrees between the zero
    // points cancel out in a difference.
    EXPECT_DOUBLE_EQ(input.GetValueSpacing(), 3.6);
    input.AddUpstreamAdapter(new ZAdapterOffset(ZDataAdapter::TypeOffset, 10.0));
    EXPECT_DOUBLE_EQ(input.GetValueSpacing(), 3.6) << "a shift keeps the step";

    input.SetSuspended(true);
    // A suspended input has no run to ask, so both answers go back to zero.
    EXPECT_EQ(input.GetSamplePeriod(), 0.0);
    EXPECT_EQ(input.GetValueSpacing(), 0.0);
}
