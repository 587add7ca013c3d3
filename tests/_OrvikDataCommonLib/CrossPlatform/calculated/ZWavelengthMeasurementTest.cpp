/*
 * Checks the measurement that stands for the wavelengths of spectra. The repository holds one
 * master, which picks up the data sets of added sources that run over wavelengths and passes over
 * other sources. A follower made through the repository takes its name from that master. The
 * master keeps no settings or numbered data sets of its own, so saving, loading and creating leave
 * it as it was.
 */
#include "tests/_OrvikDataCommonLib/CrossPlatform/data/storage/StagingFolderTest.h"
#include "tests/support/measurements/TestDataMeasurement.h"

#include "_OrvikDataCommonLib/CrossPlatform/calculated/ZWavelengthMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/DataModelIdentifiers.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QDomDocument>

namespace {
// A spectrometer-like source: its data sets run over wavelengths.
class SpectrumMeasurement : public TestDataMeasurement
{
public:
    // This type is what the master goes by when a source is added. The plain test measurement used
    // further down does not override it and is not followed.
    int32_t GetIndependentVariableType() const override
    {
        return ZWavelengthMeasurement::IndependentVariableType;
    }
};

class ZWavelengthMeasurementTest : public StagingFolderTest
{
protected:
    void SetUp() override
    {
        StagingFolderTest::SetUp();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override { ZDataRepository::DestroyInstance(); }
    ZDataRepository& Repository() { return *ZDataRepository::Instance(); }
};

TEST_F(ZWavelengthMeasurementTest, TheMasterHasItsFixedIdentityAndAFollowerShowsTheMastersName)
{
    ZWavelengthMeasurement* master = Repository().GetMasterWavelength();
    ASSERT_NE(master, nullptr);
    EXPECT_EQ(master->GetEUID(), WavelengthMeasurementId);
    EXPECT_TRUE(master->IsHidden());
    EXPECT_EQ(master->GetUseCount(), 1);
    EXPECT_EQ(master->GetDataSourceType(), 1012);
    EXPECT_EQ(master->GetIndependentKind(), 4);
    EXPECT_EQ(master->GetDefaultUnit(), 1288);
    EXPECT_EQ(master->GetGenericType(), 91);
    EXPECT_EQ(master->GetDataGroup(), 1);
    EXPECT_EQ(master->GetNumberFormatter().GetFixedDecimals(), 3);
    // The expected names go through the same catalog translation, so the checks do not depend on
    // the language in use.
    const ZHWResourceInfo& catalog = ZHWResourceInfo::Instance();
    EXPECT_EQ(master->GetLongName(), catalog.TranslateMeasurementString("Wavelength"));
    EXPECT_EQ(master->GetSymbolName(), catalog.TranslateSymbolString("wavelen"));

    // The 4 is the same kind that the master reports from GetIndependentKind.
    auto* follower
        = dynamic_cast<ZWavelengthMeasurement*>(Repository().CreateBundleIndependentSource(4, nullptr));
    ASSERT_NE(follower, nullptr);
    EXPECT_FALSE(follower->IsVisible());
    EXPECT_FALSE(follower->IsMaster());
    // The master is renamed after the follower was made, so a follower that had merely copied the
    // name at creation would fail here.
    master->SetLongName("Lambda");
    EXPECT_EQ(follower->GetMeasurementName(), "Lambda");
    EXPECT_EQ(master->GetMeasurementName(), "Lambda");
}

TEST_F(ZWavelengthMeasurementTest, ItFollowsSpectraOnlyAndKeepsNothingOfItsOwn)
{
    ZWavelengthMeasurement* master = Repository().GetMasterWavelength();
    auto* spectrum = new SpectrumMeasurement;
    const QUuid run = QUuid::createUuid();
    IDataStorage* independent = nullptr;
    IDataStorage* dependent = nullptr;
    // Fills in both storage pointers, which then go to CreateDataSet. The type 6 is given to both
    // calls and is what the master's data set must report later.
    spectrum->CreateStoragesForType(6, independent, dependent, 0.0, false);
    QUuid made;
    spectrum->CreateDataSet(made, 1, 1, run, QString(), 6, false, independent, dependent, 0.0);
    // Two wavelengths with two readings, hence the count of 2 seen through the master. The data
    // set is looked up by the run id it was created with.
    ASSERT_EQ(
        spectrum->LookupDataSet(run)->AppendValues({ ZDataValue::MakeSet(400.0), ZDataValue::MakeSet(410.0) },
            { ZDataValue::MakeSet(0.1), ZDataValue::MakeSet(0.2) }),
        ZData::NoError);
    Repository().AddDataSource(spectrum);
    auto* timed = new TestDataMeasurement(1000);
    timed->Add(1);
    Repository().AddDataSource(timed);
    // Two sources were added but only the spectrum is associated, so the count is 1 and not 2.
    EXPECT_EQ(master->CountAssociations(), 1);
    ASSERT_NE(master->GetDataSet(run), nullptr);
    EXPECT_EQ(master->GetDataSet(run)->GetIndVarType(), 6);
    EXPECT_EQ(master->GetDataSet(run)->GetCount(), 2u);

    QDomDocument document;
    QDomElement element = document.createElement("DataSource");
    // This attribute does two jobs. After the save it must still be the only one, which shows that
    // nothing was written, and the load must then ignore its "Other".
    element.setAttribute("LongName", "Other");
    master->SaveSourceSettings(element);
    EXPECT_EQ(element.attributes().count(), 1);
    master->LoadSourceSettings(element);
    EXPECT_NE(master->GetLongName(), "Other");
    // The count is compared with its earlier value because the master already shows the spectrum's
    // data set.
    const int before = master->CountDataSets(13);
    // Starts out null and must stay so, as no data set is made.
    QUuid numbered;
    master->CreateNumberedDataSet(numbered, "Set%1", 4, 6);
    EXPECT_EQ(master->CountDataSets(13), before);
    EXPECT_TRUE(numbered.isNull());
}
} // namespace
