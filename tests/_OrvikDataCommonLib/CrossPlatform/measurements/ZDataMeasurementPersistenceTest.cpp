#include "tests/_OrvikDataCommonLib/CrossPlatform/measurements/MeasurementFixture.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/storage/IDataStorage.h"
#include "framework/constants/DataModelIdentifiers.h"

#include <QDomDocument>

#include <functional>
#include <memory>

namespace {
class ZDataMeasurementPersistenceTest : public MeasurementTest
{
protected:
    QDomElement SaveOf(TestDataMeasurement& measurement)
    {
        QDomElement element = mDocument.createElement(QStringLiteral("DataSource"));
        mDocument.appendChild(element);
        measurement.SaveSourceSettings(element);
        return element;
    }

    static QStringList ChildNames(const QDomElement& element)
    {
        QStringList names;
        for (QDomElement child = element.firstChildElement(); !child.isNull();
             child = child.nextSiblingElement())
            names << child.tagName();
        return names;
    }

    static void AppendValues(ZDataSet& dataSet, std::initializer_list<double> values)
    {
        double time = 0.0;
        for (double value : values) {
            ASSERT_EQ(
                dataSet.AppendValue(ZDataValue::MakeSet(time), ZDataValue::MakeSet(value)), ZData::NoError);
            time += 0.5;
        }
    }

