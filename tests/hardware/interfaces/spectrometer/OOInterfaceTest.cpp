/*
 * Feeds known spectra to a simulated spectrometer and checks what OOInterface makes of them: time
 * series in entries 0 to 4 of mX and mY, whole spectra from entry 5 on. A run goes through
 * PrepareSampling and StartSampling, after which polling delivers the points, with mClock moved by
 * hand to make the next one due. Most derived quantities need a dark and a reference spectrum
 * taken first. The main figures rest on a calibration of 300 nm plus 0.5 nm per pixel. Some tests
 * let the hub make the interface, others build it and attach a driver themselves.
 */
#include "hardware/interfaces/spectrometer/OOInterface.h"
#include "framework/core/platform/IModifierSource.h"
#include "hardware/interfaces/spectrometer/SpectrometerCalibrationFile.h"
#include "tests/hardware/interfaces/spectrometer/SpectrometerFixture.h"
#include "tests/support/LogCapture.h"

#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

namespace {

class Spectrometer : public SpectrometerFixture
{
};

// Ctrl and Shift with the given keys held, registered for the test's lifetime.
class ChordKeys : public IModifierSource
{
public:
    explicit ChordKeys(QVector<QPair<int, bool>> keys)
        : mKeys(std::move(keys))
    {
        Register(this);
    }
    // Ends the chord by registering null, not the source that was there before, so the lifetimes
    // of two such objects must not overlap.
    ~ChordKeys() override { Register(nullptr); }
    // A copy's destructor would also register null and so release the keys while the original is
    // still in scope.
    ChordKeys(const ChordKeys&) = delete;
    ChordKeys& operator=(const ChordKeys&) = delete;
    bool IsShiftDown() const override { return true; }
    bool IsControlDown() const override { return true; }
    bool IsKeyDown(int key, bool keypad) const override { return mKeys.contains(qMakePair(key, keypad)); }

private:
    QVector<QPair<int, bool>> mKeys;
};

// A spectrometer reached over the maker's wireless USB link.
class LinkedSpectrometerDriver : public SimulatedUsbDriver
{
public:
    using SimulatedUsbDriver::SimulatedUsbDriver;
    int GetConnectionKind() const override { return 2; }
};

// Pixel count, per run time, of a spectrum whose pixel 600 holds a spike of 300 counts over 600.
QVector<quint16> SpikedSpectrum()
{
    // With a boxcar of half width 1, pixels 599, 600 and 601 each average one 900 and two 600s:
    // 2100 / 3 = 700. Pixel 600 lies outside the band around 500 nm, so the spike leaves the time
    // series alone.
    QVector<quint16> counts(2048, 600);
    counts[600] = 900;
    return counts;
}

// A simulated spectrum through averaging of three, a boxcar of half width 1 and the dark and reference
// spectra: the five series at 500 nm (a band of five pixels) and the five spectra of pixels 159 to 1301.
TEST_F(Spectrometer, SpectraReachTheTenMeasurementsAveragedFilteredAndCorrected)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    EXPECT_EQ(iface->GetType(), OOInterface::MakerType);
    EXPECT_TRUE(iface->IsConnected());
    EXPECT_EQ(iface->GetSerialNumber(), QStringLiteral("SN-0042"));
    // The usable range runs from 379.5 nm (300 + 159 * 0.5) to 950.5 nm (300 + 1301 * 0.5), and
    // the centre pixel 400 is 500 nm.
    EXPECT_EQ(iface->GetFirstPixel(), 159);
    EXPECT_EQ(iface->GetLastPixel(), 1301);
    EXPECT_EQ(iface->GetCenterPixel(), 400);
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    EXPECT_EQ(sensor->GetSensorID(), OOInterface::SensorId);
    EXPECT_EQ(mSimulated->IntegrationTime(), 50000);

