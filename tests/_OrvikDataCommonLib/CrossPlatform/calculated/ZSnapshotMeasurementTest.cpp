/*
 * Checks snapshot measurements, which are made from a base measurement and hold data sets of one
 * data group. The fixture puts a base with a switchable channel name into a new repository and
 * fixes the global label templates, which it restores afterwards. Snapshots are made through the
 * repository by type and base id, then given data sets by number. The tests follow the type into
 * the data group, the base's channel display into the snapshot's names and notices, and both
 * through a save and a load.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZSnapshotMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/LabelTemplates.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/events/ZTwoArgDelegate.h"

#include <QDomDocument>

#include <memory>

namespace {
// A measured quantity that shows its channel in its names on request, announcing it as sensors do.
class ChannelMeasurement : public TestDataMeasurement
{
public:
    ChannelMeasurement()
        : TestDataMeasurement(1000)
    {
    }

    QString GetChannelIDName() const override { return QStringLiteral("CH 2"); }
    bool GetShowChannelIDName() const override { return mShow; }
    void SetShowChannelIDName(bool show) override
    {
        // The flag is set before the event, so a listener that asks back sees the new state. The
        // event goes out even when the value has not changed, which lets a test check that a
        // snapshot passes on real changes alone.
        mShow = show;
        FireSourceChanged();
    }

private:
    bool mShow = false;
};

// One line per name notice of a snapshot.
class SnapshotNoticeLog : public DataSetNoticeLog
{
public:
    void ListenToSnapshot(ZData::IDataMeasurement& snapshot)
    {
        // The base log attaches its own handlers first; the two added here write into the same
        // lines, so Take returns both sorts of notice in the order they came.
        Listen(snapshot);
        snapshot.DisplayTextChanged.AddHandler(ZOneArgDelegate(this, &SnapshotNoticeLog::OnDisplayText));
        snapshot.NameChanged.AddHandler(ZTwoArgDelegate(this, &SnapshotNoticeLog::OnName));
    }

private:
    void OnDisplayText(ZData::IDataSource&) { mLines << QStringLiteral("channel shown or hidden"); }
    void OnName(ZData::IDataSource&, ZData::ZNameChangedEventArgs& args)
    {
        // The line keeps the kind of name that changed and not its text, so a rename that should
        // go unnoticed shows up as an extra line.
        mLines << QStringLiteral("name %1").arg(args.mNameKind);
    }
};

class ZSnapshotMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
        mBase = new ChannelMeasurement();
        mBase->SetLongName(QStringLiteral("Voltage"));
        mRepository->AddDataSource(mBase);
        // The templates are globals shared with other tests. They are saved by position, and
        // TearDown puts them back by the same positions, so the two orders must match.
        mSavedTemplates
            = QStringList { ValueUnitTemplate, ValueUnitTemplateAlternate, SimpleValueUnitTemplate };
        // Fixed templates make the expected labels exact, and their different shapes show which
        // one built a label: a space, an underscore or brackets.
        ValueUnitTemplate = QStringLiteral("%1 %2");
        ValueUnitTemplateAlternate = QStringLiteral("%1_%2");
        SimpleValueUnitTemplate = QStringLiteral("%1 (%2)");
    }
    void TearDown() override
    {
        ValueUnitTemplate = mSavedTemplates.value(0);
        ValueUnitTemplateAlternate = mSavedTemplates.value(1);
        SimpleValueUnitTemplate = mSavedTemplates.value(2);
        ZDataRepository::DestroyInstance();
    }

    // Makes the snapshot through the repository, which returns a token, and looks the object up by
    // the token's id. The cast gives null when the source is missing or is not a snapshot.
    ZSnapshotMeasurement* Snapshot(int32_t type, const QString& name = QStringLiteral("FFT"))
    {
        const ZDataToken token = mRepository->CreateSnapshotMeasurement(6, name, mBase->GetEUID(), type);
        return dynamic_cast<ZSnapshotMeasurement*>(mRepository->GetDataSource(token.GetEUID()));
    }
    static ZDataSet* NewDataSet(ZSnapshotMeasurement& snapshot, int32_t number)
    {
        // The id starts null, so CreateSnapshotDataSet fills it in, and the data set can then be
        // fetched by it.
        QUuid id;
        snapshot.CreateSnapshotDataSet(QStringLiteral("Snapshot %1").arg(number), id, number);
        return snapshot.GetDataSet(id);
    }

    ZDataRepository* mRepository = nullptr;
    ChannelMeasurement* mBase = nullptr;
    QStringList mSavedTemplates;
};
} // namespace

TEST_F(ZSnapshotMeasurementTest, TheSnapshotTypeGivesTheDataGroupOfEveryNewDataSet)
{
    // Types 2 and 1 have data groups of their own, 8 and 11; type 7 stands for one without and
    // gets 4095.
    const struct
    {
        int32_t mType;
        int32_t mGroup;
    } cases[] = { { 2, 8 }, { 1, 11 }, { 7, 4095 } };
    for (const auto& c : cases) {
        ZSnapshotMeasurement* snapshot = Snapshot(c.mType);
        ASSERT_NE(snapshot, nullptr) << c.mType;
        EXPECT_EQ(snapshot->GetSnapshotType(), c.mType);
        EXPECT_EQ(snapshot->GetDataGroup(), c.mGroup) << c.mType;
        ZDataSet* dataSet = NewDataSet(*snapshot, 3);
        ASSERT_NE(dataSet, nullptr);
        // The group comes from the snapshot, as NewDataSet passes no more than a name and a
        // number.
        EXPECT_EQ(dataSet->GetDataGroup(), c.mGroup) << c.mType;
        EXPECT_EQ(dataSet->GetDataGroupNumber(), 3u);
        EXPECT_EQ(dataSet->GetName(), QStringLiteral("Snapshot 3"));
        EXPECT_EQ(dataSet->GetCount(), 0u);
    }
    // A new snapshot is taken here, without the data sets of the loop, so the count checked
    // further down starts from none.
    ZSnapshotMeasurement* snapshot = Snapshot(2);
    EXPECT_EQ(snapshot->GetSourceType(), 1010);
    EXPECT_EQ(snapshot->GetGenericType(), 6);
    EXPECT_EQ(snapshot->GetMeasurementName(), QStringLiteral("FFT"));
    EXPECT_TRUE(snapshot->IsSpecialSource());
    EXPECT_FALSE(snapshot->TakesPartInCollection());
    EXPECT_EQ(snapshot->GetIndependentVariableType(), 2);

    // A given id is used; a null one is handed back filled.
    QUuid given = QUuid::createUuid();
    snapshot->CreateSnapshotDataSet(QString(), given, 4);
    ASSERT_NE(snapshot->GetDataSet(given), nullptr);
    // An empty name is kept as it is; no default name is made from the number 4.
    EXPECT_TRUE(snapshot->GetDataSet(given)->GetName().isEmpty());
    EXPECT_NE(snapshot->GetDataEdit(given), nullptr);
    EXPECT_EQ(snapshot->GetDataEdit(QUuid::createUuid()), nullptr);

    // Runs and settings from outside change nothing.
    snapshot->StartCollection(QUuid::createUuid(), 1, 1, 1, 0.0, false, 0.0, false);
    QUuid numbered;
    snapshot->CreateNumberedDataSet(numbered, QStringLiteral("Run %1"), 1, 1);
    // The one data set is the one made with the given id: neither the run start nor the numbered
    // request added another.
    EXPECT_EQ(snapshot->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    snapshot->SetGenericType(9, QString(), 0);
    snapshot->SetCustomUnitString(QStringLiteral("Hz"), 0);
    EXPECT_EQ(snapshot->GetGenericType(), 6);
    EXPECT_FALSE(snapshot->HasCustomUnitString());

    // Naming a source moves the natural independent type to 5. Setting a type directly afterwards
    // clears the source id, so the two settings do not stand side by side.
    snapshot->SetNaturalIndependentSource(mBase->GetEUID());
    EXPECT_EQ(snapshot->GetNaturalIndependentVariableType(QUuid()), 5);
    snapshot->SetNaturalIndependentVariableType(2);
    EXPECT_TRUE(snapshot->GetNaturalIndependentSourceId().isNull());
}

TEST_F(ZSnapshotMeasurementTest, NamesFollowTheChannelDisplayOfTheBaseOnly)
{
    ZSnapshotMeasurement* snapshot = Snapshot(2);
    snapshot->SetShortName(QStringLiteral("F"));
    SnapshotNoticeLog log;
    log.ListenToSnapshot(*snapshot);
    mBase->SetShowChannelIDName(true);
    // The repeated call makes the base fire again with nothing changed; the single line expected
    // below shows that the snapshot compares before it announces.
    mBase->SetShowChannelIDName(true);
    EXPECT_EQ(log.Take(), QStringList({ "channel shown or hidden" }));
    EXPECT_EQ(snapshot->GetDisplayLongName(), QStringLiteral("FFT CH 2"));
    EXPECT_EQ(snapshot->GetDisplayShortName(), QStringLiteral("F CH 2"));
    EXPECT_EQ(snapshot->GetChannelIDName(), QStringLiteral("CH 2"));
    mBase->SetLongName(QStringLiteral("Potential"));
    // Renaming the base reaches neither the log nor the names: the snapshot keeps its own name and
    // takes just the channel from the base.
    EXPECT_TRUE(log.Take().isEmpty());
    EXPECT_EQ(snapshot->GetDisplayLongName(), QStringLiteral("FFT CH 2"));

    mBase->SetShowChannelIDName(false);
    EXPECT_EQ(log.Take(), QStringList({ "channel shown or hidden" }));
    EXPECT_EQ(snapshot->GetDisplayLongName(), QStringLiteral("FFT"));

    // Labels: the kind's name, with the channel on flag 1 (symbols by their own template) and the
    // symbol name on flag 8 (not for a symbol); kind 4 is the long name.
    snapshot->SetSymbolName(QStringLiteral("A"));
    // Flags add up. For kind 2 with 9, which is 1 + 8, "FFT" first becomes "FFT CH 2" and then
    // "FFT CH 2 (A)". For kind 3 the symbol "A" becomes "A_CH 2" with flag 1, and flag 8 adds
    // nothing, since the symbol would be repeated.
    const struct
    {
        int32_t mKind;
        int32_t mFlags;
        const char* mLabel;
    } labels[] = { { 2, 0, "FFT" }, { 1, 1, "F CH 2" }, { 4, 1, "FFT CH 2" }, { 2, 9, "FFT CH 2 (A)" },
        { 3, 1, "A_CH 2" }, { 3, 9, "A_CH 2" }, { 4, 8, "FFT (A)" } };
    for (const auto& label : labels)
        EXPECT_EQ(snapshot->GetDisplayLabel(label.mKind, label.mFlags), QString::fromLatin1(label.mLabel))
            << label.mKind << " " << label.mFlags;

    // A snapshot made while the channel shows starts with it.
    mBase->SetShowChannelIDName(true);
    // No channel event reaches this snapshot after it is made, so it must have read the state of
    // the base while being set up.
    EXPECT_EQ(
        Snapshot(1, QStringLiteral("Histogram"))->GetDisplayLongName(), QStringLiteral("Histogram CH 2"));
}

TEST_F(ZSnapshotMeasurementTest, AReopenedSnapshotKeepsItsGroupAndItsBase)
{
    ZSnapshotMeasurement* snapshot = Snapshot(2);
    ZDataSet* first = NewDataSet(*snapshot, 1);
    ASSERT_NE(first, nullptr);
    snapshot->SetNaturalIndependentSource(mBase->GetEUID());
    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("DataSource"));
    snapshot->SaveSourceSettings(element);
    EXPECT_EQ(element.attribute(QStringLiteral("MeasurementSnapshotType")), QStringLiteral("2"));
    EXPECT_EQ(element.attribute(QStringLiteral("BaseSourceID")), mBase->GetEUID().toString());

    // This one is a local object that is not added to the repository, so it can carry the same
    // EUID as the snapshot it was saved from.
    ZSnapshotMeasurement loaded;
    loaded.LoadSourceSettings(element);
    EXPECT_EQ(loaded.GetEUID(), snapshot->GetEUID());
    EXPECT_EQ(loaded.GetSnapshotType(), 2);
    EXPECT_EQ(loaded.GetDataGroup(), 8);
    EXPECT_EQ(loaded.GetBaseSourceId(), mBase->GetEUID());
    EXPECT_EQ(loaded.GetNaturalIndependentSourceId(), mBase->GetEUID());
    // The type 5 follows from the saved source id, as when the source was set directly.
    EXPECT_EQ(loaded.GetNaturalIndependentVariableType(QUuid()), 5);
    ASSERT_NE(loaded.GetDataSet(first->GetID()), nullptr);
    // Snapshots taken after reopening keep the FFT group.
    ZDataSet* later = NewDataSet(loaded, 2);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(later->GetDataGroup(), 8);
    // It follows its base again.
    SnapshotNoticeLog log;
    log.ListenToSnapshot(loaded);
    mBase->SetShowChannelIDName(true);
    // The single line shows that loading attached the snapshot to the base's event, and not merely
    // that it read the id.
    EXPECT_EQ(log.Take(), QStringList({ "channel shown or hidden" }));

    // Without a type it is a histogram; without a base it follows nothing; a base naming itself is none.
    const struct
    {
        const char* mName;
        // Null leaves the attribute out, and "self" is replaced in the loop by the entry's own
        // EUID.
        const char* mBase;
        int32_t mGroup;
    } bare[] = { { "no keys", nullptr, 11 }, { "unknown base", "{3a6e1c1e-5c1e-4a43-9b0e-6a3c6f2a1b7d}", 11 },
        { "its own EUID", "self", 11 } };
    for (const auto& c : bare) {
        QDomElement entry = document.createElement(QStringLiteral("DataSource"));
        const QUuid own = QUuid::createUuid();
        entry.setAttribute(QStringLiteral("EUID"), own.toString());
        if (c.mBase)
            entry.setAttribute(QStringLiteral("BaseSourceID"),
                QString::fromLatin1(c.mBase) == QLatin1String("self") ? own.toString()
                                                                      : QString::fromLatin1(c.mBase));
        ZSnapshotMeasurement plain;
        plain.LoadSourceSettings(entry);
        EXPECT_EQ(plain.GetSnapshotType(), 1) << c.mName;
        EXPECT_EQ(plain.GetDataGroup(), c.mGroup) << c.mName;
        // The base measurement still shows its channel here, so false means that the loaded
        // snapshot is not tied to it.
        EXPECT_FALSE(plain.GetShowChannelIDName()) << c.mName;
    }
}
