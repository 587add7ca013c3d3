#include "CrossPlatform/datapanel/ExperimentDataWidget.h"

#include "CrossPlatform/datapanel/ChangeRunMenuVisibilityCmd.h"
#include "CrossPlatform/datapanel/ExperimentDataCalculations.h"
#include "CrossPlatform/datapanel/ExperimentDataHistogram.h"
#include "CrossPlatform/datapanel/ExperimentDataSenseAndControl.h"
#include "CrossPlatform/datapanel/ExperimentDataSensors.h"
#include "CrossPlatform/datapanel/ExperimentDataTitleWidget.h"
#include "CrossPlatform/datapanel/ExperimentDataUED.h"
#include "CrossPlatform/datapanel/ExperimentDataVideoAnalysis.h"
#include "CrossPlatform/datapanel/ShowChannelNameUndoCmd.h"
#include "CrossPlatform/datapanel/ShowMeasurementUnitUndoCmd.h"
#include "CrossPlatform/datapanel/ShowRunNameUndoCmd.h"
#include "CrossPlatform/datapanel/ShowRunSymbolUndoCmd.h"
#include "CrossPlatform/datapanel/ShowRunsUndoCmd.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QAction>
#include <QDomElement>
#include <QVBoxLayout>

namespace {

constexpr int WidgetUserEnteredKind = 1;
constexpr int WidgetVideoKind = 3;
const char* const SettingsElement = "RunVisibilitySettings";
const char* const OptionAttributes[5]
    = { "ShowRuns", "ShowRunNames", "ShowRunSymbols", "ShowMeasurementUnits", "ShowChannelNameID" };

ExperimentDataTreeWidget* CreatePage(int kind, QWidget* parent)
{
    switch (kind) {
    case 1:
        return new ExperimentDataUED(parent);
    case 2:
        return new ExperimentDataCalculations(parent);
    case WidgetVideoKind:
        return new ExperimentDataVideoAnalysis(parent);
    case 4:
        return new ExperimentDataHistogram(parent);
    case 5:
        return new ExperimentDataSenseAndControl(parent);
    default:
        return new ExperimentDataSensors(parent);
    }
}

} // namespace

ExperimentDataWidget::ExperimentDataWidget(int pageKind, QWidget* parent)
    : QFrame(parent)
    , mPageKind(pageKind)
{
    setObjectName(QStringLiteral("ExperimentDataWidget%1").arg(pageKind));
    auto* layout = new QVBoxLayout;
    mPage = CreatePage(pageKind, this);
    mTitle = new ExperimentDataTitleWidget(pageKind, this);
    connect(mTitle, &ExperimentDataTitleWidget::VisibilityRunTriggered, this,
        &ExperimentDataWidget::SlotRunVisibilityChanged);
    connect(mTitle, &ExperimentDataTitleWidget::VisibilityRunNameTriggered, this,
        &ExperimentDataWidget::SlotRunVisibilityChanged);
    connect(mTitle, &ExperimentDataTitleWidget::VisibilityRunSymbolTriggered, this,
        &ExperimentDataWidget::SlotRunVisibilityChanged);
    connect(mTitle, &ExperimentDataTitleWidget::VisibilityMeasurementUnitTriggered, this,
        &ExperimentDataWidget::SlotRunVisibilityChanged);
    connect(mTitle, &ExperimentDataTitleWidget::VisibilityChannelNameTriggered, this,
        &ExperimentDataWidget::SlotRunVisibilityChanged);
    connect(mTitle, &ExperimentDataTitleWidget::Reset, this, &ExperimentDataWidget::Reset);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mTitle);
    if (mPage)
        layout->addWidget(mPage);
    else
        layout->addStretch(1);
    setLayout(layout);
}

ExperimentDataWidget::~ExperimentDataWidget() = default;

void ExperimentDataWidget::ResetPage()
{
    mTitle->ResetOptions();
    if (auto* sensors = qobject_cast<ExperimentDataSensors*>(mPage))
        sensors->LoadTimeItems();
    if (mPage)
        mPage->ResetPage();
}