    // Dark is 100 counts and reference 1100, which leaves a span of 1000 counts for full
    // transmittance: 600 counts become (600 - 100) / 1000, or 50 %.
    ASSERT_TRUE(TakeDarkAndReference(*iface));
    EXPECT_TRUE(iface->HasDark() && iface->HasReference());
    EXPECT_TRUE(iface->SetAveraging(3));
    EXPECT_TRUE(iface->SetBoxcarWidth(1));
    // 2 nm is 1 nm to each side, two pixels at 0.5 nm each, so the band covers pixels 398 to 402.
    EXPECT_TRUE(iface->SetBandwidth(2.0));
    EXPECT_EQ(iface->GetHalfWidth(), 2);
    FollowAll(*sensor);
    mSimulated->QueueSpectrum(SpikedSpectrum());
    mSimulated->QueueSpectrum(Flat(1100));
    mSimulated->QueueSpectrum(Flat(100));
    mSimulated->QueueSpectrum(Flat(1100));

    sensor->SetUserTurnedOn(true);
    ASSERT_TRUE(iface->PrepareSampling());
    ASSERT_TRUE(iface->StartSampling(0));
    EXPECT_TRUE(iface->IsAcquiring());
    ASSERT_TRUE(PollUntilPoints(*iface, 1));
    // The first spectrum: the spike spread over three pixels by the boxcar, transmittance 50 %.
    ASSERT_EQ(mX[5].size(), 1301 - 159 + 1);
    EXPECT_EQ(mX[5].first(), 300.0 + 159 * 0.5);
    EXPECT_EQ(mX[5].last(), 300.0 + 1301 * 0.5);
    EXPECT_EQ(mY[5][598 - 159], 600.0);
    EXPECT_EQ(mY[5][599 - 159], 700.0);
    EXPECT_EQ(mY[5][600 - 159], 700.0);
    EXPECT_EQ(mY[5][601 - 159], 700.0);
    EXPECT_EQ(mY[5][602 - 159], 600.0);
    EXPECT_EQ(mY[6][602 - 159], 500.0);
    EXPECT_EQ(mY[8][602 - 159], 50.0);
    EXPECT_DOUBLE_EQ(mY[7][602 - 159], -std::log10(0.5));
    for (int k = 5; k < OOInterface::MeasurementCount; ++k)
        EXPECT_EQ(mY[std::size_t(k)].size(), 1301 - 159 + 1) << k;
    for (int step = 2; step <= 4; ++step) {
        // Moving the clock by one second makes the next point due, which is also why the x values
        // below are 0, 1, 2 and 3.
        mClock->AdvanceMs(1000);
        ASSERT_TRUE(PollUntilPoints(*iface, step)) << step;
    }

    // The average of the first one, two, then the last three spectra.
    const double intensity[] = { 600.0, 850.0, 600.0, 2300.0 / 3.0 };
    // The queued levels are 600, 1100, 100 and 1100. Their averages are 600, then 1700 / 2 = 850,
    // then 1800 / 3 = 600, and 2300 / 3 once the first spectrum has left the window of three.
    EXPECT_EQ(mX[0], QVector<double>({ 0.0, 1.0, 2.0, 3.0 }));
    std::vector<double> wavelengths = iface->GetWavelengths();
    const std::vector<double> lamp = SpectrometerRound::LampCurve(wavelengths, 3100.0);
    const double bandLamp = (lamp[398] + lamp[399] + lamp[400] + lamp[401] + lamp[402]) / 5.0;
    for (int i = 0; i < 4; ++i) {
        // The time series stretch the transmittance by 1.03 about 0.5. For 850 counts it is 0.75
        // at first, then 0.25 * 1.03 + 0.5 = 0.7575. A value of 0.5 maps to itself.
        const double t = ((intensity[i] - 100.0) / 1000.0 - 0.5) * 1.03 + 0.5;
        EXPECT_NEAR(mY[0][i], intensity[i], 1e-9) << i;
        EXPECT_NEAR(mY[1][i], intensity[i] - 100.0, 1e-9) << i;
        EXPECT_NEAR(mY[2][i], -std::log10(t), 1e-12) << i;
        EXPECT_NEAR(mY[3][i], 100.0 * t, 1e-9) << i;
        EXPECT_NEAR(mY[4][i], t * bandLamp, 1e-12) << i;
    }
    for (int k = 1; k < OOInterface::SeriesCount; ++k)
        EXPECT_EQ(mX[std::size_t(k)], mX[0]) << k;

