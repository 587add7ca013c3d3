#include "CrossPlatform/calibration/CalibrateMaterialsTesterDisplayWithToolButtons.h"

#include "CrossPlatform/calibration/CalibrationHelper.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"

namespace {

constexpr int IndependentGenericId = 7;
constexpr int DependentGenericId = 6;

ZDataToken InstrumentToken(const CalibrationHelper* helper, int genericId)
{
    ZDataToken token;
    if (helper)
        helper->GetInstrumentDataToken(token, genericId);
    return token;
}

} // namespace

CalibrateMaterialsTesterDisplayWithToolButtons::CalibrateMaterialsTesterDisplayWithToolButtons(
    QWidget* parent, int buttonSide, CalibrationHelper* helper, ICurveFitEditor* editor, const QUuid& pageId)
    : CalibrateInstrumentDisplayWithToolButtons(parent, buttonSide,
        InstrumentToken(helper, IndependentGenericId), InstrumentToken(helper, DependentGenericId),
        QString::fromLatin1(Name), helper, editor, pageId)
{
}
