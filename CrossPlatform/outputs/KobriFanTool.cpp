/*
 * Supplies what sets the fan's page tool apart from the shared KobriCartOutputTool: its texts,
 * looked up by number on each call, the element names of its saved form and the KobriFanWidget
 * made for an output.
 */
#include "CrossPlatform/outputs/KobriFanTool.h"

#include "CrossPlatform/outputs/KobriFanWidget.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int FanTitleText = 13124;
constexpr int FanNoOutputText = 13126;
constexpr int FanUndoText = 13127;
} // namespace

KobriFanTool::KobriFanTool(QWidget* parent)
    : KobriCartOutputTool(parent)
{
    setObjectName(QStringLiteral("KobriFanTool"));
    // Called here because during the base constructor virtual calls would not yet reach this
    // class's overrides.
    InitializeFrame();
}

KobriFanTool::~KobriFanTool() = default;

QString KobriFanTool::TitleText() const
{
    return ZResourceManager::GetString(FanTitleText);
}

QString KobriFanTool::NoOutputText() const
{
    return ZResourceManager::GetString(FanNoOutputText);
}

QString KobriFanTool::UndoText() const
{
    return ZResourceManager::GetString(FanUndoText);
}

QString KobriFanTool::ElementName() const
{
    return QStringLiteral("KobriFanTool");
}

QString KobriFanTool::InstanceElementName() const
{
    return QStringLiteral("KobriFanInstance");
}

QWidget* KobriFanTool::CreatePanelWidget(Korvel::IOutput* output)
{
    return new KobriFanWidget(this, output);
}
