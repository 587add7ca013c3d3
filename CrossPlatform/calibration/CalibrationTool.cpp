/*
 * Hosts the calibration wizard inside a page tool and turns outside events into wizard moves.
 * Chosen items pass through SelectItem, which acts on them only while the wizard stands on its
 * first or complete page. A replaced experiment or a closed workspace restarts the wizard.
 * Visibility changes are passed to the page tool manager only while a recording page is current.
 * The constructor builds the wizard, and most other methods use it without a check.
 */
#include "CrossPlatform/calibration/CalibrationTool.h"

#include "CrossPlatform/calibration/CalibrationWizard.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/measurements/ISensorMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

CalibrationTool::CalibrationTool()
    : CalibrationTool(nullptr)
{
}

CalibrationTool::CalibrationTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("CalibrationTool"));
    // Called from a constructor, so this class's own version runs even if a subclass overrides it.
    InitializeFrame();
}

CalibrationTool::~CalibrationTool() = default;

void CalibrationTool::InitializeFrame()
{
    WorkbookPageTool::InitializeFrame();
    if (mTitleLabel)
        mTitleLabel->setText(ZResourceManager::GetString(TitleText));
    // The guards here and on the layout let the method run again without making a second wizard or
    // adding it twice.
    if (!mWizard) {
        mWizard = new CalibrationWizard(this);
        mWizard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    }
    if (mLayout && mLayout->indexOf(mWizard) < 0) {
        mLayout->addWidget(mWizard);
        // The expanding spacer takes the spare height, which keeps the wizard at the top.
        mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
    }
    if (mLayout && layout() != mLayout)
        setLayout(mLayout);
}

void CalibrationTool::ResetTool()
{
    ResetSelection();
}

void CalibrationTool::OnExperimentReplaced()
{
    mWizard->restart();
}

void CalibrationTool::DropWorkspaceTies()
{
    mWizard->restart();
}

void CalibrationTool::setVisible(bool visible)
{
    WorkbookPageTool::setVisible(visible);
    // mWizard is null until InitializeFrame has made it, so an earlier visibility change stops at
    // the base class.
    if (mWizard && mWizard->IsOnInstrumentPage()) {
        if (PageToolManager* manager = PageToolManager::Instance())
            manager->ShowCalibrationTool(visible);
    }
}

bool CalibrationTool::SelectItem(const QUuid& item, bool)
{
    const int page = mWizard->GetCurrentId();
    const bool choosing
        = page == CalibrationWizard::ChooseMeasurementPage || page == CalibrationWizard::CompletePage;
    ZDataRepository* repository = ZDataRepository::Instance();
    // The id is tried as a data source first and as an instrument second. A data source without a
    // sensor ends the search; it is not tried as an instrument.
    if (ZData::ISensorMeasurement* source = repository ? repository->GetSensorMeasurement(item) : nullptr) {
        Korvel::ISensor* sensor = source->GetSensor();
        if (!sensor || !choosing)
            return false;
        return mWizard->CalibrateMeasurement(sensor->GetEUID(), item);
    }
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    Korvel::ISensor* sensor = hub ? hub->FindSensorByEuid(item) : nullptr;
    if (sensor && sensor->GetInterface() && choosing)
        return mWizard->SelectInstrument(item);
    return false;
}

bool CalibrationTool::IsCalibratingInstrument() const
{
    // Shown as far as the tool goes: the palette that holds it may still be sliding open.
    return !isHidden() && mWizard->isVisibleTo(this) && mWizard->IsOnInstrumentPage();
}

void CalibrationTool::ResetSelection()
{
    mWizard->ResetSelection();
}

void CalibrationTool::SetInstrumentCalibrationActive(bool active)
{
    // Activation changes nothing by itself, since the coefficients arrive through SetCoefficients.
    if (!active)
        mWizard->ClearCoefficients();
}

void CalibrationTool::SetCoefficients(const QList<double>& coefficients)
{
    mWizard->SetCoefficients(coefficients);
}

bool CalibrationTool::RestartIfKnownInstrument(const QUuid& instrument)
{
    return mWizard->RestartIfKnownInstrument(instrument);
}

bool CalibrationTool::GoToInstrumentPage(const QUuid& instrument, int pageId)
{
    return mWizard->GoToInstrumentPage(instrument, pageId);
}
