/*
 * Opens the property dialog on the adapter of one preset sensor, grabs it and saves it as a PNG in
 * a pictures folder beside the test executable.
 */
#include "tests/CrossPlatform/propertyadapters/sensors/SensorAdaptersFixture.h"

#include "CrossPlatform/properties/ui/browsers/ZButtonPropertySplitBrowser.h"
#include "CrossPlatform/properties/ui/dialogs/ZButtonPropertySplitDialog.h"
#include "CrossPlatform/propertyadapters/sensors/PropertySensorAdapter.h"

#include <QDir>

using SensorPopUp = SensorAdapters;

// Not an assertion on pixels: the picture is for people to look at.
TEST_F(SensorPopUp, APictureOfTheSensorPopUpIsSavedBesideTheTestProgram)
{
    OrvikSensor* sensor = AddToUniversal(4, PresetSensor);
    ASSERT_TRUE(sensor);
    auto* adapter = qobject_cast<PropertySensorAdapter*>(Cache().GetSensorAdapter(sensor));
    ASSERT_TRUE(adapter);
    ZButtonPropertySplitDialog dialog(
        sensor->GetName(), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    dialog.SetObject(adapter, true);
    dialog.resize(480, 700);
    dialog.show();
    // Lets the pending layout and paint events run, so that the grab shows a finished dialog.
    QCoreApplication::processEvents();

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/pictures");
    // mkpath also succeeds when the folder is already there, so a repeated run passes.
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/SensorPopUp.png");
    ASSERT_TRUE(dialog.grab().save(path)) << path.toStdString();
}