    // A failed read ends the run with one data-read error.
    mSimulated->FailRequest(SpectrometerLink::SpectrumRequest);
    mClock->AdvanceMs(1000);
    ASSERT_TRUE(WaitWithoutEvents([&] {
        iface->PollForData();
        return !mRun->mErrors.isEmpty();
    }));
    EXPECT_EQ(mRun->mErrors, QStringList({ "2 1" }));
    EXPECT_FALSE(iface->IsAcquiring());
    EXPECT_TRUE(iface->StopSampling());
}

TEST_F(Spectrometer, DiagnosticChordsShowAStoredSpectrumAndSetTheRunsSwitches)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    ASSERT_TRUE(TakeDarkAndReference(*iface));
    FollowAll(*sensor);
    sensor->SetUserTurnedOn(true);
    // The attach has already sent switch settings; remembering the list here lets mid() below pick
    // out what the run adds.
    const QStringList before = mSimulated->Settings();
    {
        // Keypad plus: the dark spectrum in the transmittance's place; A and keypad 6: switches 3 and 6.
        ChordKeys keys({ { Qt::Key_Plus, true }, { Qt::Key_A, false }, { Qt::Key_6, true } });
        mSimulated->QueueSpectrum(Flat(600));
        ASSERT_TRUE(iface->PrepareSampling());
        ASSERT_TRUE(iface->StartSampling(0));
        ASSERT_TRUE(PollUntilPoints(*iface, 1));
    }
    const QStringList sent = mSimulated->Settings().mid(before.size());
    // The run sends switches 3 to 6, on for those in the chord and off for the others: A turns on
    // 3, keypad 6 turns on 6.
    EXPECT_EQ(sent, QStringList({ "switch 3 on", "switch 4 off", "switch 5 off", "switch 6 on" }));
    EXPECT_FALSE(iface->GetSwitch(3)) << "the chord's switches are not stored";
    ASSERT_EQ(mY[8].size(), 1301 - 159 + 1);
    EXPECT_EQ(mY[8].first(), double(DarkCounts));
    EXPECT_EQ(mY[8].last(), double(DarkCounts));
    EXPECT_EQ(mY[5].first(), 600.0) << "the other spectra are untouched";

    // Without the chord the transmittance comes back.
    mSimulated->QueueSpectrum(Flat(600));
    mClock->AdvanceMs(1000);
    ASSERT_TRUE(PollUntilPoints(*iface, 2));
    EXPECT_EQ(mY[8].last(), 50.0);
    EXPECT_TRUE(iface->StopSampling());
}

// Without a dark spectrum only the intensity is followed; without a selected pixel nothing is.
TEST_F(Spectrometer, SeriesFollowOnlyWhatTheSpectraAllow)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    OrvikSensor* sensor = SensorOf(*iface);
    ASSERT_TRUE(sensor);
    FollowAll(*sensor);
    // Neither dark nor reference is taken in this test. The raw intensity needs neither of them,
    // so of the ten entries just 0, the series, and 5, the spectrum, receive values.
    mSimulated->SetSpectrum(Flat(700));
    ASSERT_TRUE(iface->PrepareSampling());
    ASSERT_TRUE(iface->StartSampling(0));
    ASSERT_TRUE(PollUntilPoints(*iface, 1));
    EXPECT_EQ(mY[0], QVector<double>({ 700.0 }));
    for (int k = 1; k < OOInterface::MeasurementCount; ++k) {
        // The intensity spectrum alone has values.
        EXPECT_EQ(mY[std::size_t(k)].isEmpty(), k != 5) << k;
    }
    EXPECT_FALSE(iface->StartSampling(0)) << "already sampling";
    EXPECT_FALSE(iface->PrepareSampling());
    EXPECT_TRUE(iface->StopSampling());
}

