/*
 * Exercises a measurement through the interfaces by which displays, bundles and the replay clock
 * reach it. UnboundSensorMeasurement gives the sensor interface a body that can raise its
 * connection events, and FaceListener turns each event it hears into a text line. The tests then
 * compare those lines in order, along with the notice log of the fixture, the colours of the data
 * sets' symbols and the handler count of the clock.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementFixture.h"
#include "tests/support/data/StubReplayControl.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataSymbol.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"

#include <memory>

namespace {
// A sensor kind as far as its face goes: bound to no hardware.
class UnboundSensorMeasurement : public TestDataMeasurementOf<ZData::ISensorMeasurement>
{
public:
    UnboundSensorMeasurement()
        : TestDataMeasurementOf<ZData::ISensorMeasurement>(1000)
    {
    }
    Korvel::ISensor* GetSensor() override { return nullptr; }
    Korvel::IMeasurement* GetHardwareMeasurement() override { return nullptr; }
    bool IsAvailableForCollection() override { return false; }
    bool IsISEMeasurement() override { return false; }

    // The conditional yields a reference to one of the two event members, not a copy, so the
    // handlers attached to that member are the ones called. With no handler attached, no arguments
    // are built.
    void ReportConnection(bool connected)
    {
        auto& event = connected ? SensorConnected : SensorDisconnected;
        if (event.HandlerCount() > 0) {
            ZData::ZSensorMeasurementEventArgs args(this);
            event.Raise(*this, args);
        }
    }
};

// Hears a measurement's face the way displays and bundles do.
class FaceListener : public ZEventHandlerHost
{
public:
    // The overloads go by static type, and none calls another. A sensor measurement therefore has
    // to be passed twice: as a data source for name, format and deletion, and as a sensor for its
    // connection.
    void Listen(ZData::IDataSource& source)
    {
        source.NameChanged.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnName));
        source.NumberFormatterChanged.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnFormat));
        source.Deleted.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnDeleted));
    }
    void Listen(ZData::ISensorMeasurement& sensor)
    {
        sensor.SensorConnected.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnConnected));
        sensor.SensorDisconnected.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnDisconnected));
    }
    void Listen(ZData::IRepository& repository)
    {
        repository.DataSourceColorChanged.AddHandler(ZTwoArgDelegate(this, &FaceListener::OnColor));
    }

    // One line for each event, in the order heard; a test clears it to look at a later phase
    // alone.
    QStringList mLines;

private:
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
    {
        mLines << QStringLiteral("name %1").arg(args.mNewName);
    }
    void OnFormat(ZData::IDataSource&, ZData::ZNumberFormatterChangedEventArgs&) { mLines << "format"; }
    void OnDeleted(ZData::IDataSource&, ZData::ZDataSourceDeletedEventArgs& args)
    {
        mLines << QStringLiteral("source deleted %1").arg(args.mKeptForUndo ? "kept" : "gone");
    }
    void OnConnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs& args)
    {
        // The comparison prints as 1 when the event carries a measurement, which gives the
        // "connected 1" the test expects.
        mLines << QStringLiteral("connected %1").arg(args.mSensorMeasurement != nullptr);
    }
    void OnDisconnected(ZData::ISensorMeasurement&, ZData::ZSensorMeasurementEventArgs&)
    {
        mLines << "disconnected";
    }
    void OnColor(ZData::IRepository&, ZData::ZDataSourceColorChangedEventArgs& args)
    {
        // The cast keeps the colour an unsigned 32-bit number, so that 0xFF00FF00 prints as the
        // eight digits ff00ff00 and its top bit is not taken for a sign.
        mLines << QStringLiteral("color %1").arg(static_cast<uint32_t>(args.mColor), 0, 16);
    }
};

using ZDataMeasurementFaceTest = MeasurementTest;

TEST_F(ZDataMeasurementFaceTest, TheFaceReachesTheBaseAndIsHeardUntilTheMeasurementIsGone)
{
    // Held by pointer so that the test can end the measurement while the listener and the log are
    // still attached.
    auto measurement = std::make_unique<UnboundSensorMeasurement>();
    ZData::ISensorMeasurement& face = *measurement;
    FaceListener listener;
    // Without the cast the call would pick the sensor overload, and name changes and the deletion
    // would go unheard.
    listener.Listen(static_cast<ZData::IDataSource&>(face));
    listener.Listen(face);
    Add(*measurement, "run", 1);
    mLog.Listen(face);

    face.SetLongName("Pressure");
    EXPECT_EQ(face.GetLongName(), "Pressure");
    EXPECT_EQ(face.GetSourceType(), 1000);
    EXPECT_EQ(face.GetDataGroup(), 4095);
    EXPECT_TRUE(face.TakesPartInCollection());
    EXPECT_FALSE(face.IsCollectionExempt());
    EXPECT_EQ(face.CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_EQ(face.GetNumberFormatter().GetFixedDecimals(), 2);
    // The measurement takes a format without announcing it.
    ZNumberFormatter format;
    format.SetFixedDecimals(5);
    face.SetNumberFormatter(format);
    EXPECT_EQ(face.GetNumberFormatter().GetFixedDecimals(), 5);
    EXPECT_EQ(ZDataRepository::Instance()->AsDataMeasurement(&face), &face);
    measurement->ReportConnection(true);
    measurement->ReportConnection(false);
    // The whole list is compared, so a "format" line from SetNumberFormatter above would fail
    // here.
    EXPECT_EQ(listener.mLines, (QStringList { "name Pressure", "connected 1", "disconnected" }));

    // Both records are emptied, leaving only what the destruction itself announces.
    listener.mLines.clear();
    mLog.Take();
    measurement.reset();
    // Its data sets go first, announced while the face is heard; then the measurement itself.
    EXPECT_EQ(mLog.Take(), (QStringList { "deleted run gone", "destroyed run" }));
    EXPECT_EQ(listener.mLines, QStringList { "source deleted gone" });
}

TEST_F(ZDataMeasurementFaceTest, PreferredColoursReachTheSymbolsOfTheDataSets)
{
    TestDataMeasurement measurement;
    ZDataSet* first = Add(measurement, "first", 1);
    ZDataSet* second = Add(measurement, "second", 2);
    FaceListener listener;
    listener.Listen(*ZDataRepository::Instance());

    measurement.UsePreferredColorWith(0xFF112233);
    EXPECT_TRUE(measurement.GetUsePreferredColor());
    EXPECT_EQ(first->GetSymbol().GetColor(), 0xFF112233u);
    EXPECT_EQ(second->GetSymbol().GetColor(), 0xFF112233u);
    // The colour comes back as a signed number, hence the cast; -1 is the answer when no preferred
    // colour is in use, as checked further down.
    EXPECT_EQ(measurement.GetPreferredColorOrNone(), static_cast<int32_t>(0xFF112233));

    // Setting the same flag again changes no symbol.
    measurement.SetUsePreferredColor(true);
    EXPECT_EQ(first->GetSymbol().GetColor(), 0xFF112233u);
    // The next two automatic colours are read ahead, then the sequence is reset again so that the
    // measurement draws the same two. Without the second reset it would draw the ones after them.
    ZDataSymbol::ResetAutomaticSequence();
    const uint32_t firstAutomatic = ZDataSymbol::NextAutomaticColor();
    const uint32_t secondAutomatic = ZDataSymbol::NextAutomaticColor();
    ZDataSymbol::ResetAutomaticSequence();
    measurement.SetUsePreferredColor(false);
    // The automatic colours are dealt in ascending order of id. The ids are random, so the order
    // of creation does not tell which data set gets the first colour.
    QList<ZDataSet*> inIdOrder { first, second };
    std::sort(
        inIdOrder.begin(), inIdOrder.end(), [](ZDataSet* a, ZDataSet* b) { return a->GetID() < b->GetID(); });
    EXPECT_EQ(inIdOrder[0]->GetSymbol().GetColor(), firstAutomatic);
    EXPECT_EQ(inIdOrder[1]->GetSymbol().GetColor(), secondAutomatic);
    EXPECT_EQ(measurement.GetPreferredColorOrNone(), -1);

    // Three calls give a single "color" line: the second repeats the colour the data set already
    // has, and the third names an id the measurement does not hold.
    measurement.NotifyPreferredColorChanged(second->GetID(), 0xFF00FF00);
    measurement.NotifyPreferredColorChanged(second->GetID(), 0xFF00FF00);
    measurement.NotifyPreferredColorChanged(QUuid::createUuid(), 0xFF0000FF);
    EXPECT_EQ(second->GetSymbol().GetColor(), 0xFF00FF00u);
    EXPECT_EQ(listener.mLines, QStringList { "color ff00ff00" });

    // A copy: the data set keeps its own symbol until SetDataSetSymbols hands this one back.
    ZDataSymbol symbol = first->GetSymbol();
    symbol.SetColor(0xFFABCDEF);
    measurement.UsePreferredColorWith(0xFF112233);
    // Giving symbols explicitly ends the use of the preferred colour, but a data set not named
    // here keeps the colour it had, so the second stays at 0xFF112233. The entry with the unknown
    // id is passed over.
    measurement.SetDataSetSymbols({ { first->GetID(), symbol }, { QUuid::createUuid(), symbol } });
    EXPECT_FALSE(measurement.GetUsePreferredColor());
    EXPECT_EQ(first->GetSymbol().GetColor(), 0xFFABCDEFu);
    EXPECT_EQ(second->GetSymbol().GetColor(), 0xFF112233u);
}

TEST_F(ZDataMeasurementFaceTest, ReplayBindsOnlyATimeDataSetOfARecordedGroup)
{
    TestDataMeasurement measurement;
    const QUuid run = Add(measurement, "run", 1)->GetID();
    // Shares run number 1 with the data set above and differs from it in the group, so the group
    // alone decides between the first two cases.
    const QUuid numbered = Add(measurement, "numbered", 1, ZDataMeasurement::DataGroupNumbered)->GetID();
    StubReplayControl clock;
    struct Case
    {
        const char* name;
        QUuid id;
        bool attached;
    };
    for (const Case& c : { Case { "run", run, true }, Case { "numbered", numbered, false },
             Case { "unknown", QUuid::createUuid(), false } }) {
        SCOPED_TRACE(c.name);
        measurement.AttachReplay(c.id, &clock);
        EXPECT_EQ(measurement.IsReplayAttached(), c.attached);
        // The handler count shows from the clock's side whether a binding exists. All cases share
        // this clock, so a handler left behind by one would also be counted in the next.
        EXPECT_EQ(clock.ReplayTimeUpdated.HandlerCount(), c.attached ? 1 : 0);
        // Also called in the two cases where nothing was attached; the state afterwards must be
        // the same.
        measurement.DetachReplay();
        EXPECT_FALSE(measurement.IsReplayAttached());
        EXPECT_EQ(clock.ReplayTimeUpdated.HandlerCount(), 0);
        EXPECT_EQ(measurement.GetCollectionDataSet(), nullptr);
    }
}
} // namespace
