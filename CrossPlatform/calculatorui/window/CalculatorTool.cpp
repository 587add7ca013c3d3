/*
 * Puts one calculator window into the page tool's layout and passes the tool's calls on to it. The
 * window is made during construction, so the forwarding methods work at once and their null checks
 * cover a tool without a window. Save and Load walk the same component numbers through
 * ComponentAttributes, which ties the saved XML to the window's visibility list.
 * FindWindowServices goes the other way, from the page tool manager back to the window.
 */
#include "CrossPlatform/calculatorui/window/CalculatorTool.h"

#include "CrossPlatform/calculatorui/window/CalculatorWidget.h"
#include "CrossPlatform/pages/PageToolManager.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDomDocument>
#include <QDomElement>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int CalculatorTitleText = 15002;

// Present and not empty: only "TRUE" and "1" show the component; missing or empty shows it.
bool ReadShown(const QDomElement& element, const QString& attribute)
{
    const QString value = element.attribute(attribute);
    if (value.isEmpty())
        return true;
    return value == QLatin1String("TRUE") || value == QLatin1String("1");
}
} // namespace

const char* const CalculatorTool::ElementName = "Calculator";
// The index is the window's component number, so the order must follow the window's. The assertion
// below catches a wrong count but not two swapped names.
const char* const CalculatorTool::ComponentAttributes[] = { "ShowTableHeaders", "ShowFunctionButtons",
    "ShowSymbolButtons", "ShowHintText", "ShowPrettyPrint", "ShowAngleModeButtons", "ShowTimerModeButton",
    "ShowPropertyButtons", "ShowDezezavedeButton", "ShowStatisticsButton", "ShowSpecialButton",
    "ShowFilterButton", "ShowLogicButton", "ShowCustomButton", "ShowSimpleButton" };
static_assert(sizeof(CalculatorTool::ComponentAttributes) / sizeof(CalculatorTool::ComponentAttributes[0])
        == CalculatorWidget::ComponentCount,
    "one attribute per window component");

CalculatorTool::CalculatorTool(QWidget* parent)
    : WorkbookPageTool(parent)
{
    setObjectName(QStringLiteral("CalculatorTool"));
    // Inside a constructor this virtual call runs this class's version, even for a derived tool.
    InitializeFrame();
}

CalculatorTool::~CalculatorTool()
{
    // Deleting a child widget also takes it out of its parent, so the base destructor does not
    // delete it a second time.
    delete mWindow;
    mWindow = nullptr;
}

void CalculatorTool::InitializeFrame()
{
    // A later call returns here, which keeps the one window and whatever rows SetCalculatorRows
    // has put in.
    if (mWindow)
        return;
    WorkbookPageTool::InitializeFrame();
    if (mTitleLabel)
        mTitleLabel->setText(ZResourceManager::GetString(CalculatorTitleText));
    mWindow = new CalculatorWidget();
    mRows = mWindow;
    mLayout->addWidget(mWindow);
    setLayout(mLayout);
}

void CalculatorTool::OnExperimentReplaced()
{
    if (mWindow)
        mWindow->AttachToCalculationManager();
}

void CalculatorTool::ResetWindow()
{
    if (mWindow)
        mWindow->ResetLayout();
}

void CalculatorTool::SetVisibilityButtonHidden(bool hidden)
{
    if (mWindow)
        mWindow->SetVisibilityButtonHidden(hidden);
}

void CalculatorTool::Save(QDomElement& element)
{
    if (!mWindow || element.isNull())
        return;
    QDomElement calculator = element.ownerDocument().createElement(QString::fromLatin1(ElementName));
    for (int component = 0; component < CalculatorWidget::ComponentCount; ++component)
        calculator.setAttribute(QString::fromLatin1(ComponentAttributes[component]),
            mWindow->IsComponentVisible(component) ? QStringLiteral("TRUE") : QStringLiteral("FALSE"));
    element.appendChild(calculator);
}

void CalculatorTool::Load(QDomElement& element)
{
    if (!mWindow || element.isNull())
        return;
    const QDomElement calculator = element.firstChildElement(QString::fromLatin1(ElementName));
    // Without the element the window's present visibility stays as it is; with the element, an
    // attribute it lacks shows its component.
    if (calculator.isNull())
        return;
    for (int component = 0; component < CalculatorWidget::ComponentCount; ++component)
        mWindow->SetComponentVisible(
            component, ReadShown(calculator, QString::fromLatin1(ComponentAttributes[component])));
}

ICalculatorEditServices* CalculatorTool::FindWindowServices()
{
    PageToolManager* manager = PageToolManager::Instance();
    CalculatorTool* tool = manager ? manager->GetCalculatorTool() : nullptr;
    return tool ? tool->GetCalculatorWidget() : nullptr;
}