// The wavelength calibration of each type: the block's polynomial, the four texts of the outside
// maker's model and the coefficient lines of the UV-Vis model; a bad source fails the attach and keeps
// no device calibration.
TEST_F(Spectrometer, WavelengthsComeFromEachTypesSource)
{
    const struct
    {
        const char* mName;
        int mType;
        int mVendor;
        int mProduct;
        QByteArray mBlock;
        QMap<int, QByteArray> mTexts;
        bool mAttached;
        double mPixel0;
        double mPixel2;
        // Null where no log line is checked. The 21 in the first expected message follows from the
        // 168 bytes passed to CalibrationBlock, at 8 bytes a coefficient.
        const char* mLog;
    } cases[] = {
        { "straight line", OOInterface::MakerType, Maker(), 32,
            SimulatedSpectrometer::CalibrationBlock({ 300, 0.5 }), {}, true, 300.0, 301.0, nullptr },
        { "quadratic", OOInterface::MakerType, Maker(), 32,
            SimulatedSpectrometer::CalibrationBlock({ 200, 0.25, 0.5 }), {}, true, 200.0, 202.5, nullptr },
        { "21 coefficients", OOInterface::MakerType, Maker(), 32,
            SimulatedSpectrometer::CalibrationBlock({ 300, 0.5 }, 168), {}, false, 0, 0,
            "Invalid calibration coefficient data: sig=ca1da4a, type=3, cnt=21" },
        { "short block", OOInterface::MakerType, Maker(), 32, QByteArray(100, '\0'), {}, false, 0, 0,
            "Failed to read back pixel-to-wavelength calibration coefficients: actual=100" },
        { "four texts", OOInterface::OutsideMakerType, 0x2457, 0x1000, {},
            { { 1, "340.5" }, { 2, "0.25" }, { 3, "0.001" }, { 4, "0" } }, true, 340.5, 341.004, nullptr },
        { "a text missing", OOInterface::OutsideMakerType, 0x2457, 0x1000, {},
            { { 1, "340.5" }, { 2, "0.25" }, { 4, "0" } }, false, 0, 0, "information text 3" },
        { "coefficient lines", OOInterface::UVVisType, 0x8866, 0x0001, {},
            { { 0, "C0: 190\nC1: 0.5\nC2: 0.25\n" } }, true, 190.0, 192.0, nullptr },
    };
    for (const auto& c : cases) {
        auto device = std::make_shared<SimulatedSpectrometer>(c.mVendor, c.mProduct);
        device->SetCalibrationBlock(c.mBlock);
        for (auto text = c.mTexts.begin(); text != c.mTexts.end(); ++text)
            device->SetInfoText(text.key(), text.value());
        OOInterface iface(c.mType);
        std::unique_ptr<SimulatedUsbDriver> driver = Attach(device);
        LogCapture log;
        EXPECT_EQ(iface.ConnectToDevice(driver.get()), c.mAttached) << c.mName;
        if (c.mLog)
            EXPECT_TRUE(log.Contains(c.mLog)) << c.mName << "\n" << log.Lines().join("\n").toStdString();
        if (!c.mAttached) {
            EXPECT_TRUE(iface.GetWavelengths().empty()) << c.mName;
            EXPECT_FALSE(iface.IsConnected()) << c.mName;
            continue;
        }
        ASSERT_EQ(iface.GetWavelengths().size(), 2048u) << c.mName;
        EXPECT_DOUBLE_EQ(iface.GetWavelengths()[0], c.mPixel0) << c.mName;
        EXPECT_DOUBLE_EQ(iface.GetWavelengths()[2], c.mPixel2) << c.mName;
        EXPECT_TRUE(iface.ConnectToDevice(nullptr)) << c.mName;
        EXPECT_FALSE(iface.IsConnected()) << c.mName;
        EXPECT_EQ(iface.GetWavelengths().size(), 2048u) << c.mName << ": detaching keeps the calibration";
        mBus.Unplug(device);
    }
}