    QDomDocument mDocument;
};

TEST_F(ZDataMeasurementPersistenceTest, SavedKeysFollowTheDocumentFormAndLoadBackEqual)
{
    auto saved = std::make_unique<TestDataMeasurement>();
    TestDataMeasurement& measurement = *saved;
    measurement.SetNeverPreviews(true);
    ZDataSet* run = Add(measurement, "run", 1);
    AppendValues(*run, { 1.5, -2.25, 3.0 });
    const QUuid runId = run->GetID();
    Add(measurement, "preview", -2, 1, AutoRunDataSetId);
    Add(measurement, "calibration", 1, ZDataMeasurement::DataGroupCalibrationRun);
    measurement.GetNextSnapshotNumber(1, 2, 9);
    measurement.GetNextSnapshotNumber(1, 2, 9);
    measurement.GetNextSnapshotNumber(1, -4, 8);

    const QDomElement element = SaveOf(measurement);
    EXPECT_EQ(element.attribute("DataGroup"), "4095");
    EXPECT_EQ(element.attribute("DataMeasNeverPreviews"), "TRUE");
    EXPECT_EQ(element.attribute("DataMeasExpectsFramedData"), "FALSE");
    EXPECT_EQ(element.attribute("EUID"), measurement.GetEUID().toString());
    // The preview and the calibration run stay out; the maps come after the data sets.
    const QStringList names = ChildNames(element);
    EXPECT_EQ(names.count("DataSet"), 1);
    EXPECT_EQ(names.mid(names.indexOf("DataSet")),
        (QStringList { "DataSet", "NextScopeSnapshotMap", "NextFFTSnapshotMap" }));
    const QDomElement scope = element.firstChildElement("NextScopeSnapshotMap").firstChildElement();
    EXPECT_EQ(scope.tagName(), "NextSnapshotElement");
    EXPECT_EQ(scope.attribute("KeyDataGroupType"), "1");
    EXPECT_EQ(scope.attribute("KeyDataGroupNumber"), "2");
    EXPECT_EQ(scope.attribute("DataGroupNumber"), "2");
    EXPECT_TRUE(scope.nextSiblingElement().isNull());
    const QDomElement fft = element.firstChildElement("NextFFTSnapshotMap").firstChildElement();
    EXPECT_EQ(fft.attribute("KeyDataGroupNumber"), "-4");

    QDomElement copy = element.cloneNode(true).toElement();
    const QUuid euid = measurement.GetEUID();
    // The experiment is emptied before a document is read; its value files stay for the reader.
    KeepValueFiles(*run);
    saved.reset();
    TestDataMeasurement loaded;
    loaded.LoadSourceSettings(copy);
    EXPECT_EQ(loaded.GetEUID(), euid);
    EXPECT_EQ(loaded.GetDataGroup(), 4095);
    EXPECT_TRUE(loaded.GetNeverPreviews());
    EXPECT_FALSE(loaded.GetExpectsFramedData());
    QList<QUuid> ids;
    loaded.GetDataSetIds(ids, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(ids, QList<QUuid> { runId });
    ZData::IDataRead* read = loaded.GetDataRead(runId);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->GetCount(), 3u);
    ZDataValue value;
    ASSERT_EQ(read->GetValue(1, value), ZData::NoError);
    EXPECT_EQ(value.GetValue(), -2.25);
    EXPECT_EQ(loaded.GetNextSnapshotNumber(1, 2, 9), 3);
    EXPECT_EQ(loaded.GetNextSnapshotNumber(1, -4, 8), 2);

    // Saving what was loaded writes the same keys.
    const QDomElement again = SaveOf(loaded);
    EXPECT_EQ(ChildNames(again), ChildNames(element));
}

TEST_F(ZDataMeasurementPersistenceTest, WithoutDataSetsOrSnapshotsNothingButTheKeysIsWritten)
{
    TestDataMeasurement measurement;
    const QDomElement element = SaveOf(measurement);
    const QStringList names = ChildNames(element);
    EXPECT_FALSE(names.contains("DataSet"));
    EXPECT_FALSE(names.contains("NextScopeSnapshotMap"));
    EXPECT_FALSE(names.contains("NextFFTSnapshotMap"));
}

TEST_F(ZDataMeasurementPersistenceTest, TwoDataSetsSharingGroupAndNumberAreSavedReloadedAndDestroyed)
{
    auto measurement = std::make_unique<TestDataMeasurement>();
    ZDataSet* first = Add(*measurement, "first", 3);
    ZDataSet* second = Add(*measurement, "second", 3);
    AppendValues(*first, { 1.0 });
    AppendValues(*second, { 2.0, 3.0 });
    QList<QUuid> listed;
    measurement->GetDataSetIds(listed, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(listed.size(), 1);

    QDomElement element = SaveOf(*measurement);
    EXPECT_EQ(ChildNames(element).count("DataSet"), 2);
    const QUuid firstId = first->GetID();
    const QUuid secondId = second->GetID();
    KeepValueFiles(*first);
    KeepValueFiles(*second);
    mLog.Take();
    measurement.reset();
    QStringList destroyed = mLog.Take().filter("destroyed");
    destroyed.sort();
    EXPECT_EQ(destroyed, (QStringList { "destroyed first", "destroyed second" }));

    auto loaded = std::make_unique<TestDataMeasurement>();
    loaded->LoadSourceSettings(element);
    ZDataSet* loadedFirst = loaded->LookupDataSet(firstId);
    ZDataSet* loadedSecond = loaded->LookupDataSet(secondId);
    ASSERT_NE(loadedFirst, nullptr);
    ASSERT_NE(loadedSecond, nullptr);
    EXPECT_EQ(loadedFirst->GetCount(), 1u);
    EXPECT_EQ(loadedSecond->GetCount(), 2u);
    mLog.Watch(*loadedFirst, "loaded first");
    mLog.Watch(*loadedSecond, "loaded second");
    loaded.reset();
    destroyed = mLog.Take().filter("destroyed");
    destroyed.sort();
    EXPECT_EQ(destroyed, (QStringList { "destroyed loaded first", "destroyed loaded second" }));
}

TEST_F(ZDataMeasurementPersistenceTest, UnreadableKeysReadAsTheirDefaults)
{
    struct Case
    {
        const char* name;
        std::function<void(QDomElement&)> spoil;
        int32_t dataGroup;
        bool neverPreviews;
        int32_t nextScope; // for the key (1, 2)
    };
    const auto setAttribute = [](const char* name, const char* value) {
        return [=](QDomElement& element) { element.setAttribute(name, value); };
    };
    const auto spoilEntry = [](const char* name, const char* value) {
        return [=](QDomElement& element) {
            element.firstChildElement("NextScopeSnapshotMap").firstChildElement().setAttribute(name, value);
        };
    };
    const Case cases[] = {
        { "as saved", [](QDomElement&) {}, 4095, true, 3 },
        { "group missing", [](QDomElement& e) { e.removeAttribute("DataGroup"); }, 0, true, 3 },
        { "group not a number", setAttribute("DataGroup", "Run"), 0, true, 3 },
        { "group beyond int", setAttribute("DataGroup", "99999999999"), 0, true, 3 },
        { "group given", setAttribute("DataGroup", "2"), 2, true, 3 },
        { "flag missing", [](QDomElement& e) { e.removeAttribute("DataMeasNeverPreviews"); }, 4095, false,
            3 },
        { "flag unreadable", setAttribute("DataMeasNeverPreviews", "maybe"), 4095, false, 3 },
        { "flag as digit", setAttribute("DataMeasNeverPreviews", "1"), 4095, true, 3 },
        { "snapshot number not a number", spoilEntry("DataGroupNumber", "two"), 4095, true, 1 },
        { "snapshot number beyond int", spoilEntry("DataGroupNumber", "4294967296"), 4095, true, 1 },
        { "snapshot key not a number", spoilEntry("KeyDataGroupNumber", "x"), 4095, true, 1 },
    };
    TestDataMeasurement measurement;
    measurement.SetNeverPreviews(true);
    Add(measurement, "run", 1);
    measurement.GetNextSnapshotNumber(1, 2, 9);
    measurement.GetNextSnapshotNumber(1, 2, 9);
    const QDomElement saved = SaveOf(measurement);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDomElement element = saved.cloneNode(true).toElement();
        c.spoil(element);
        TestDataMeasurement loaded;
        loaded.LoadSourceSettings(element);
        EXPECT_EQ(loaded.GetDataGroup(), c.dataGroup);
        EXPECT_EQ(loaded.GetNeverPreviews(), c.neverPreviews);
        EXPECT_EQ(loaded.GetNextSnapshotNumber(1, 2, 9), c.nextScope);
        // Whatever the keys, the data set goes to the data model's loader.
        EXPECT_EQ(loaded.CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    }
}

// Stands for the repository in the data model and counts the caches asked of it.
class CountingServices : public IDataSourceServices
{
public:
    explicit CountingServices(ZDataRepository& repository)
        : mRepository(repository)
    {
        Register(this);
    }
    ~CountingServices() override { Register(&mRepository); }

    ZData::IDataSource* FindDataSource(const QUuid& euid) override
    {
        return mRepository.FindDataSource(euid);
    }
    ZData::IDataSource* FindDeletedDataSource(const QUuid& euid) override
    {
        return mRepository.FindDeletedDataSource(euid);
    }
    void OnLongNameChanged(ZDataSource& source, const QString& oldName, const QString& newName) override
    {
        mRepository.OnLongNameChanged(source, oldName, newName);
    }
    void OnSymbolNameChanged() override { mRepository.OnSymbolNameChanged(); }
    void RaiseGenericTypeUnitChanged(ZData::ZDataSourceGenericTypeUnitChangedArgs& args) override
    {
        mRepository.RaiseGenericTypeUnitChanged(args);
    }
    IDataStorage* CreateCache(
        int32_t kind, uint32_t capacity, double epsilon, bool keepTrailingUnset, bool deleteOnClose) override
    {
        mKinds << kind;
        return mRepository.CreateCache(kind, capacity, epsilon, keepTrailingUnset, deleteOnClose);
    }

    ZDataRepository& mRepository;
    QList<int32_t> mKinds;
};

TEST_F(ZDataMeasurementPersistenceTest, ADataSetWithoutSegmentsGetsTextCachesFromTheRepository)
{
    QDomElement element = mDocument.createElement(QStringLiteral("DataSource"));
    QDomElement dataSetElement = mDocument.createElement(QStringLiteral("DataSet"));
    dataSetElement.setAttribute("DataSetID", QUuid::createUuid().toString());
    dataSetElement.setAttribute("DataGroup", "1");
    dataSetElement.setAttribute("DataGroupNumber", "1");
    element.appendChild(dataSetElement);

    TestDataMeasurement loaded;
    {
        CountingServices services(*ZDataRepository::Instance());
        loaded.LoadSourceSettings(element);
        EXPECT_EQ(services.mKinds, (QList<int32_t> { -1, -1 }));
    }
    EXPECT_EQ(IDataSourceServices::Current(), ZDataRepository::Instance());
    QList<ZDataSet*> dataSets;
    loaded.GetDataSets(dataSets, ZData::IDataMeasurement::SelectAll);
    ASSERT_EQ(dataSets.size(), 1);
    EXPECT_EQ(dataSets.first()->GetCacheKind(), -1);
}
} // namespace