void ExperimentDataWidget::UpdateItemVisibility()
{
    if (mPage)
        mPage->UpdateItemVisibility();
}

void ExperimentDataWidget::PostLoad()
{
    if (mPage)
        mPage->PostLoad();
}

void ExperimentDataWidget::Reset()
{
    if (!mPage)
        return;
    mPage->SetShowChannelName(true);
    mPage->SetShowMeasurementUnits(true);
    mPage->SetShowRunNames(true);
    mPage->SetShowRunSymbols(true);
    mPage->SetShowRuns(true);
}

void ExperimentDataWidget::SlotRunVisibilityChanged(QAction* action, bool checked)
{
    if (!action || !mPage)
        return;
    int option = -1;
    for (int i = 0; i < 5 && option < 0; ++i) {
        if (action->text() == ZResourceManager::GetString(ExperimentDataTitleWidget::OptionTextIds[i]))
            option = i;
    }
    if (option < 0)
        return;
    constexpr int UnitsOption = 3;
    if (option == UnitsOption)
        mPage->clearSelection();
    ZUndoStack* stack = ZUndoStack::Instance();
    QUndoCommand* command = nullptr;
    switch (option) {
    case 0:
        command = new ShowRunsUndoCmd(mPage, checked);
        break;
    case 1:
        command = new ShowRunNameUndoCmd(mPage, checked);
        break;
    case 2:
        command = new ShowRunSymbolUndoCmd(mPage, checked);
        break;
    case UnitsOption:
        command = new ShowMeasurementUnitUndoCmd(mPage, checked);
        break;
    default:
        command = new ShowChannelNameUndoCmd(mPage, checked);
        break;
    }
    stack->BeginMacro(command->text());
    stack->Push(command);
    stack->Push(new ChangeRunMenuVisibilityCmd(action, checked));
    stack->EndMacro();
    if (option == UnitsOption)
        emit mPage->SignalUpdateUnitsVisible(checked);
}

void ExperimentDataWidget::Save(QDomElement& element)
{
    if (element.isNull())
        return;
    QDomElement settings = element.ownerDocument().createElement(QString::fromLatin1(SettingsElement));
    element.appendChild(settings);
    for (int i = 0; i < 5; ++i)
        XmlWriteBoolAttribute(settings, QString::fromLatin1(OptionAttributes[i]), mTitle->IsOptionChecked(i));
}

void ExperimentDataWidget::Load(QDomElement& element)
{
    const QDomElement settings
        = element.isNull() ? QDomElement() : element.firstChildElement(QString::fromLatin1(SettingsElement));
    if (settings.isNull()) {
        // The page's options are left as they are.
        mTitle->SetRunsChecked(true);
        mTitle->SetRunNamesChecked(true);
        mTitle->SetRunSymbolsChecked(true);
        mTitle->SetMeasurementUnitsChecked(true);
        mTitle->SetChannelNameChecked(true);
        return;
    }
    bool values[5];
    for (int i = 0; i < 5; ++i) {
        // An absent attribute counts as shown; any text but "TRUE" or "1" as hidden.
        values[i] = true;
        const QString name = QString::fromLatin1(OptionAttributes[i]);
        if (settings.hasAttribute(name))
            XmlReadBoolAttribute(settings, name, values[i]);
    }
    mTitle->SetRunsChecked(values[0]);
    mTitle->SetRunNamesChecked(values[1]);
    mTitle->SetRunSymbolsChecked(values[2]);
    mTitle->SetMeasurementUnitsChecked(values[3]);
    if (mPage) {
        mPage->SetShowRuns(values[0]);
        mPage->SetShowRunNames(values[1]);
        mPage->SetShowRunSymbols(values[2]);
    }
    if (mPageKind != WidgetUserEnteredKind) {
        mTitle->SetChannelNameChecked(values[4]);
        if (mPage)
            mPage->SetShowChannelName(values[4]);
    }
}
