/*
 * Shows a title and works out the next step from the page number and the choices held in the
 * shared helper. Nothing is cached, so a changed choice takes effect the next time NextId is
 * asked. A result of -1 ends the flow and makes the page a commit page.
 */
#include "CrossPlatform/calibration/CalibrationPlaceholderPage.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>

namespace {

constexpr int LastMaterialsTesterPage = 15;
constexpr int LastStressStrainPage = 23;
constexpr int StressStrainSensor = 4000;

bool IsCuvette(int sensorId)
{
    return sensorId == 2041 || sensorId == 2042 || sensorId == 2097;
}

} // namespace

CalibrationPlaceholderPage::CalibrationPlaceholderPage(
    ZNonModalWizard* wizard, CalibrationHelper* helper, int id, int titleText)
    : CalibrationWizardPage(wizard, helper)
    , mId(id)
{
    setObjectName(QStringLiteral("CalibrationPage%1").arg(id));
    if (titleText != 0)
        SetTitleText(ZResourceManager::GetString(titleText));
}

int CalibrationPlaceholderPage::NextId() const
{
    const CalibrationHelper& h = *mHelper;
    const int type = h.mCalibrationType;
    switch (mId) {
    case 0: {
        // A chosen instrument decides the branch before constants or a new apparatus are
        // considered.
        if (!h.mInstrumentUuid.isNull() && h.mGenericMeasurementId == 0) {
            const int sensorId = h.GetInstrumentSensorId();
            return IsCuvette(sensorId) ? 24 : sensorId == StressStrainSensor ? 16 : 8;
        }
        if (!h.mConstantsSensorUuid.isNull())
            return 7;
        return h.mStressStrainChosen ? 16 : 1;
    }
    case 1:
        return h.AllProbesFromSensorId(2035) || h.AllProbesFromSensorId(2084) ? -1 : 2;
    case 2:
        // The order of these tests matters: type 1 on a sensor that keeps its calibration must go
        // to page 3 first, which then leads to page 4.
        if (type == 0)
            return 6;
        if (h.IsOnDeviceCalibration())
            return 3;
        if (type == 1 || type == 2)
            return 4;
        if (type == 3)
            return 5;
        if (type == 4 || (type == 5 && h.mInterfaceCalibration))
            return -1;
        return 6;
    case 3:
        return type == 5 ? -1 : type == 1 ? 4 : 5;
    case 4:
        return type == 2 ? 6 : 5;
    case 5:
        return h.IsOnDeviceCalibration() ? -1 : 6;
    case 24: {
        const int sensorId = h.GetInstrumentSensorId();
        return sensorId == 2041 || sensorId == 2097 ? -1 : 25;
    }
    case LastMaterialsTesterPage:
    case LastStressStrainPage:
        return -1;
    default:
        // Pages 8 to 14 and 16 to 22 simply step to the next number; 6, 7 and 25 end here.
        return mId > 7 && mId < LastStressStrainPage ? mId + 1 : -1;
    }
}
