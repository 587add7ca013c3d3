/*
 * Supplies what sets the motor's page tool apart from the shared KobriCartOutputTool: its texts,
 * looked up by number on each call, the element names of its saved form and the KobriMotorWidget
 * made for an output.
 */
#include "CrossPlatform/outputs/KobriMotorTool.h"

#include "CrossPlatform/outputs/KobriMotorWidget.h"
#include "framework/core/language/ZResourceManager.h"

namespace {
constexpr int MotorTitleText = 13565;
constexpr int MotorNoOutputText = 13566;
constexpr int MotorUndoText = 13569;
} // namespace

KobriMotorTool::KobriMotorTool(QWidget* parent)
    : KobriCartOutputTool(parent)
{
    setObjectName(QStringLiteral("KobriMotorTool"));
    // Called here because during the base constructor virtual calls would not yet reach this
    // class's overrides.
    InitializeFrame();
}

KobriMotorTool::~KobriMotorTool() = default;

QString KobriMotorTool::TitleText() const
{
    return ZResourceManager::GetString(MotorTitleText);
}

QString KobriMotorTool::NoOutputText() const
{
    return ZResourceManager::GetString(MotorNoOutputText);
}

QString KobriMotorTool::UndoText() const
{
    return ZResourceManager::GetString(MotorUndoText);
}

QString KobriMotorTool::ElementName() const
{
    return QStringLiteral("KobriMotorTool");
}

QString KobriMotorTool::InstanceElementName() const
{
    return QStringLiteral("KobriMotorInstance");
}

QWidget* KobriMotorTool::CreatePanelWidget(Korvel::IOutput* output)
{
    return new KobriMotorWidget(this, output);
}
