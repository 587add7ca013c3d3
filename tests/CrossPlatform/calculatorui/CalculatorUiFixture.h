#pragma once
#include "tests/_OrvikDataCommonLib/CrossPlatform/repository/RepositoryFixture.h"
#include "tests/support/calculator/CalculatorLanguage.h"
#include "tests/support/repository/FakeConnectedSensors.h"
#include "tests/support/ui/ProgramPictures.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "calculator/manager/ZCalcManager.h"

#include <QBuffer>

// A repository of test measurements and sensor measurements, the shipped English texts, the pictures
// beside the programs and the calculation manager, which takes up the sources there are when
// StartCalculator makes it.
class CalculatorUiTest : public SensorRepositoryTest
{
protected:
    void SetUp() override
    {
        SensorRepositoryTest::SetUp();
        UseProgramPictures();
        CalculatorLanguage::SelectShippedEnglish();
        // The formats the program's name factory gives these namespaces.
        auto& names = Namespaces::ZNamespaceFactory::Instance();
        names.RegisterNamespace(QStringLiteral("Calculation"), QStringLiteral("Calculation %1"), true);
        names.RegisterNamespace(QStringLiteral("CalcConstant"), QStringLiteral("Constant %1"), true);
        names.RegisterNamespace(QStringLiteral("ModelRange"), QStringLiteral("Model Range %1"), true);
        StartCalculator();
    }
    void TearDown() override
    {
        ZCalcManager::DestroyInstance();
        SensorRepositoryTest::TearDown();
    }

    void StartCalculator()
    {
        ZCalcManager::DestroyInstance();
        ZCalcManager::CreateInstance();
        mManager = ZCalcManager::Instance();
        ASSERT_NE(mManager, nullptr);
        mManager->Reset();
        mManager->SetDisplayText(1, ZResourceManager::GetString(15001));
    }

    // Every text of the given ids replaced by "#" and its id, and the named templates by "T", the id and
    // their placeholders in parentheses, separated by commas.
    static void LoadMarkedTexts(const QMap<int, int>& templatePlaceholders)
    {
        QByteArray table;
        const auto add = [&table](int id, const QString& text) {
            table += QStringLiteral("STR_%1\t%1\t%2\n").arg(id).arg(text).toUtf8();
        };
        for (int id = 9000; id < 16000; ++id) {
            if (!templatePlaceholders.contains(id)) {
                add(id, QStringLiteral("#%1").arg(id));
                continue;
            }
            QStringList placeholders;
            for (int i = 1; i <= templatePlaceholders.value(id); ++i)
                placeholders << QStringLiteral("%%1").arg(i);
            add(id, QStringLiteral("T%1(%2)").arg(id).arg(placeholders.join(QLatin1Char(','))));
        }
        QBuffer buffer(&table);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        ASSERT_TRUE(ZResourceManager::LoadStrings(buffer));
    }

    // A connected sensor of the catalog with a visible measurement per name, of the generic type in the
    // unit; present unless said otherwise.
    void AddConnectedSensor(int catalogId, const QString& name, const QStringList& measurements,
        int32_t genericType, int32_t unit, bool present = true)
    {
        FakeSensorHardware::FakeSensor& sensor = mHardware.AddSensor(catalogId);
        sensor.mFacts.mConnected = present;
        FakeConnectedSensors::Sensor& listed = mConnected.Add(name, 0.1);
        listed.mSensor = sensor.Handle();
        listed.mCatalogId = catalogId;
        for (const QString& measurementName : measurements) {
            FakeSensorHardware::FakeMeasurement& hardware = mHardware.AddMeasurement(&sensor);
            hardware.mFacts.mName = measurementName;
            hardware.mFacts.mGenericType = genericType;
            hardware.mFacts.mBaseUnit = unit;
            hardware.mFacts.mDefaultUnit = unit;
            hardware.mFacts.mVisible = true;
            RegisterSensorOf(hardware);
        }
    }

    ZCalcManager* mManager = nullptr;
    FakeConnectedSensors mConnected;
};