// Each setting is kept as given or clamped, and those of the device reach it once.
TEST_F(Spectrometer, SettingsAreKeptClampedAndSentToTheDevice)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    Korvel::ISpectrometerSettings* settings = iface->AsSpectrometerSettings();
    ASSERT_EQ(settings, iface);

    // Averaging is kept within 1 to 25, and clamping counts as success: 40 becomes 25, while 0 and
    // -3 become 1.
    for (const auto& averaging : { std::pair<int, int> { 40, 25 }, { 0, 1 }, { -3, 1 }, { 7, 7 } }) {
        EXPECT_TRUE(settings->SetAveraging(averaging.first));
        EXPECT_EQ(settings->GetAveraging(), averaging.second) << averaging.first;
    }
    EXPECT_TRUE(settings->SetSwitch(3, true));
    EXPECT_TRUE(settings->SetSwitch(3, true)) << "unchanged: not sent again";
    EXPECT_TRUE(settings->SetSwitch(3, false));
    EXPECT_FALSE(settings->SetSwitch(8, true));
    EXPECT_FALSE(settings->SetSwitch(-1, true));
    EXPECT_TRUE(settings->SetDeviceParameter(2, -5));
    EXPECT_FALSE(settings->SetDeviceParameter(8, 1));
    EXPECT_TRUE(settings->SetDeviceSettingA(7));
    EXPECT_TRUE(settings->SetDeviceSettingB(70000));
    // The first eight entries come from the attach. After them, the repeated "on" and the refused
    // calls have left no trace, and settings A and B go out as values 32 and 33.
    EXPECT_EQ(mSimulated->Settings(),
        QStringList({ "switch 0 off", "switch 1 off", "switch 2 off", "switch 3 off", "switch 4 off",
            "switch 5 off", "switch 6 off", "switch 7 off", "switch 3 on", "switch 3 off", "parameter 2 = -5",
            "value 32 = 7", "value 33 = 70000" }))
        << "the attach sends every switch";
    EXPECT_FALSE(settings->GetSwitch(3));
    EXPECT_FALSE(settings->GetSwitch(9));
    EXPECT_EQ(settings->GetDeviceSettingA(), 7);
    EXPECT_EQ(settings->GetDeviceSettingB(), 70000);
    EXPECT_TRUE(iface->SetIntegrationTimeNow(120000));
    EXPECT_EQ(mSimulated->IntegrationTime(), 120000);

    // The selected wavelength: the nearest pixel inside the usable range, else refused.
    const struct
    {
        double mWavelength;
        bool mAccepted;
        int mCenter;
    } wavelengths[] = { { 500.0, true, 400 }, { 500.2, true, 400 }, { 500.3, true, 401 },
        { 379.0, false, 401 }, { 950.6, false, 401 }, { 379.5, true, 159 }, { 950.5, true, 1301 } };
    // The nearest pixel wins: 500.2 nm is pixel 400.4 and gives 400, 500.3 nm is 400.6 and gives
    // 401. The limits apply to the wavelength, not to the rounded pixel: 950.6 nm is pixel 1301.2,
    // which would round to 1301, yet it is refused for lying above 950.5. A refusal leaves the
    // centre where it was, at 401.
    for (const auto& w : wavelengths) {
        EXPECT_EQ(settings->SetSelectedWavelength(w.mWavelength), w.mAccepted) << w.mWavelength;
        EXPECT_EQ(iface->GetCenterPixel(), w.mCenter) << w.mWavelength;
        // The wavelength is remembered even when it is refused, so it can differ from that of the
        // centre pixel.
        EXPECT_EQ(settings->GetSelectedWavelength(), w.mWavelength);
    }
    // The last row left the centre on pixel 1301, the end of the usable range; 600 nm gives the
    // band room on both sides.
    ASSERT_TRUE(settings->SetSelectedWavelength(600.0));
    // The half width is half the bandwidth divided by 0.5 nm per pixel, with the fraction dropped:
    // 2.9 nm gives 2.9 pixels and so 2, while 3.0 gives 3.
    for (const auto& band : { std::pair<double, int> { 0.0, 0 }, { 2.0, 2 }, { 2.9, 2 }, { 3.0, 3 } }) {
        EXPECT_TRUE(settings->SetBandwidth(band.first));
        EXPECT_EQ(iface->GetHalfWidth(), band.second) << band.first;
    }
    EXPECT_FALSE(settings->SetSmoothingPoints(4));
    EXPECT_TRUE(settings->SetSmoothingPoints(5));
    EXPECT_TRUE(settings->SetSmoothingPoints(0));
    EXPECT_EQ(settings->GetSmoothingPoints(), 0);
    EXPECT_TRUE(settings->SetLampTemperature(2800.0));
    EXPECT_EQ(settings->GetLampTemperature(), 2800.0);
}

