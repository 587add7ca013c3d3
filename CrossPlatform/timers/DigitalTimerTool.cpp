/*
 * Puts the timer set-up wizard into a page tool's frame and forwards the tool's calls to it. The
 * constructor builds the frame, after which the wizard pointer doubles as the sign that this is
 * done. The forwarding methods test that pointer first and do nothing without a wizard.
 */
#include "CrossPlatform/timers/DigitalTimerTool.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int TimerToolTitle = 17000;

} // namespace

DigitalTimerTool::DigitalTimerTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("DigitalTimerTool"));
    // A virtual call made in a constructor reaches this class's version, even when a derived
    // object is being built.
    InitializeFrame();
}

DigitalTimerTool::~DigitalTimerTool() = default;

void DigitalTimerTool::InitializeFrame()
{
    if (mWizard)
        return;
    // The base version runs first, since the title label and the layout used below are inherited.
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(TimerToolTitle));
    mWizard = new TimerSetupWizard(this);
    // The wizard takes the panel's height: its steps scroll above Back, Apply Changes and Cancel, which
    // stay in view at the panel's foot.
    mWizard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mWizard->ScrollSteps();
    mLayout->addWidget(mWizard);
    setLayout(mLayout);
}

void DigitalTimerTool::ResetTool()
{
    ResetTimerSetup();
}

void DigitalTimerTool::ResetTimerSetup()
{
    if (mWizard)
        mWizard->GetSetupHelper()->ResetSetup(false);
}

void DigitalTimerTool::RefreshTool()
{
    if (mWizard)
        mWizard->ReloadTimers();
}

void DigitalTimerTool::OnSensorAdded(Korvel::ISensor*)
{
    if (mWizard)
        mWizard->OnSensorAdded();
}

bool DigitalTimerTool::SwapTimerForRemovedInputs(const QVector<Korvel::ISensor*>& sensors,
    const QVector<Korvel::ICustomTimer*>& timers, bool undoable, bool& usable)
{
    return mWizard && mWizard->SwapTimerForRemovedInputs(sensors, timers, undoable, usable);
}
