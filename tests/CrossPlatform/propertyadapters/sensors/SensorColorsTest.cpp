/*
 * Checks how the sensor and interface adapters work out one preferred colour from the measurements
 * below them. The fixture puts a repository beside the hub, so a hub measurement has a data object
 * that shares its EUID. The tests colour those data objects directly and read the result through
 * an adapter, then write through an adapter and look at the undo stack or at a second adapter.
 */
#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/propertyadapters/sensors/PropertyInterfaceAdapter.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ZSensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/paths/ProgramPaths.h"
#include "hardware/measurements/IMeasurement.h"

#include <QTemporaryDir>

namespace {

// All 32 bits set give 255 for alpha, red, green and blue: opaque white, expected wherever the
// measurements disagree.
const QColor White = QColor::fromRgba(QRgb(-1));

// The adapters beside the program's repository, which mirrors the measurements the hub announces.
class SensorColors : public SensorAdapters
{
protected:
    void SetUp() override
    {
        SensorAdapters::SetUp();
        // A fatal failure in the base SetUp only leaves that function, so it has to be asked for
        // here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(mStaging.isValid());
        SetStagingDir(QDir(mStaging.path()));
        CreateStagingSubfolders();
        ZDataRepository::CreateInstance();
    }
    void TearDown() override
    {
        // The adapters go first, while the undo stack and the repository still exist.
        SensorPropertyAdapterManager::ClearAllAdapters();
        ZUndoStack::DestroyInstance();
        ZDataRepository::DestroyInstance();
        SensorAdapters::TearDown();
    }
    static ZSensorMeasurement* DataOf(OrvikSensor* sensor, int measurementId)
    {
        Korvel::IMeasurement* measurement = sensor->FindMeasurement(measurementId);
        return measurement ? dynamic_cast<ZSensorMeasurement*>(
                   ZDataRepository::Instance()->FindMeasurement(measurement->GetEUID()))
                           : nullptr;
    }
    static void Colour(ZSensorMeasurement* data, const QColor& color)
    {
        data->SetUsePreferredColor(true);
        // The colour is kept as a signed ARGB number, so an opaque one is negative.
        data->SetPreferredColor(int32_t(color.rgba()));
    }

    QTemporaryDir mStaging;
};

} // namespace

TEST_F(SensorColors, TheSensorsColourIsTheOneAllItsMeasurementsShareAndAWriteIsOneStep)
{
    OrvikSensor* sensor = AddToUniversal(4, TwinSensor);
    ASSERT_TRUE(sensor);
    ZSensorMeasurement* left = DataOf(sensor, 1);
    ZSensorMeasurement* right = DataOf(sensor, 2);
    ASSERT_TRUE(left && right);
    PropertySensorAdapter adapter(sensor);
    Colour(left, Qt::red);
    Colour(right, Qt::blue);
    EXPECT_EQ(adapter.GetPreferredColor(), White);
    Colour(right, Qt::red);
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::red));

    const int before = Stack().ActiveIndex();
    adapter.SetPreferredColor(Qt::green);
    // Two measurements change but the index moves by one, so a single undo turns both red again.
    EXPECT_EQ(Stack().ActiveIndex(), before + 1);
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::green));
    Undo();
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::red));
}

TEST_F(SensorColors, TheInterfaceColourCoversEverySensorOnItUntilTheInterfaceGoes)
{
    OrvikSensor* first = AddToUniversal(4, TwinSensor);
    OrvikSensor* second = AddToUniversal(5, TwinSensor);
    ASSERT_TRUE(first && second);
    PropertyInterfaceAdapter adapter(mUniversal);
    adapter.SetPreferredColor(Qt::blue);
    EXPECT_EQ(adapter.GetPreferredColor(), QColor(Qt::blue));
    EXPECT_EQ(PropertySensorAdapter(second).GetPreferredColor(), QColor(Qt::blue));
    Colour(DataOf(second, 2), Qt::red);
    // One differing measurement out of four is enough to lose the common colour.
    EXPECT_EQ(adapter.GetPreferredColor(), White);
}
