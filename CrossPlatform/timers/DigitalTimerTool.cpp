#include "CrossPlatform/timers/DigitalTimerTool.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

#include <QLabel>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {

constexpr int TimerToolTitle = 17000;

} // namespace

DigitalTimerTool::DigitalTimerTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("DigitalTimerTool"));
    InitializeFrame();
}

DigitalTimerTool::~DigitalTimerTool() = default;

void DigitalTimerTool::InitializeFrame()
{
    if (mWizard)
        return;
    WorkbookPageTool::InitializeFrame();
    mTitleLabel->setText(ZResourceManager::GetString(TimerToolTitle));
    mWizard = new TimerSetupWizard(this);
    mWizard->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mLayout->addWidget(mWizard);
    mLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Preferred, QSizePolicy::Expanding));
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
