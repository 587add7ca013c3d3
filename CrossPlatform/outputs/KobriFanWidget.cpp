/*
 * Gives the shared cart output panel its fan texts, which are fetched from the resources at each
 * call; the behaviour itself comes from KobriCartOutputWidget.
 */
#include "CrossPlatform/outputs/KobriFanWidget.h"

#include "framework/core/language/ZResourceManager.h"

namespace {
// The same text number as the title in KobriFanTool.cpp, so tool and panel share one title.
constexpr int FanPanelTitleText = 13124;
constexpr int FanValueLabelText = 13128;
constexpr int FanValueUnitText = 13130;
constexpr int FanValueToolTipText = 13131;
} // namespace

KobriFanWidget::KobriFanWidget(WorkbookPageTool* tool, Korvel::IOutput* output, QWidget* parent)
    : KobriCartOutputWidget(tool, output, parent)
{
    setObjectName(QStringLiteral("KobriFanWidget"));
    // Called here because virtual calls made in the base constructor would miss the overrides
    // below.
    BuildControls();
}

KobriFanWidget::~KobriFanWidget() = default;

QString KobriFanWidget::PanelTitleText() const
{
    return ZResourceManager::GetString(FanPanelTitleText);
}

QString KobriFanWidget::ValueLabelText() const
{
    return ZResourceManager::GetString(FanValueLabelText);
}

QString KobriFanWidget::ValueUnitText() const
{
    return ZResourceManager::GetString(FanValueUnitText);
}

QString KobriFanWidget::ValueToolTipText() const
{
    return ZResourceManager::GetString(FanValueToolTipText);
}
