/*
 * Checks how a configurable measurement makes data sets from a name template, a run number or a
 * given id, and in which cases it refuses. Further tests save and reload its settings and let the
 * repository build one. The fixture sets up the staging folder, then the repository singleton,
 * which is destroyed again after the test. Make hands out measurements that belong to the test and
 * are not added to the repository.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/data/KeepValueFiles.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZConfigurableMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/dataset/ZDataSet.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/values/ZTextValue.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/parameters/ZDataParameterManager.h"

#include <QDomDocument>

#include <memory>

namespace {
class ZConfigurableMeasurementTest : public StagingFolderTest
{
protected:
    // The base set-up runs first, so the staging folder is in place by the time the repository is
    // created.
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
        mRepository = ZDataRepository::Instance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }

    // Storage kind 1 gets 1 as the second configuration field and other kinds get 2. A fresh id
    // per call lets two measurements live side by side in one test, and the caller owns the
    // result.
    static std::unique_ptr<ZConfigurableMeasurement> Make(
        int32_t storageKind, bool single, bool tracksRuns = false, int32_t dataGroup = 1)
    {
        const ZConfigurableMeasurement::Configuration configuration { storageKind, storageKind == 1 ? 1 : 2,
            2, 2, single, tracksRuns, 0 };
        return std::make_unique<ZConfigurableMeasurement>(
            QUuid::createUuid(), 0, dataGroup, configuration, true);
    }

    ZDataRepository* mRepository = nullptr;
};
} // namespace

TEST_F(ZConfigurableMeasurementTest, NameTemplatesTakeTheRunNumber)
{
    const struct
    {
        const char* mTemplate;
        const char* mName;
    } cases[] = { { "Trace %1", "Trace 3" }, { "%1 of %1", "3 of 3" }, { "Plain", "Plain" }, { "%2", "%2" } };
    // Numbered data sets: a run data set takes its run's name.
    auto measurement = Make(1, false, false, ZDataMeasurement::DataGroupNumbered);
    for (const auto& test : cases) {
        // Starts as a null id, so the assertion after the call shows that the measurement filled
        // it in.
        QUuid id;
        measurement->CreateDataSetNamed(id, QString::fromUtf8(test.mTemplate), 3);
        ASSERT_FALSE(id.isNull());
        ZDataSet* dataSet = measurement->LookupDataSet(id);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->GetName(), QString::fromUtf8(test.mName));
        EXPECT_EQ(dataSet->GetDataGroupNumber(), 3u);
    }
    // A given id is kept.
    QUuid given = QUuid::createUuid();
    const QUuid asked = given;
    measurement->CreateDataSet(given);
    EXPECT_EQ(given, asked);
    EXPECT_NE(measurement->LookupDataSet(asked), nullptr);
    // The four templates of the table gave one data set apiece, and the given id adds the fifth.
    EXPECT_EQ(measurement->CountDataSets(ZData::IDataMeasurement::SelectAll), 5);
}

TEST_F(ZConfigurableMeasurementTest, ASingleDataSetMeasurementMakesOneOnly)
{
    auto single = Make(1, true);
    // The answer is already no while the measurement is still empty, yet the first CreateDataSet
    // below succeeds. The flag therefore does not tell whether a data set exists.
    EXPECT_FALSE(single->CanAddDataSet());
    QUuid first;
    QUuid second;
    single->CreateDataSet(first);
    single->CreateDataSet(second);
    // The plain, the named and the numbered way of creating are all tried after the first data set
    // exists, and the count has to stay at 1 with the first one still editable.
    single->CreateDataSetNamed(second, QStringLiteral("x"), 1);
    QUuid numbered;
    single->CreateNumberedDataSet(numbered, QStringLiteral("n"), 4, 2);
    EXPECT_EQ(single->CountDataSets(ZData::IDataMeasurement::SelectAll), 1);
    EXPECT_NE(single->GetDataEdit(first), nullptr);
    EXPECT_EQ(single->GetDataEdit(QUuid::createUuid()), nullptr);
}

TEST_F(ZConfigurableMeasurementTest, RunDataSetsAreMadeOnlyForKnownRunsWhenRunsAreNotTracked)
{
    mRepository->CreateParameterRun(0, 2, QStringLiteral("Run 2"));
    const QUuid run2 = ZDataRepository::GetDataParameterManager()->GetRunRowId(2);
    auto measurement = Make(1, false);
    // Starts as a valid id, so the null after asking for the unknown run 7 shows that the refusal
    // cleared it.
    QUuid id = QUuid::createUuid();
    measurement->CreateDataSetForRun(id, 7);
    EXPECT_TRUE(id.isNull());
    measurement->CreateDataSetForRun(id, 2);
    EXPECT_EQ(id, run2);
    EXPECT_NE(measurement->LookupDataSet(run2), nullptr);
    // Run 2 exists and id still holds its row id, so the null that follows comes from the
    // measurement tracking its runs itself.
    auto tracking = Make(1, false, true);
    tracking->CreateDataSetForRun(id, 2);
    EXPECT_TRUE(id.isNull());
    // The same known run gives no id either when the measurement has data group 2 instead of the
    // default 1.
    auto other = Make(1, false, false, 2);
    other->CreateDataSetForRun(id, 2);
    EXPECT_TRUE(id.isNull());
}

TEST_F(ZConfigurableMeasurementTest, LoadingDerivesTheConfigurationFromTheDataSets)
{
    // Saves and reloads with 0, 1 and 2 data sets, since the loaded configuration depends on how
    // many are found.
    for (int dataSets = 0; dataSets <= 2; ++dataSets) {
        SCOPED_TRACE(dataSets);
        QDomDocument document;
        QDomElement element = document.createElement(QStringLiteral("DataSource"));
        document.appendChild(element);
        {
            // This inner scope destroys the saved measurement before the loading starts, so the
            // two do not hold the same data sets at once.
            auto saved = Make(-1, false, false, ZDataMeasurement::DataGroupNumbered);
            for (int i = 0; i < dataSets; ++i) {
                QUuid id;
                saved->CreateDataSetNamed(id, QString(), i + 1);
                ZDataSet* dataSet = saved->LookupDataSet(id);
                ASSERT_EQ(dataSet->AppendTextValue(ZDataValue::MakeSet(0), ZTextValue(QStringLiteral("red")),
                              ZDataSet::EditPolicy::Forced),
                    ZData::NoError);
                KeepValueFiles(*dataSet);
            }
            saved->SaveSourceSettings(element);
        }
        ZConfigurableMeasurement loaded;
        EXPECT_FALSE(loaded.IsPersistent());
        loaded.LoadSourceSettings(element);
        EXPECT_TRUE(loaded.IsPersistent());
        // Without a data set there is nothing to derive from and both kinds stay 0; with one or
        // two the storage kind -1 and value type 2 come back.
        EXPECT_EQ(loaded.GetValueStorageKind(0), dataSets == 0 ? 0 : -1);
        EXPECT_EQ(loaded.GetDataValueType(), dataSets == 0 ? 0 : 2);
        // One data set makes the loaded measurement refuse further ones, although the saved one
        // was built as not single. With none or with two it accepts more.
        EXPECT_EQ(loaded.CanAddDataSet(), dataSets != 1);
        EXPECT_FALSE(loaded.TracksRuns());
        QList<ZDataSet*> all;
        loaded.GetDataSets(all, ZData::IDataMeasurement::SelectAll);
        for (ZDataSet* dataSet : qAsConst(all))
            KeepValueFiles(*dataSet);
    }
}

TEST_F(ZConfigurableMeasurementTest, TheRepositoryMakesOneUnderItsName)
{
    const ZDataToken token = mRepository->CreateConfigurableMeasurement(
        QStringLiteral("Force"), 4, 1, 1, 1, 2, 2, true, false, 0, true);
    auto* measurement
        = dynamic_cast<ZConfigurableMeasurement*>(mRepository->FindMeasurement(token.GetEUID()));
    // The cast gives null both for a measurement that was not found and for one of another type,
    // so this one check covers the two.
    ASSERT_NE(measurement, nullptr);
    EXPECT_EQ(measurement->GetLongName(), "Force");
    EXPECT_EQ(measurement->GetDataSourceType(), 1011);
    EXPECT_EQ(measurement->GetGenericType(), 4);
    EXPECT_EQ(measurement->GetDataGroup(), 1);
    EXPECT_FALSE(measurement->CanAddDataSet());
}
