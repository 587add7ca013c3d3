/*
 * Gives the shared cart output panel its motor texts, which are fetched from the resources at each
 * call; the behaviour itself comes from KobriCartOutputWidget.
 */
#include "CrossPlatform/outputs/KobriMotorWidget.h"

#include "framework/core/language/ZResourceManager.h"

namespace {
// The same text number as the title in KobriMotorTool.cpp, so tool and panel share one title.
constexpr int MotorPanelTitleText = 13565;
constexpr int MotorValueLabelText = 42101;
constexpr int MotorValueUnitText = 13567;
constexpr int MotorValueToolTipText = 13568;
} // namespace

KobriMotorWidget::KobriMotorWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent)
    : KobriCartOutputWidget(tool, output, parent)
{
    setObjectName(QStringLiteral("KobriMotorWidget"));
    // Called here because virtual calls made in the base constructor would miss the overrides
    // below.
    BuildControls();
}

KobriMotorWidget::~KobriMotorWidget() = default;

QString KobriMotorWidget::PanelTitleText() const
{
    return ZResourceManager::GetString(MotorPanelTitleText);
}

QString KobriMotorWidget::ValueLabelText() const
{
    return ZResourceManager::GetString(MotorValueLabelText);
}

QString KobriMotorWidget::ValueUnitText() const
{
    return ZResourceManager::GetString(MotorValueUnitText);
}

QString KobriMotorWidget::ValueToolTipText() const
{
    return ZResourceManager::GetString(MotorValueToolTipText);
}
