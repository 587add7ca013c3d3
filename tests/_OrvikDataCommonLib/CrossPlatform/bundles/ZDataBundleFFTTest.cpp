/*
 * Tests an FFT bundle by feeding it sampled signals and reading back rows of frequency and
 * amplitude. The fixture puts a run into a measurement, shows it through the bundle's inner time
 * series, clears the spectrum that this made, and then raises the series' change event by hand so
 * that a test decides where the window ends. The data must be shown before a change is raised,
 * since the event carries row numbers and no samples. Further tests cover the transform size and
 * its limits, saving and loading, snapshots, and the order in which the bundle and its time series
 * are destroyed.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/SectionChecks.h"
#include "tests/support/LogCapture.h"

#include "_OrvikDataCommonLib/CrossPlatform/bundles/ZDataBundleFFT.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/ZBundleDataChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/stats/ZDataStatsEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZTimeMeasurement.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>
#include <QTest>

#include <cmath>
#include <functional>
#include <limits>

namespace {
constexpr double Pi = 3.14159265358979323846;

// An FFT bundle over a measurement whose run is sampled every 0.01 s.
class ZDataBundleFFTTest : public RepositoryTest
{
protected:
    void SetUp() override
    {
        RepositoryTest::SetUp();
        mSource = Register(1007, "voltage");
        // The cast gives null if the repository returns another type of bundle, and the assertion
        // then ends the setup.
        mFFT = dynamic_cast<ZDataBundleFFT*>(mRepository->CreateBundleFFT(nullptr));
        ASSERT_NE(mFFT, nullptr);
    }
    void TearDown() override
    {
        // Tests that delete the bundle or empty the repository themselves set mFFT to null, so
        // that it is not deleted a second time here. This must come before the base TearDown, as
        // it still uses the repository.
        if (mFFT)
            mRepository->DeleteBundle(mFFT);
        RepositoryTest::TearDown();
    }
    // A run of count samples of the signal at times 0, dt, 2 dt ...; the FFT shows it.
    void Show(int count, const std::function<double(double)>& signal, double dt = 0.01)
    {
        ZDataSet* run = mSource->Add(1);
        for (int i = 0; i < count; ++i)
            run->AppendValue(ZDataValue::MakeSet(i * dt), ZDataValue::MakeSet(signal(i * dt)));
        ZTimeMeasurement* master = mRepository->GetMasterTime();
        ASSERT_NE(master, nullptr);
        master->AddAssociation(mSource->GetDataToken());
        ZDataToken token = mSource->GetDataToken();
        // The measurement's token is narrowed to the new run, so the bundle shows these samples
        // and not some other run of the source.
        token.SetDataSetID(run->GetID());
        // Input 1 is the measured signal. Input 0 is the time column, which the tests leave to the
        // bundle unless they replace it.
        mFFT->SetInput(1, token);
        ZData::IDataBundle2D* series = mFFT->GetTimeSeriesBundle();
        ASSERT_NE(series, nullptr);
        series->CompleteAlignment(count, false);
        ASSERT_EQ(series->GetNumberOfRows(), count);
        // The alignment's own reports made spectra; each test starts from none.
        Change(0, ZData::ChangeDeleted);
        // A failed assertion in this helper returns from the helper alone; the calling test goes
        // on.
        ASSERT_EQ(mFFT->GetNumberOfRows(), 0);
    }
    // The time series tells of rows up to lastRow (the end, exclusive, of the newest window).
    void Change(int lastRow, int changeType = ZData::ChangeAppended)
    {
        // The event is raised directly on the series and its data stays as it is. After Show(600),
        // Change(512) therefore reports a window that ends before row 512, although 600 rows are
        // there.
        ZData::IDataBundle2D* series = mFFT->GetTimeSeriesBundle();
        ZData::ZBundleDataChangedEventArgs args(
            0, lastRow, lastRow, changeType, ZData::ReasonMeasurementDataChanged);
        series->BundleDataChanged.Raise(*series, args);
    }
    // Uses EXPECT because the ASSERT macros need a function that returns void. After a failed read
    // the test is marked as failed and still gets a value back.
    double Amplitude(int row)
    {
        ZDataValue x;
        ZDataValue y;
        EXPECT_EQ(mFFT->GetRawDataAtIndex2D(row, x, y), int(ZData::NoError));
        return y.GetValue();
    }
    // The frequency comes in the unit set for input 0, so the same row reads a thousand times
    // smaller in kilohertz.
    double Frequency(int row)
    {
        ZDataValue x;
        ZDataValue y;
        EXPECT_EQ(mFFT->GetRawDataAtIndex2D(row, x, y), int(ZData::NoError));
        return x.GetValue();
    }
    int PeakRow()
    {
        int best = 0;
        // The strict comparison keeps the first of several equal rows. With no rows or one row the
        // loop does not run and the result is 0.
        for (int row = 1; row < mFFT->GetNumberOfRows(); ++row)
            best = Amplitude(row) > Amplitude(best) ? row : best;
        return best;
    }

    WatchedMeasurement* mSource = nullptr;
    ZDataBundleFFT* mFFT = nullptr;
};

// 12.5 Hz is chosen to fit the window: 512 samples at 0.01 s last 5.12 s, which holds exactly 64
// periods, so the peak does not spread over neighbouring rows.
double Sine(double t)
{
    return std::sin(2.0 * Pi * 12.5 * t);
}
} // namespace

TEST_F(ZDataBundleFFTTest, ASineOf12Point5HertzPeaksAtRow63WithAmplitudeOne)
{
    Show(600, Sine);
    struct Heard : ZEventHandlerHost
    {
        QList<int> lastRows;
        int stats = 0;
        void OnChanged(ZData::IDataBundle&, ZData::ZBundleDataChangedEventArgs& args)
        {
            lastRows << args.mLastRow;
        }
        void OnStats(ZData::IDataBundle&, ZData::ZDataStatsEventArgs&) { ++stats; }
    } heard;
    // The handlers are added after Show, so the reports made while the run was aligned are not
    // counted.
    mFFT->BundleDataChanged.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnChanged));
    mFFT->DataStatsChanged.AddHandler(ZTwoArgDelegate(&heard, &Heard::OnStats));
    Change(512);
    // Here the last row is inclusive, 253 of 254 rows, unlike the time series' event, whose last
    // row is exclusive.
    EXPECT_EQ(heard.lastRows, QList<int>({ 253 })) << "one transform, its last row";
    EXPECT_EQ(heard.stats, 1);
    EXPECT_NEAR(mFFT->GetSamplingFrequency(), 100.0, 1e-9);
    ASSERT_EQ(mFFT->GetNumberOfRows(), 254);
    EXPECT_NEAR(mFFT->GetXSpacing(), 0.1953125, 1e-12);
    // A row's frequency is (row + 0.5) * 100 / 512. Row 63 gives 63.5 * 0.1953125 = 12.4023, half
    // a spacing below the true 12.5 Hz.
    EXPECT_NEAR(Frequency(0), 0.5 * 100 / 512, 1e-9);
    EXPECT_NEAR(Frequency(253), 253.5 * 100 / 512, 1e-9);
    EXPECT_EQ(PeakRow(), 63);
    EXPECT_NEAR(Frequency(63), 12.4023, 1e-4);
    EXPECT_NEAR(Amplitude(63), 1.0, 1e-5);
    EXPECT_NEAR(mFFT->GetInputStatistics(0).mStatistics.at(1).GetValue(), 50.0, 1e-9);

    ZDataValue x;
    ZDataValue y;
    // 10 / 0.1953125 is 51.2, which falls in row 51, and the frequency handed back is that row's
    // own, 10.0586.
    ASSERT_EQ(mFFT->GetDataAtFrequency(10.0, x, y), int(ZData::NoError));
    EXPECT_NEAR(x.GetValue(), 51.5 * 100 / 512, 1e-9) << "row 51";
    // 1000 Hz lies far beyond the last row at about 49.5 Hz. The call reports an invalid index and
    // clears the values left in x and y by the call before.
    EXPECT_EQ(mFFT->GetDataAtFrequency(1000.0, x, y), int(ZData::InvalidIndex));
    EXPECT_TRUE(x.IsUnset() && y.IsUnset());

    // Normalization takes effect on the spectrum already made, with no new change event. The
    // tolerance tightens from 1e-5 to 1e-12 because the peak is now divided by itself.
    mFFT->SetNormalization(true);
    EXPECT_NEAR(Amplitude(63), 1.0, 1e-12) << "the peak row holds 1";
    // A unit in kilohertz scales the raw frequencies, not GetDataAtFrequency.
    EXPECT_EQ(mFFT->SetInputUnit(0, ZDataBundleFFT::KiloHertz), int(ZData::NoError));
    EXPECT_NEAR(Frequency(63), 0.0124023, 1e-7);
    EXPECT_NEAR(mFFT->GetXSpacing(), 0.0001953125, 1e-15);
    // The request and the answer are both still in hertz although the bundle now shows kilohertz.
    ASSERT_EQ(mFFT->GetDataAtFrequency(12.45, x, y), int(ZData::NoError));
    EXPECT_NEAR(x.GetValue(), 12.4023, 1e-4);
}

TEST_F(ZDataBundleFFTTest, ADisplaysIndependentMeasurementLeavesTheTimeColumnOnTheRun)
{
    Show(600, Sine);
    ZData::IDataBundle2D* series = mFFT->GetTimeSeriesBundle();
    // Both tokens are read before the loop, to show afterwards that SetInput(0, ...) on the FFT
    // left the series' time and run alone.
    const QUuid run = series->GetInputToken(1).GetDataSetID();
    const QUuid time = series->GetInputToken(0).GetEUID();
    ASSERT_FALSE(run.isNull());
    // A render set hands every new bundle the pane's independent token after the run: for an FFT
    // display that is its frequency axis, or nothing.
    ZDataToken frequency;
    frequency.SetEUID(QUuid::createUuid());
    frequency.SetDataSourceType(ZDataBundleFFT::FrequencySourceType);
    for (const ZDataToken& independent : { ZDataToken(), frequency }) {
        mFFT->SetInput(0, independent);
        EXPECT_EQ(series->GetInputToken(0).GetEUID(), time);
        EXPECT_EQ(series->GetInputToken(0).GetDataSetID(), run);
        EXPECT_EQ(series->GetInputToken(1).GetDataSetID(), run);
    }
    // Aligning again proves that the time column still yields times: 600 rows come back and a full
    // spectrum can be made from them.
    series->CompleteAlignment(600, false);
    EXPECT_EQ(series->GetNumberOfRows(), 600);
    Change(512);
    EXPECT_EQ(mFFT->GetNumberOfRows(), 254);
}

TEST_F(ZDataBundleFFTTest, WithoutDataOrWithOneRowThereIsNoSpectrum)
{
    // At this point the bundle has no input at all, so recomputing must cope with an empty time
    // series.
    mFFT->Recompute();
    EXPECT_EQ(mFFT->GetNumberOfRows(), 0);
    ZDataValue x;
    ZDataValue y;
    EXPECT_EQ(mFFT->GetDataAtFrequency(10.0, x, y), int(ZData::InvalidIndex));
    Show(1, Sine);
    Change(1);
    EXPECT_EQ(mFFT->GetNumberOfRows(), 0) << "the sampling interval needs two rows";
}

TEST_F(ZDataBundleFFTTest, InModeZeroTheWindowBuildsUpFrom16Samples)
{
    Show(600, Sine);
    // One step from the mode of a new bundle leads to mode 0.
    mFFT->CycleUpdateMode();
    EXPECT_EQ(mFFT->GetUpdateMode(), 0);
    // A deletion empties both columns and starts the count again.
    Change(0, ZData::ChangeDeleted);
    EXPECT_EQ(mFFT->GetNumberOfRows(), 0);
    EXPECT_EQ(mFFT->GetBuffPosSize(), 0u);
    EXPECT_EQ(mFFT->GetLastBuffPos(), 0u);
    mFFT->RestartAccumulation();
    Change(10);
    EXPECT_EQ(mFFT->GetNumberOfRows(), 0) << "10 counted: no spectrum yet";
    EXPECT_EQ(mFFT->GetCurrentSampleRequired(), 16u);
    // 20 samples pass the 16 required, so a spectrum is made and the requirement doubles to 32.
    // The row count follows the transform size N, not the samples counted, hence 254 rows at once.
    Change(20);
    EXPECT_EQ(mFFT->GetNumberOfRows(), 254) << "20 counted, zero-padded to N";
    EXPECT_EQ(mFFT->GetCurrentSampleRequired(), 32u);
    EXPECT_TRUE(mFFT->IsWaitingForFullWindow());
    // More than 32 new samples make the next spectrum; the window stays at the first counted sample.
    Change(40);
    EXPECT_EQ(mFFT->GetCurrentSampleRequired(), 64u);
    EXPECT_EQ(mFFT->GetBuffPosSize(), 40u);
}

TEST_F(ZDataBundleFFTTest, TheTransformSizeFollowsTheVisibleRangeAndTheRequestedSize)
{
    const struct
    {
        double maximum;
        unsigned size;
    } ranges[] = { { 25.0, 1024 }, { 30.0, 512 }, { 5.0, 8192 } };
    for (const auto& range : ranges) {
        // Each range starts from 512 again, so a result does not depend on the range tried before
        // it.
        ASSERT_TRUE(mFFT->SetIdealSampleRequired(512));
        mFFT->SetXAxisRange(0.0, range.maximum, ZDataValue::MakeSet(100.0), false);
        EXPECT_EQ(mFFT->GetIdealSampleRequired(), range.size) << "0.." << range.maximum;
        EXPECT_TRUE(mFFT->IsWaitingForFullWindow());
    }
    // No sampling frequency or an empty range gives no target: N stays.
    ASSERT_TRUE(mFFT->SetIdealSampleRequired(512));
    mFFT->SetXAxisRange(0.0, 0.0, ZDataValue::MakeSet(100.0), false);
    mFFT->SetXAxisRange(0.0, 25.0, ZDataValue(ZDataValue::StateImaginary, 0.0), true);
    EXPECT_EQ(mFFT->GetIdealSampleRequired(), 512u);

    // These cases build on one another. 1000 and 8191 go down to the power of two below, 10 is
    // raised to the minimum of 16, and 10000 is above 8192 and is refused, which leaves the 16 of
    // the case before.
    const struct
    {
        unsigned size;
        bool taken;
        unsigned result;
    } sizes[] = { { 1000, true, 512 }, { 8192, true, 8192 }, { 8191, true, 4096 }, { 10, true, 16 },
        { 10000, false, 16 } };
    for (const auto& c : sizes) {
        EXPECT_EQ(mFFT->SetIdealSampleRequired(c.size), c.taken) << c.size;
        EXPECT_EQ(mFFT->GetIdealSampleRequired(), c.result) << c.size;
    }
}

TEST_F(ZDataBundleFFTTest, SizesFromFilesAndCallersStayPowersOfTwoInsideTheWorkingArray)
{
    // A case gives the attributes as a file would hold them and the three sizes expected after
    // loading. An absent or unreadable attribute leaves the default: 512 for N, 8192 for the
    // maximum, 16 for the current requirement. The sizes also limit one another: N = 4096 with a
    // maximum of 256 becomes 256, and a current requirement of 128 with N = 64 becomes 64.
    const struct
    {
        const char* name;
        const char* attributes;
        unsigned ideal;
        unsigned maximum;
        unsigned current;
    } cases[] = {
        // Sizes outside the bounds are held to them, sizes between powers of two go down to one.
        { "N = 0", "BundleFFTIdealSampleRequired=\"0\" BundleFFTMaximumSampleSize=\"8192\"", 16, 8192, 16 },
        { "N = 3", "BundleFFTIdealSampleRequired=\"3\" BundleFFTMaximumSampleSize=\"8192\"", 16, 8192, 16 },
        { "N = 1000", "BundleFFTIdealSampleRequired=\"1000\" BundleFFTMaximumSampleSize=\"8192\"", 512, 8192,
            16 },
        { "N = 20000", "BundleFFTIdealSampleRequired=\"20000\" BundleFFTMaximumSampleSize=\"8192\"", 8192,
            8192, 16 },
        { "huge",
            "BundleFFTIdealSampleRequired=\"1e300\" BundleFFTMaximumSampleSize=\"99999999999999999999\"",
            8192, 8192, 16 },
        { "negative", "BundleFFTIdealSampleRequired=\"-4096\" BundleFFTMaximumSampleSize=\"-1\"", 16, 16,
            16 },
        { "not numbers", "BundleFFTIdealSampleRequired=\"many\" BundleFFTMaximumSampleSize=\"all\"", 512,
            8192, 16 },
        { "no Max", "BundleFFTIdealSampleRequired=\"1024\" BundleFFTCurrentSampleRequired=\"64\"", 1024, 8192,
            64 },
        { "N above Max", "BundleFFTIdealSampleRequired=\"4096\" BundleFFTMaximumSampleSize=\"256\"", 256, 256,
            16 },
        { "C above N", "BundleFFTIdealSampleRequired=\"64\" BundleFFTCurrentSampleRequired=\"128\"", 64, 8192,
            64 },
    };
    for (const auto& c : cases) {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(
            QStringLiteral("<Bundle><BundleFFTProperties %1/></Bundle>").arg(QLatin1String(c.attributes))));
        QDomElement element = document.documentElement();
        // A new bundle for each case keeps the sizes loaded by one case from passing for the
        // defaults of the next.
        auto* bundle = dynamic_cast<ZDataBundleFFT*>(mRepository->CreateBundleFFT(nullptr));
        ASSERT_NE(bundle, nullptr);
        bundle->Load(element);
        EXPECT_EQ(bundle->GetIdealSampleRequired(), c.ideal) << c.name;
        EXPECT_EQ(bundle->GetMaximumSampleSize(), c.maximum) << c.name;
        EXPECT_EQ(bundle->GetCurrentSampleRequired(), c.current) << c.name;
        mRepository->DeleteBundle(bundle);
    }
    LogCapture log;
    // Unlike loading, the setter does not adjust a bad size but refuses it and logs it once. 0, 3
    // and 1000 are not powers of two, 8 is below the minimum and 16384 above the array's 8192.
    for (unsigned refused : { 0u, 3u, 8u, 1000u, 16384u }) {
        mFFT->SetMaximumSampleSize(refused);
        EXPECT_EQ(mFFT->GetMaximumSampleSize(), 8192u) << refused;
    }
    EXPECT_EQ(log.Count(QStringLiteral("refused")), 5);
    // Lowering the maximum pulls N down with it, here from 512 to 256.
    mFFT->SetMaximumSampleSize(256);
    EXPECT_EQ(mFFT->GetMaximumSampleSize(), 256u);
    EXPECT_EQ(mFFT->GetIdealSampleRequired(), 256u);
}

TEST_F(ZDataBundleFFTTest, SilenceGivesZeroAmplitudesAndRepeatedTimesNoSpectrum)
{
    Show(600, [](double) { return 0.0; });
    // With silence the peak is 0, so dividing by it would give NaN, which compares unequal to 0.0
    // and would fail the checks below.
    mFFT->SetNormalization(true);
    Change(512);
    ASSERT_EQ(mFFT->GetNumberOfRows(), 254);
    for (int row : { 0, 100, 253 })
        EXPECT_EQ(Amplitude(row), 0.0) << "not 0 / 0";
}

// The time column is another measurement, paired row by row: its last two times are equal or go back.
// Such a window is not transformed: the spectrum of the last good window stays.
TEST_F(ZDataBundleFFTTest, TimesThatRepeatOrGoBackMakeNoSpectrum)
{
    Show(64, Sine);
    ZData::IDataBundle2D* series = mFFT->GetTimeSeriesBundle();
    series->SetAlignmentMode(1);
    WatchedMeasurement* clock = Register(1007, "clock");
    for (double step : { 0.0, -0.01 }) {
        ZDataSet* times = clock->Add(1);
        // The first 63 times rise by 0.01 up to 0.62. The last is 0.62 again for step 0, an
        // interval of zero, or 0.61 for step -0.01, a negative one.
        for (int i = 0; i < 64; ++i)
            times->AppendValue(
                ZDataValue::MakeSet(i * 0.01), ZDataValue::MakeSet(i < 63 ? i * 0.01 : 0.62 + step));
        ZDataToken token = clock->GetDataToken();
        token.SetDataSetID(times->GetID());
        series->SetInput(0, token);
        series->CompleteAlignment(64, false);
        ASSERT_EQ(series->GetNumberOfRows(), 64);
        // Both values are read after the alignment and before the change, so exact equality shows
        // that the bad window altered nothing. Frequency(100) expects a valid row, so a spectrum
        // must exist by now although Show ended with none.
        const double before = mFFT->GetSamplingFrequency();
        const double row = Frequency(100);
        Change(64);
        EXPECT_EQ(mFFT->GetSamplingFrequency(), before) << "step " << step;
        EXPECT_EQ(Frequency(100), row) << "step " << step;
        EXPECT_TRUE(std::isfinite(Frequency(253))) << "step " << step;
    }
}

TEST_F(ZDataBundleFFTTest, SettingsAreSavedAndLoadedWithTheTimeSeries)
{
    Show(600, Sine);
    Change(512);
    mFFT->SetNormalization(true);
    // The values saved differ from the defaults, such as a maximum of 4096 instead of 8192, so a
    // setting that was not loaded would show up.
    mFFT->SetMaximumSampleSize(4096);
    mFFT->SetXAxisRange(0.0, 25.0, ZDataValue::MakeSet(100.0), false);
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("Bundle"));
    document.appendChild(element);
    mFFT->Save(element);
    const QDomElement properties = element.firstChildElement(QStringLiteral("BundleFFTProperties"));
    ASSERT_FALSE(properties.isNull());
    for (const char* key :
        { "BundleFFTNormalization", "BundleFFTIdealSampleRequired", "BundleFFTCurrentSampleRequired",
            "BundleFFTBuffPosSize", "BundleFFTLastBuffPos", "BundleFFTMinimumXAxis", "BundleFFTMaximumXAxis",
            "BundleFFTSamplingFrequency", "BundleFFTMaximumSampleSize", "BundleFFTIndependentAxisUnitType" })
        EXPECT_TRUE(properties.hasAttribute(QLatin1String(key))) << key;

    auto* reopened = dynamic_cast<ZDataBundleFFT*>(mRepository->CreateBundleFFT(nullptr));
    ASSERT_NE(reopened, nullptr);
    reopened->Load(element);
    EXPECT_TRUE(reopened->GetNormalization());
    EXPECT_EQ(reopened->GetIdealSampleRequired(), mFFT->GetIdealSampleRequired());
    EXPECT_EQ(reopened->GetMaximumSampleSize(), 4096u);
    // The buffer size is written to the file, yet the reopened bundle starts its count at 0.
    EXPECT_EQ(reopened->GetBuffPosSize(), 0u);
    EXPECT_EQ(reopened->GetInputToken(1).GetEUID(), mSource->GetEUID()) << "the time series came back";
    mRepository->DeleteBundle(reopened);

    // Without the properties element the defaults stay.
    QDomElement bare = document.createElement(QStringLiteral("Bundle"));
    auto* fresh = dynamic_cast<ZDataBundleFFT*>(mRepository->CreateBundleFFT(nullptr));
    fresh->Load(bare);
    EXPECT_EQ(fresh->GetIdealSampleRequired(), 512u);
    EXPECT_EQ(fresh->GetMaximumSampleSize(), 8192u);
    EXPECT_EQ(fresh->GetInputUnit(0), int(ZDataBundleFFT::Hertz));
    mRepository->DeleteBundle(fresh);
}

TEST_F(ZDataBundleFFTTest, ASpectrumSavedAsASnapshotRunKeepsItsRows)
{
    Show(600, Sine);
    Change(512);
    QUuid snapshot;
    ASSERT_EQ(mFFT->CreateSnapshot(snapshot, 1, QStringLiteral("FFT %1")), int(ZData::NoError));
    ASSERT_FALSE(snapshot.isNull());
    ZDataSet* found = nullptr;
    for (ZDataSource* source : mRepository->GetSources()) {
        // The snapshot run is looked up by its id, in a snapshot measurement that names an
        // independent source. That is the one holding amplitudes, as the comparison with row 63
        // confirms.
        auto* measurement = dynamic_cast<ZSnapshotMeasurement*>(source);
        if (measurement && !measurement->GetNaturalIndependentSourceId().isNull())
            found = measurement->GetDataSet(snapshot);
    }
    ASSERT_NE(found, nullptr);
    ASSERT_EQ(found->GetCount(), 254u);
    // The amplitudes are copied out as plain numbers, so the comparison after reloading needs
    // neither the old data set nor the bundle.
    QVector<double> rows;
    for (uint32_t row = 0; row < found->GetCount(); ++row) {
        ZDataValue amplitude;
        ASSERT_EQ(found->GetValue(row, amplitude), ZData::NoError);
        rows << amplitude.GetValue();
    }
    EXPECT_NEAR(rows.at(63), Amplitude(63), 1e-12);

    // Saved with the experiment and opened again, the run keeps its rows.
    QDomDocument document = SaveRepositorySection(*mRepository);
    QDomElement section = document.documentElement();
    KeepEveryValueFile(*mRepository);
    // The section is saved first and the bundle deleted after it. mFFT is set to null so that
    // TearDown leaves it alone, and the repository is emptied before loading, so the run found
    // below comes from the saved section.
    mRepository->DeleteBundle(mFFT);
    mFFT = nullptr;
    mRepository->Reset();
    mRepository->Load(section);
    ZDataSet* reopened = nullptr;
    for (ZDataSource* source : mRepository->GetSources()) {
        auto* measurement = dynamic_cast<ZSnapshotMeasurement*>(source);
        if (measurement && !measurement->GetNaturalIndependentSourceId().isNull())
            reopened = measurement->GetDataSet(snapshot);
    }
    ASSERT_NE(reopened, nullptr);
    ASSERT_EQ(reopened->GetCount(), 254u);
    for (uint32_t row = 0; row < reopened->GetCount(); ++row) {
        ZDataValue amplitude;
        ASSERT_EQ(reopened->GetValue(row, amplitude), ZData::NoError);
        // Exact equality: saving and loading may not lose a single digit.
        EXPECT_EQ(amplitude.GetValue(), rows.at(int(row))) << row;
    }
}

TEST_F(ZDataBundleFFTTest, TheTimeSeriesGoesWithTheBundleThatTheRepositoryLetsGo)
{
    Show(64, Sine);
    // The pointer is kept to ask the repository about it. After the deletion it may dangle, so it
    // must not be dereferenced.
    ZData::IDataBundle2D* series = mFFT->GetTimeSeriesBundle();
    ASSERT_TRUE(mRepository->HoldsBundle(series));
    mRepository->DeleteBundle(mFFT);
    mFFT = nullptr;
    // Left filed, the time series would ask its freed owner when the next collection starts.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mRepository->HoldsBundle(series); }, 5000));
    const double none = std::numeric_limits<double>::max();
    // Starting a collection is itself the check here: it has to run through without reaching the
    // deleted bundle.
    mRepository->BeginTimedCollection(
        1, 1, QStringLiteral("Run 1"), ZDataMeasurement::ManualMode, 0.0, false, none);
    mRepository->FinishTimedCollection();
}

TEST_F(ZDataBundleFFTTest, EmptyingTheRepositoryDestroysAFiledFFTBundleBeforeItsTimeSeries)
{
    // The bundles go in the order of their ids: a few rounds give both orders of the two. The first
    // takes the fixture's bundle too.
    mFFT = nullptr;
    for (int round = 0; round < 16; ++round) {
        ASSERT_NE(mRepository->CreateBundleFFT(nullptr), nullptr);
        ASSERT_NE(mRepository->CreateBundleHistogram(nullptr), nullptr);
        // The FFT's destructor lets go of its time series, which must still be there (the address
        // checker of the tests' build sees it otherwise).
        mRepository->Reset();
    }
}
