#include "CrossPlatform/pages/PageToolPalette.h"

#include "CrossPlatform/calculatorui/window/CalculatorTool.h"
#include "CrossPlatform/calibration/CalibrationTool.h"
#include "CrossPlatform/hardwaresetup/HardwareSetupTool.h"
#include "CrossPlatform/outputs/DigitalOutputTool.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "CrossPlatform/sensortools/GeigerCounterTool.h"
#include "CrossPlatform/sensortools/MeltTempTool.h"
#include "CrossPlatform/timers/DigitalTimerTool.h"
#include "CrossPlatform/workbook/ChangeWidgetsVisibilityCommand.h"
#include "CrossPlatform/workbook/WorkbookPage.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QResizeEvent>
#include <QToolButton>

namespace {
// The button of each tool index; 11 has no tool and shares the trigger dropper's button.
const char* const ToolButtonNames[] = { "Setup", "ExperimentData", "Calibration", "Calculator",
    "SignalGenerator", "DigitalTimers", "CurveFitEditor", "DigitalOutput", "KobriFan", "VectorDisplay",
    "BallisticLauncher", "TriggerDropper", "KobriMotor", "MeltTemp", "GeigerCounter", "TriggerDropper" };
constexpr int ToolIndexCount = 16;
constexpr int TriggerDropperSharedIndex = 11;
} // namespace

PageToolPalette::PageToolPalette(QWidget* parent)
    : ConfigurableToolBar(parent)
{
    setObjectName(QStringLiteral("PageToolPalette"));
    AddPlainTitleFrame();
    SetupTitleBar();
    for (int index = 0; index < ToolIndexCount; ++index) {
        if (index == TriggerDropperSharedIndex) {
            mButtons.append(nullptr);
            continue;
        }
        auto* button = new QAction(this);
        button->setObjectName(QString::fromLatin1(ToolButtonNames[index]));
        mButtons.append(button);
    }
}

PageToolPalette::~PageToolPalette()
{
    for (WorkbookPageTool* tool : findChildren<WorkbookPageTool*>(QString(), Qt::FindDirectChildrenOnly)) {
        tool->hide();
        tool->setParent(nullptr);
    }
}

QAction* PageToolPalette::ButtonOf(int toolIndex) const
{
    if (toolIndex < 0 || toolIndex >= ToolIndexCount)
        return nullptr;
    return mButtons.at(toolIndex == TriggerDropperSharedIndex ? ToolIndexCount - 1 : toolIndex);
}

QWidget* PageToolPalette::GetToolWidget(int toolIndex)
{
    PageToolManager* manager = PageToolManager::Instance();
    if (!manager)
        return nullptr;
    switch (toolIndex) {
    case 0:
        return manager->GetHardwareSetupTool();
    case 2:
        return isVisible() ? manager->GetCalibrationTool() : nullptr;
    case 3:
        return manager->GetCalculatorTool();
    case 5:
        return isVisible() ? manager->GetDigitalTimerTool() : nullptr;
    case 7:
        return isVisible() ? manager->GetDigitalOutputTool() : nullptr;
    case 13:
        return manager->GetMeltTempTool();
    case 14:
        return manager->GetGeigerCounterTool();
    default:
        return nullptr;
    }
}

bool PageToolPalette::IsToolButtonShown(int toolIndex) const
{
    QAction* button = ButtonOf(toolIndex);
    return button && button->isVisible();
}

void PageToolPalette::SetToolButtonVisible(int toolIndex, bool visible, bool undoable)
{
    QAction* button = ButtonOf(toolIndex);
    if (!button)
        return;
    button->setVisible(visible);
    if (undoable) {
        auto* command = new ChangeWidgetsVisibilityCommand(
            mPage ? mPage->GetWorkbook() : nullptr, mPage, GetPaletteKind());
        command->AddWidget(button, visible);
        ZUndoStack::Instance()->Push(command);
    }
}

bool PageToolPalette::ToggleToolWidget(QObject* tool, bool undoable)
{
    auto* pageTool = qobject_cast<WorkbookPageTool*>(tool);
    if (!pageTool)
        return false;
    const bool open = pageTool->isHidden();
    if (pageTool->parentWidget() != this)
        pageTool->setParent(this);
    if (undoable) {
        auto* command = new ChangeWidgetsVisibilityCommand(
            mPage ? mPage->GetWorkbook() : nullptr, mPage, GetPaletteKind());
        command->AddWidget(pageTool, open);
        ZUndoStack::Instance()->Push(command);
    } else {
        pageTool->setVisible(open);
    }
    pageTool->OnToolButtonToggled();
    return true;
}

void PageToolPalette::TogglePinnedIfDifferent(bool pinned)
{
    if (pinned != mPinned)
        SetPinnedToolPalette(pinned);
}

QString PageToolPalette::GetVisibilityToolTip() const
{
    return ZResourceManager::GetString(10073);
}

void PageToolPalette::SetVerticalToolPalette(bool value)
{
    if (mVertical == value)
        return;
    mVertical = value;
    emit SignalOrientationChanged();
}

void PageToolPalette::SetPinnedToolPalette(bool pinned)
{
    mPinned = pinned;
    emit SignalToolPalettePinned(pinned);
}

int PageToolPalette::GetButtonColumnWidth() const
{
    return GetCloseButton()->sizeHint().width();
}

bool PageToolPalette::ClampWidthToWindow(int& width) const
{
    const QWidget* window = this->window();
    if (!window || !isVisible() || mPinned)
        return false;
    const int limit = window->width() - 50;
    if (this->width() <= limit || 2 * GetButtonColumnWidth() >= limit)
        return false;
    width = limit;
    return true;
}

bool PageToolPalette::HitsButtonColumn(const QPoint& point) const
{
    const int column = GetButtonColumnWidth();
    const int left = layoutDirection() == Qt::RightToLeft ? width() - column : 0;
    return rect().contains(point) && point.x() >= left && point.x() < left + column;
}

void PageToolPalette::resizeEvent(QResizeEvent* event)
{
    ConfigurableToolBar::resizeEvent(event);
    emit SignalResized(event->size());
}
