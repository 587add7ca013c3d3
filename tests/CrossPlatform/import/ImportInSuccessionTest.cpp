// Older files opened one after another in one program: each experiment holds the settings of its own
// file's sensors only, however many files were opened before it.
#include "tests/CrossPlatform/import/LabImportFixture.h"
#include "tests/support/PrintQString.h"
#include "tests/support/import/ImportFixtureRecipes.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "calculator/manager/ZCalcManager.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>

#include <algorithm>

namespace {

// Finds elements at any depth below the parent, not just its direct children, and copies them into
// a list that a range-based for can walk.
QList<QDomElement> AllNamed(const QDomElement& parent, const QString& tag)
{
    QList<QDomElement> found;
    const QDomNodeList nodes = parent.elementsByTagName(tag);
    for (int i = 0; i < nodes.size(); ++i)
        found.append(nodes.at(i).toElement());
    return found;
}

// Keeps one document and one calculation manager for a whole test, so anything an earlier file
// leaves behind can turn up in the next one.
class ImportInSuccessionTest : public LabImportTest
{
protected:
    void SetUp() override
    {
        LabImportTest::SetUp();
        // The catalog is shared by the whole program, so only the first test loads it. The string
        // maps are built once, right after that load.
        if (!ZDatasheetCatalog::Instance().IsLoaded()) {
            ASSERT_TRUE(ZDatasheetCatalog::Instance().Load());
            ZHWResourceInfo::Instance().BuildStringMaps();
        }
        ZCalcManager::CreateInstance();
        ASSERT_NE(ZCalcManager::Instance(), nullptr);
        ZCalcManager::Instance()->Reset();
        // Only the two calculation services are taken from the defaults; the other services stay
        // as the base fixture set them.
        const DocumentServices defaults = DefaultDocumentServices();
        mServices.mCalculationManager = defaults.mCalculationManager;
        mServices.mSetCalculationImportMode = defaults.mSetCalculationImportMode;
        // The old document is destroyed before the new one is built. The assignment alone would
        // construct the new one while the old one was still alive.
        mDocument.reset();
        mDocument = std::make_unique<VelmarinDocument>(mServices, mFolder.filePath(QStringLiteral("temp")));
    }
    void TearDown() override
    {
        // The document goes before the calculation manager, since its services were set up to work
        // with that manager.
        mDocument.reset();
        ZCalcManager::DestroyInstance();
        LabImportTest::TearDown();
    }
    // The kind serves as the file extension, so "hvx" with "temp_timer" gives temp_timer.hvx. An
    // existing file is overwritten, and the file is closed on return, so the content is complete
    // when the caller opens it.
    QString WriteRecipe(const QString& kind, const QString& recipe)
    {
        const QString path = mFolder.filePath(recipe + QLatin1Char('.') + kind);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(ImportFixtureRecipes::Make(kind, recipe));
        return path;
    }