// The dark and reference spectra travel in a calibration file of the staging folder; another device
// drops them, and a stored name outside the staging folder is neither read nor written.
TEST_F(Spectrometer, DarkAndReferenceAreSavedWithTheExperiment)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    QDomDocument document;
    QDomElement bare = document.createElement(QStringLiteral("Interface"));
    // With no dark or reference there is nothing to store, so no SpectrometerCal element may
    // appear, but the serial number is written all the same.
    ASSERT_TRUE(iface->Save(bare));
    EXPECT_TRUE(bare.firstChildElement(QStringLiteral("SpectrometerCal")).isNull());
    EXPECT_EQ(bare.attribute(QStringLiteral("SerialNumber")), QStringLiteral("SN-0042"));

    ASSERT_TRUE(TakeDarkAndReference(*iface));
    QDomElement saved = document.createElement(QStringLiteral("Interface"));
    ASSERT_TRUE(iface->Save(saved));
    const QString name
        = saved.firstChildElement(QStringLiteral("SpectrometerCal")).attribute(QStringLiteral("FileName"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^data/SpecCal_[0-9a-f]{8}_[0-9]+\\.tmp$")).match(name).hasMatch())
        << name.toStdString();
    QFile file(AbsoluteFilePath(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // 8 bytes plus three doubles of 8 bytes for each of the 2048 pixels, 49160 bytes in all.
    EXPECT_EQ(file.size(), 8 + 24 * 2048);

    const struct
    {
        const char* mName;
        QByteArray mSerial;
        bool mKept;
    } attaches[] = { { "the same device", "SN-0042", true }, { "another device", "SN-0043", false } };
    for (const auto& a : attaches) {
        OOInterface loaded(OOInterface::MakerType);
        // Loading happens with no device attached and brings back both spectra in either row;
        // whether they stay is settled at the attach. They were saved with SN-0042, so attaching
        // SN-0043 drops them.
        ASSERT_TRUE(loaded.Load(saved));
        EXPECT_EQ(loaded.GetDark(), std::vector<double>(2048, 100.0)) << a.mName;
        EXPECT_EQ(loaded.GetReference(), std::vector<double>(2048, 1100.0)) << a.mName;
        auto device = std::make_shared<SimulatedSpectrometer>(Maker(), 32);
        device->SetSerialNumber(a.mSerial);
        device->SetCalibrationBlock(SimulatedSpectrometer::CalibrationBlock({ 300.0, 0.5 }));
        std::unique_ptr<SimulatedUsbDriver> driver = Attach(device);
        ASSERT_TRUE(loaded.ConnectToDevice(driver.get())) << a.mName;
        EXPECT_EQ(loaded.HasDark(), a.mKept) << a.mName;
        EXPECT_EQ(loaded.HasReference(), a.mKept) << a.mName;
        loaded.ConnectToDevice(nullptr);
        mBus.Unplug(device);
    }

    // A stored name that leaves the staging folder.
    QFile outside(mTemporary.filePath(QStringLiteral("outside.tmp")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    // The file is a well-formed calibration, so a load that followed the name would show up in
    // HasDark. Its 1500 pixels make it 36008 bytes long, against 49160 for the 2048 pixels of this
    // device, so overwriting it would change the size checked below.
    outside.write(SpectrometerCalibrationFile::Encode(
        std::vector<double>(1500, 1.0), std::vector<double>(1500, 2.0), std::vector<double>(1500, 3.0)));
    outside.close();
    const qint64 outsideSize = outside.size();
    // Three ways out of the folder: a parent step at the start, an absolute path, and parent steps
    // behind the usual data/ prefix.
    for (const QString& hostile : { QStringLiteral("../outside.tmp"),
             mTemporary.filePath(QStringLiteral("outside.tmp")), QStringLiteral("data/../../outside.tmp") }) {
        QDomElement element = document.createElement(QStringLiteral("Interface"));
        QDomElement child = document.createElement(QStringLiteral("SpectrometerCal"));
        child.setAttribute(QStringLiteral("FileName"), hostile);
        element.appendChild(child);
        OOInterface loaded(OOInterface::MakerType);
        LogCapture log;
        ASSERT_TRUE(loaded.Load(element));
        EXPECT_FALSE(loaded.HasDark()) << hostile.toStdString();
        auto device = std::make_shared<SimulatedSpectrometer>(Maker(), 32);
        device->SetCalibrationBlock(SimulatedSpectrometer::CalibrationBlock({ 300.0, 0.5 }));
        device->SetSpectrum(Flat(5));
        std::unique_ptr<SimulatedUsbDriver> driver = Attach(device);
        ASSERT_TRUE(loaded.ConnectToDevice(driver.get()));
        // Save writes a calibration file when there are spectra to store, so fresh ones are taken;
        // without them the stored name would not be put to the test.
        ASSERT_TRUE(loaded.TakeDark() && loaded.TakeReference());
        QDomElement resaved = document.createElement(QStringLiteral("Interface"));
        ASSERT_TRUE(loaded.Save(resaved));
        EXPECT_TRUE(loaded.GetCalibrationFileName().startsWith(QStringLiteral("data/SpecCal_")))
            << hostile.toStdString();
        EXPECT_EQ(QFileInfo(outside.fileName()).size(), outsideSize) << hostile.toStdString();
        loaded.ConnectToDevice(nullptr);
        mBus.Unplug(device);
    }
}

// The search halves the range between 10 ms and 1 s ten times towards the time where the peak stops
// growing; a spectrometer that reads nothing at 1 s fails at once and reports a read error.
TEST_F(Spectrometer, TheIntegrationTimeSearchFindsTheSaturation)
{
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    // The peak rises by 65535 / 200 counts per millisecond and stops at 65535, so saturation is
    // reached at 200 ms, or 200000 microseconds.
    mSimulated->SetExposure(65535.0 / 200.0, 65535);
    EXPECT_TRUE(iface->AutoSetIntegrationTime());
    // Ten halvings of a range of 990000 leave 990000 / 1024, which is 966 in integer division;
    // with the 1 added, the result may be off by 967 microseconds.
    EXPECT_NEAR(iface->GetIntegrationTime(), 200000, (1000000 - 10000) / 1024 + 1);
    EXPECT_EQ(mSimulated->IntegrationTime(), iface->GetIntegrationTime());
    iface->PollForData();
    EXPECT_TRUE(mRun->mErrors.isEmpty());

    mSimulated->SetExposure(0.0, 0);
    mSimulated->SetSpectrum(Flat(0));
    mSimulated->ClearRequests();
    EXPECT_FALSE(iface->AutoSetIntegrationTime());
    int reads = 0;
    // The comparison adds 1 or 0. A total of one read shows that the search gave up after its
    // first try instead of going through the halvings.
    for (const SimulatedUsbDevice::Request& request : mSimulated->Requests())
        reads += request.mRequest == SpectrometerLink::SpectrumRequest && request.mValue == 0;
    EXPECT_EQ(reads, 1);
    iface->PollForData();
    EXPECT_EQ(mRun->mErrors, QStringList({ "2 1" }));
}

// A catalog whose sensor 3001 is another sensor (one measurement) leaves the channel empty, once
// logged; the spectrometer stays listed while its device is away.
TEST_F(Spectrometer, AnotherSensorOfTheIdIsNotPlaced)
{
    QBuffer buffer;
    buffer.setData(R"(<?xml version="1.0"?>
<Datasheets Version="1">
  <Sensors>
    <Sensor ID="3001" NameTag="PhSensor" Class="1" DefaultRate="1s">
      <Measurement ID="0" NameTag="pH" Type="RawDigital" DataSize="8" MeasType="SensorValue"/>
    </Sensor>
  </Sensors>
</Datasheets>
)");
    ASSERT_TRUE(ZDatasheetCatalog::Instance().LoadFrom(buffer));
    LogCapture log;
    OOInterface* iface = Arrive();
    ASSERT_TRUE(iface);
    // One more poll after the arrival gives the interface another chance to log; the count of 1
    // shows that the line isn't repeated.
    iface->PollForConnections();
    EXPECT_EQ(SensorOf(*iface), nullptr);
    EXPECT_EQ(log.Count(QStringLiteral("is no spectrometer sensor")), 1);
    EXPECT_EQ(iface->GetDeviceName(), iface->GetPortName());
    mBus.Unplug(mSimulated);
    mHub->PollForConnections();
    EXPECT_EQ(mHub->GetInterfaces(), QVector<Korvel::IInterface*>({ iface }));
}

// The hub makes a spectrometer of each type from the device's USB ids.
TEST_F(Spectrometer, EachVendorsDeviceMakesItsType)
{
    const struct
    {
        int mVendor;
        int mProduct;
        // The label before the colon carries no meaning for the coefficient lines: "a:" and "b:"
        // serve here just as "C0:" and "C1:" did above.
        QMap<int, QByteArray> mTexts;
        int mType;
    } devices[] = {
        { 0x2457, 0x1000, { { 1, "340" }, { 2, "0.5" }, { 3, "0" }, { 4, "0" } },
            OOInterface::OutsideMakerType },
        { 0x8866, 0x0001, { { 0, "a: 190\nb: 0.5\n" } }, OOInterface::UVVisType },
    };
    for (const auto& d : devices) {
        auto device = std::make_shared<SimulatedSpectrometer>(d.mVendor, d.mProduct);
        for (auto text = d.mTexts.begin(); text != d.mTexts.end(); ++text)
            device->SetInfoText(text.key(), text.value());
        mBus.Plug(device);
        mHub->PollForConnections();
        // Interfaces of unplugged devices stay listed, so the new one is the last. The empty list
        // is handled apart because last() needs at least one element.
        auto* iface = mHub->GetInterfaces().isEmpty()
            ? nullptr
            : dynamic_cast<OOInterface*>(mHub->GetInterfaces().last());
        ASSERT_TRUE(iface) << d.mType;
        EXPECT_EQ(iface->GetType(), d.mType);
        EXPECT_TRUE(iface->IsConnected()) << d.mType;
        EXPECT_EQ(iface->GetWavelengths().size(), 2048u) << d.mType;
        mBus.Unplug(device);
        mHub->PollForConnections();
        EXPECT_FALSE(iface->IsConnected()) << d.mType;
    }
}

// Over the wireless link a read of information text 1 every two seconds keeps the link busy, and the
// device's own name is shown.
TEST_F(Spectrometer, AWirelessLinkIsKeptBusy)
{
    mSimulated->SetInfoText(1, "keep");
    mBus.Plug(mSimulated);
    // The driver is built from the device's entry on the bus, so the device is plugged first. The
    // hub isn't polled in this test, which leaves the device to the interface attached by hand.
    LinkedSpectrometerDriver driver(mSimulated, mBus.Present().last());
    OOInterface iface(OOInterface::MakerType);
    ASSERT_TRUE(iface.ConnectToDevice(&driver));
    EXPECT_EQ(iface.GetDeviceName(), driver.GetDeviceDescription());
    const auto keepAliveReads = [this] {
        int reads = 0;
        for (const SimulatedUsbDevice::Request& request : mSimulated->Requests())
            reads += request.mRequest == SpectrometerLink::InfoTextRequest && request.mValue == 1;
        return reads;
    };
    mClock->AdvanceMs(OOInterface::KeepAliveMs);
    const struct
    {
        qint64 mStepMs;
        int mReads;
    } polls[] = { { 0, 1 }, { 1000, 1 }, { 999, 1 }, { 1, 2 }, { 2500, 3 } };
    // The step is applied before the poll. Counted from the last read, 1000 and 1999 ms are too
    // early, 2000 ms is exactly due, and 2500 ms after that one more read goes out.
    for (const auto& poll : polls) {
        mClock->AdvanceMs(poll.mStepMs);
        iface.PollForConnections();
        EXPECT_EQ(keepAliveReads(), poll.mReads) << mClock->NowMs();
    }
    iface.ConnectToDevice(nullptr);
}

} // namespace