    // What one open wrote: the file's sensors with their periods, and the rates and active sensor of
    // every experiment setting and run.
    struct Opened
    {
        QMap<QString, double> mSensorPeriods;
        // A multimap keeps a sensor that was written twice as two entries. A plain map would
        // replace the first and hide the mistake.
        QList<QMultiMap<QString, double>> mSettingRates;
        // Holds one entry per experiment setting, at the same index as in mSettingRates.
        QStringList mActive;
        QList<QSet<QString>> mRunRateSensors;
    };
    // Loads a file into the shared document and reads the result back from the staged XML. The
    // number book is reset separately because it is static and not part of the document.
    Opened Open(const QString& path)
    {
        Opened opened;
        mDocument->Reset();
        ZNumberedObjectID::ResetNumberBook();
        EXPECT_TRUE(mDocument->Load(path, false, 0)) << path.toStdString();
        const QDomElement root = StagedRoot();
        // Ids pass through QUuid and back so that they all have one spelling. The same sensor then
        // compares equal across the sections, whatever letter case or braces each one used.
        for (const QDomElement& sensor :
            AllNamed(root.firstChildElement(QStringLiteral("Hardware")), QStringLiteral("Sensor")))
            opened.mSensorPeriods.insert(QUuid(sensor.attribute(QStringLiteral("EUID"))).toString(),
                sensor.attribute(QStringLiteral("SamplePeriod")).toDouble());
        for (const QDomElement& settings :
            AllNamed(root.firstChildElement(QStringLiteral("ExperimentControl")),
                QStringLiteral("ExperimentSettings"))) {
            QMultiMap<QString, double> rates;
            for (const QDomElement& sensor : AllNamed(settings, QStringLiteral("SensorSettings")))
                rates.insert(QUuid(sensor.attribute(QStringLiteral("SensorUid"))).toString(),
                    sensor.attribute(QStringLiteral("SamplingRate")).toDouble());
            opened.mSettingRates << rates;
            // A setting without an active sensor adds the null id instead of nothing, which keeps
            // this list in step with the rates.
            opened.mActive << QUuid(settings.firstChildElement(QStringLiteral("ActiveSensorSettings"))
                                        .attribute(QStringLiteral("SensorUid")))
                                  .toString();
        }
        for (const QDomElement& run : AllNamed(root.firstChildElement(QStringLiteral("DataRepository")),
                 QStringLiteral("RunParameterSet"))) {
            QSet<QString> sensors;
            for (const QDomElement& rate : AllNamed(run, QStringLiteral("SampleRates")))
                sensors << QUuid(rate.attribute(QStringLiteral("SensorID"))).toString();
            // Runs without any rates are left out, so an index in this list is not the number of a
            // run.
            if (!sensors.isEmpty())
                opened.mRunRateSensors << sensors;
        }
        return opened;
    }
    // Every rate written names a sensor of this file at its own rate; the active one is among them.
    static void ExpectOwnSensorsOnly(const Opened& opened)
    {
        // Without these two checks an import that wrote nothing would pass, because the loops
        // below would have nothing to look at.
        ASSERT_FALSE(opened.mSettingRates.isEmpty());
        ASSERT_FALSE(opened.mSensorPeriods.isEmpty());
        for (int i = 0; i < opened.mSettingRates.size(); ++i) {
            const QMultiMap<QString, double>& rates = opened.mSettingRates[i];
            EXPECT_FALSE(rates.isEmpty());
            // size counts entries and uniqueKeys counts sensors, so one sensor with two rates
            // gives 2 against 1.
            EXPECT_EQ(rates.size(), rates.uniqueKeys().size()) << "a sensor written twice";
            for (auto rate = rates.cbegin(); rate != rates.cend(); ++rate) {
                // An ASSERT, because value() would return 0.0 for an unknown sensor and the rate
                // check below would be skipped silently.
                ASSERT_TRUE(opened.mSensorPeriods.contains(rate.key()))
                    << "not this file's: " << rate.key().toStdString();
                const double period = opened.mSensorPeriods.value(rate.key());
                // The rate is the inverse of the period, so a period of 0.5 must give 2.0. A
                // period that is zero or was not written has no inverse, and the rate is then not
                // compared.
                if (period > 0.0)
                    EXPECT_DOUBLE_EQ(rate.value(), 1.0 / period) << rate.key().toStdString();
            }
            EXPECT_TRUE(rates.contains(opened.mActive.value(i))) << opened.mActive.value(i).toStdString();
        }
        for (const QSet<QString>& sensors : opened.mRunRateSensors)
            for (const QString& sensor : sensors)
                EXPECT_TRUE(opened.mSensorPeriods.contains(sensor))
                    << "a run's rate of another file's sensor";
    }
};

// The order covers a different file in between, the return to the first file, and the same file
// twice in a row.
TEST_F(ImportInSuccessionTest, EachOpenedFileKeepsOnlyItsOwnSensorsRatesAndActiveSensor)
{
    const QString handheld = WriteRecipe(QStringLiteral("hvx"), QStringLiteral("temp_timer"));
    const QString desktop = WriteRecipe(QStringLiteral("kqd"), QStringLiteral("sensor_runs"));

    const Opened first = Open(handheld);
    {
        SCOPED_TRACE("the handheld file, first");
        ExpectOwnSensorsOnly(first);
    }
    const Opened second = Open(desktop);
    {
        SCOPED_TRACE("the desktop file after it");
        ExpectOwnSensorsOnly(second);
    }
    const Opened third = Open(handheld);
    {
        SCOPED_TRACE("the handheld file again");
        ExpectOwnSensorsOnly(third);
    }
    const Opened fourth = Open(handheld);
    // The same file opened again writes as many settings as the first time, no more.
    ASSERT_EQ(third.mSettingRates.size(), first.mSettingRates.size());
    // The sizes have to match before the loop, which uses one index for all three lists.
    ASSERT_EQ(fourth.mSettingRates.size(), first.mSettingRates.size());
    for (int i = 0; i < first.mSettingRates.size(); ++i) {
        EXPECT_EQ(third.mSettingRates[i].size(), first.mSettingRates[i].size());
        EXPECT_EQ(fourth.mSettingRates[i].size(), first.mSettingRates[i].size());
        // values() comes in the order of the sensor ids. Sorting by rate compares the rates alone,
        // so the check does not depend on the ids being equal between two openings.
        QList<double> rates = first.mSettingRates[i].values();
        QList<double> again = third.mSettingRates[i].values();
        std::sort(rates.begin(), rates.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, rates);
    }
}

TEST_F(ImportInSuccessionTest, AnImportedDocumentNeverWritesTheFileItCameFrom)
{
    for (const auto& kind : { std::make_pair("hvx", "temp_timer"), std::make_pair("kqd", "sensor_runs") }) {
        SCOPED_TRACE(kind.first);
        const QString older = WriteRecipe(QLatin1String(kind.first), QLatin1String(kind.second));
        // Read before the load, so a change made by the import itself would be noticed as well as
        // one made by Save.
        const QByteArray bytes = ReadFileBytes(older);
        mDocument->Reset();
        ASSERT_TRUE(mDocument->Load(older, false, 0));
        ASSERT_TRUE(mDocument->IsImported());
        // Saved without a file of its own, it refuses; the older file stays as it was.
        EXPECT_FALSE(mDocument->Save());
        EXPECT_EQ(ReadFileBytes(older), bytes);
        // Given an experiment file, it saves there.
        const QString own = mFolder.filePath(QLatin1String(kind.second) + QStringLiteral(".vlm"));
        // The path is what Save lacked before. Once it has written there, the document no longer
        // counts as imported.
        mDocument->SetFilePath(own);
        EXPECT_TRUE(mDocument->Save());
        EXPECT_TRUE(QFileInfo::exists(own));
        EXPECT_FALSE(mDocument->IsImported());
    }
}

} // namespace
