#include "CrossPlatform/outputs/VNExpressionWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculationCommit.h"
#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "CrossPlatform/outputs/ChooseExpressionCommand.h"
#include "CrossPlatform/outputs/CreateNewExpressionCommand.h"
#include "CrossPlatform/outputs/UseModeOrExpressionCommand.h"
#include "CrossPlatform/outputs/VNExpressionValueMonitor.h"
#include "_OrvikDataCommonLib/CrossPlatform/calculated/ICommonCalculationSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/caches/ICalculationExpression.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/measurement/IDataMeasurement.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/ZSingleValueChangedEventArgs.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummaryDefinition.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSourceValueMonitor.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "calculator/expressions/ICalculationExpressionAccess.h"
#include "calculator/language/ICalculationParser.h"
#include "calculator/manager/ZCalcManager.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAction>
#include <QDebug>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>

using ZCalcParserLib::ICalculationExpressionAccess;

namespace {
constexpr int OutputCalculatorScope = 1;
constexpr int OutputCalculationGroupKind = 18;
constexpr int OutputSourceEntryKind = ZDataSummary::DataSourceKind;
constexpr int OutputUnitsText = 10141;
constexpr int OutputUseExpressionText = 16018;
constexpr int OutputNewCalculationText = 16019;
constexpr int OutputCalculationsText = 16020;
constexpr int OutputCalculationEditHeight = 20;
const char* const OutputSourceIdProperty = "DSID";

// The calculated sources below a summary node, in the repository's order.
void CollectCalculationSources(const ZDataSummary* node, QList<ZData::IDataSource*>& sources)
{
    for (int i = 0; node && i < node->GetCount(); ++i) {
        const ZDataSummary* entry = node->GetEntry(i);
        if (!entry)
            continue;
        if (entry->GetKind() == OutputSourceEntryKind) {
            if (ZData::IDataSource* source = entry->GetDataSource())
                sources.append(source);
            continue;
        }
        CollectCalculationSources(entry, sources);
    }
}

// A name must read as it is written: an "&" would become a mnemonic.
QString AsCalculationMenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}
} // namespace

VNExpressionWidget::VNExpressionWidget(const QString& nameSpace, int parameterId, QWidget* parent)
    : QFrame(parent)
    , mValueMonitor(std::make_unique<VNExpressionValueMonitor>(this, parameterId))
    , mNameSpace(nameSpace)
{
}

VNExpressionWidget::~VNExpressionWidget()
{
    // The monitor lets go of the expression before the edit it writes to goes with the children.
    mValueMonitor.reset();
    delete mChooserButton.data();
}

int VNExpressionWidget::GetParameterId() const
{
    return mValueMonitor->GetParameterId();
}

CalculatorTextEdit* VNExpressionWidget::GetCalculationEdit() const
{
    return mValueMonitor->GetCalculationEdit();
}

QUuid VNExpressionWidget::FollowedSourceId() const
{
    return mValueMonitor->SourceId();
}

bool VNExpressionWidget::IsExpressionState()
{
    return mUseExpressionAction && mUseExpressionAction->isChecked();
}

ICalculationExpressionAccess* VNExpressionWidget::GetExpression(VNExpressionValueMonitor* monitor)
{
    return monitor == mValueMonitor.get() ? mValueMonitor->GetExpression() : nullptr;
}

bool VNExpressionWidget::CreateNewExpression(QUuid& id)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning().noquote() << "No repository to take a new output calculation";
        return false;
    }
    const QString name = Namespaces::ZNamespaceFactory::Instance().MakeUniqueName(mNameSpace);
    ZData::IDataMeasurement* calculation = repository->NewCalculation(name);
    if (!calculation) {
        qWarning().noquote() << "The repository made no calculation" << name;
        return false;
    }
    id = calculation->GetEUID();
    calculation->SetCustomUnitString(ZResourceManager::GetString(OutputUnitsText), 0);
    repository->AddDataSource(calculation);
    SelectExpression(id, dynamic_cast<ZData::ICommonCalculationSource*>(calculation), IsExpressionState());
    return true;
}

bool VNExpressionWidget::ChooseExpression(const QUuid& id)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    const bool known = manager && !id.isNull() && manager->GetDataSourceExpression(id);
    if (known)
        SelectExpression(id, nullptr, IsExpressionState());
    else
        ExpressionIdChanged(GetParameterId(), id);
    return known;
}

void VNExpressionWidget::FollowExpression(ICalculationExpressionAccess* expression)
{
    ICalculationExpressionAccess* old = mValueMonitor->GetExpression();
    if (old && old != expression)
        mValueMonitor->Detach();
    mValueMonitor->SetExpression(expression);
    if (CalculatorTextEdit* edit = GetCalculationEdit(); edit && expression) {
        edit->SetExpression(expression);
        edit->RefreshText();
    }
    mValueMonitor->Attach();
}

void VNExpressionWidget::SelectExpression(
    const QUuid& id, ZData::ICommonCalculationSource* source, bool startMonitor)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ICalculationExpressionAccess* expression = nullptr;
    if (manager) {
        if (source)
            expression
                = source->GetExpression() ? manager->ToExpressionAccess(source->GetExpression()) : nullptr;
        else if (!id.isNull())
            expression = manager->GetDataSourceExpression(id);
        if (!expression && !id.isNull() && manager->GetParser()) {
            manager->GetParser()->AddDataSourceExpression(id, OutputCalculatorScope, false);
            expression = manager->GetDataSourceExpression(id);
        }
    }
    if (!expression)
        qWarning().noquote() << "No calculator expression for the output calculation" << id.toString();
    FollowExpression(expression);
    BindSourceMonitor(id, startMonitor);
    ExpressionIdChanged(GetParameterId(), id);
}

bool VNExpressionWidget::BindSourceMonitor(const QUuid& id, bool start)
{
    if (id.isNull())
        return false;
    VNDataSourceValueMonitor* monitor = mValueMonitor->GetSourceMonitor();
    if (!monitor) {
        // Keeps the calculation computing while the parameter watches it.
        monitor = new VNDataSourceValueMonitor(true);
        mValueMonitor->SetSourceMonitor(monitor);
        monitor->ValueChanged.AddHandler(ZTwoArgDelegate(this, &VNExpressionWidget::OnSourceValueChanged));
    } else {
        monitor->Disconnect();
    }
    ICalculationExpressionAccess* access = mValueMonitor->GetExpression();
    ZCalculationSupport::ICalculationExpression* expression = access ? access->GetExpression() : nullptr;
    bool usable = false;
    ZDataValue value;
    // The owner has a value before the first change.
    if (expression && expression->GetConstantValue(usable, value) && value.IsUsable()) {
        ZData::ZSingleValueChangedEventArgs args(ZDataValue(), value);
        OnSourceValueChanged(*monitor, args);
    }
    monitor->Init(id, QUuid());
    if (start)
        monitor->Connect();
    return true;
}

void VNExpressionWidget::SwitchExpressionState(bool on, bool, bool startMonitor)
{
    ShowExpressionControls(on);
    if (mUseExpressionAction)
        mUseExpressionAction->setChecked(on);
    if (on) {
        if (!mValueMonitor->GetExpression()) {
            QUuid id;
            CreateNewExpression(id);
        }
        VNDataSourceValueMonitor* monitor = mValueMonitor->GetSourceMonitor();
        if (monitor && startMonitor && !monitor->IsConnected())
            monitor->Connect();
        return;
    }
    VNDataSourceValueMonitor* monitor = mValueMonitor->GetSourceMonitor();
    if (monitor && monitor->IsConnected())
        monitor->Disconnect();
}

void VNExpressionWidget::SetExpressionState(bool on, bool flag, bool startMonitor)
{
    SwitchExpressionState(on, flag, startMonitor);
}

void VNExpressionWidget::UseExpression(const QUuid& id, bool flag, bool startMonitor)
{
    SelectExpression(id, nullptr, IsExpressionState());
    SwitchExpressionState(true, flag, startMonitor);
}

void VNExpressionWidget::ApplyExpressionText(const QString& text, bool replaceInPlace,
    const QUuid& calculationId, ZCalcParserLib::ICalculationTransactionInfo* transaction)
{
    ZCalcManager* manager = ZCalcManager::Instance();
    ICalculationExpressionAccess* followed = mValueMonitor->GetExpression();
    CalculatorTextEdit* edit = GetCalculationEdit();
    ZCalculationSupport::ICalculationExpression* result = nullptr;
    QStringList names;
    if (edit) {
        result = edit->ApplyText(followed, text, false, replaceInPlace, calculationId, transaction, names);
    } else {
        bool reused = false;
        QString errorText;
        result = CreateExpressionFromText(
            followed, text, replaceInPlace, nullptr, transaction, names, reused, errorText, calculationId);
    }
    ICalculationExpressionAccess* access = result && manager ? manager->ToExpressionAccess(result) : nullptr;
    if (!access) {
        qWarning().noquote() << "The calculator took no expression from the output's text";
        if (edit && followed)
            edit->RefreshText();
        else if (edit)
            edit->ShowText(QString());
        return;
    }
    FollowExpression(access);
    BindSourceMonitor(access->GetDataSourceId(), true);
}

void VNExpressionWidget::OnChooseExpression(const QUuid& calculationId)
{
    VNExpressionValueMonitor* monitor = mValueMonitor.get();
    auto* choose = new ChooseExpressionCommand(this, monitor, calculationId);
    if (IsExpressionState()) {
        ZUndoStack::PushOrRun(choose);
        return;
    }
    auto* use = new UseModeOrExpressionCommand(this, monitor, true);
    UndoExpressionCommand::PushAsOneStep(choose->text(), { choose, use });
}

void VNExpressionWidget::OnCreateNewExpression()
{
    VNExpressionValueMonitor* monitor = mValueMonitor.get();
    if (IsExpressionState()) {
        ZUndoStack::PushOrRun(new CreateNewExpressionCommand(this, monitor));
        return;
    }
    if (!monitor->GetExpression()) {
        // Entering the state without an expression creates one.
        ZUndoStack::PushOrRun(new UseModeOrExpressionCommand(this, monitor, true));
        return;
    }
    auto* use = new UseModeOrExpressionCommand(this, monitor, true);
    auto* create = new CreateNewExpressionCommand(this, monitor);
    UndoExpressionCommand::PushAsOneStep(create->text(), { use, create });
}

void VNExpressionWidget::SlotUpdateCalcChooserMenu()
{
    auto* menu = qobject_cast<QMenu*>(sender());
    if (!menu)
        return;
    menu->clear();
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!repository) {
        qWarning().noquote() << "No repository to list the calculations";
        return;
    }
    ZDataSummaryDefinition definition;
    definition.Create(OutputCalculationGroupKind)->Create(OutputSourceEntryKind);
    ZDataSummary summary;
    repository->ConstructDataSummary(&summary, &definition, 2, 1, -1, -1, {});
    QList<ZData::IDataSource*> sources;
    CollectCalculationSources(&summary, sources);
    ZCalcManager* manager = ZCalcManager::Instance();
    for (ZData::IDataSource* source : qAsConst(sources)) {
        QString label = source->GetLongName();
        ICalculationExpressionAccess* expression
            = manager && dynamic_cast<ZData::ICommonCalculationSource*>(source)
            ? manager->GetDataSourceExpression(source->GetEUID())
            : nullptr;
        if (expression)
            label = expression->GetText(false, false, false, true);
        QAction* action = menu->addAction(AsCalculationMenuText(label));
        action->setProperty(OutputSourceIdProperty, source->GetEUID().toString());
    }
}

void VNExpressionWidget::SlotCalcChooserMenuTriggered(QAction* action)
{
    const QVariant property = action ? action->property(OutputSourceIdProperty) : QVariant();
    if (!property.isValid())
        return;
    OnChooseExpression(QUuid(property.toString()));
}

ZToolButton* VNExpressionWidget::BuildCalcChooserButton(QWidget* parent, QGridLayout* layout, int row,
    int column, const QString& iconName, const char* toggleSlot, const char* newSlot, const QString& toolTip)
{
    mCalculationsMenu = new QMenu(parent);
    connect(mCalculationsMenu, &QMenu::triggered, this, &VNExpressionWidget::SlotCalcChooserMenuTriggered);
    connect(mCalculationsMenu, &QMenu::aboutToShow, this, &VNExpressionWidget::SlotUpdateCalcChooserMenu);

    auto* button = new ZToolButton(parent);
    button->setIcon(QIcon(ZResourceManager::GetImagePath(iconName)));
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
    button->setPopupMode(QToolButton::InstantPopup);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    if (layout)
        layout->addWidget(button, row, column);

    auto* menu = new QMenu(button);
    mUseExpressionAction = menu->addAction(ZResourceManager::GetString(OutputUseExpressionText));
    mUseExpressionAction->setCheckable(true);
    if (toggleSlot)
        connect(mUseExpressionAction, SIGNAL(triggered(bool)), this, toggleSlot);
    menu->addSeparator();
    QAction* create = menu->addAction(ZResourceManager::GetString(OutputNewCalculationText));
    if (newSlot)
        connect(create, SIGNAL(triggered()), this, newSlot);
    QAction* calculations = menu->addAction(ZResourceManager::GetString(OutputCalculationsText));
    calculations->setMenu(mCalculationsMenu);
    button->setMenu(menu);
    mChooserButton = button;
    return button;
}

CalculatorTextEdit* VNExpressionWidget::CreateCalculationEdit(QObject* receiver, QWidget* parent,
    QGridLayout* layout, int row, int column, bool visible, const char* enteredSlot, const QString& toolTip)
{
    auto* edit = new CalculatorTextEdit(parent, false, false, false);
    edit->SetSingleLine(true, false);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setLineWrapMode(QTextEdit::NoWrap);
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    edit->setMaximumHeight(OutputCalculationEditHeight);
    if (!toolTip.isEmpty())
        edit->setToolTip(toolTip);
    if (receiver && enteredSlot) {
        connect(edit, SIGNAL(CalculationEditAccepted(bool, const QString&)), receiver, enteredSlot);
        connect(edit, SIGNAL(CalculationEditLostFocus(bool, const QString&)), receiver, enteredSlot);
    }
    if (receiver)
        connect(edit, SIGNAL(CalculationEditCancelled()), receiver, SLOT(SlotCalculationEditCancelled()));
    if (layout)
        layout->addWidget(edit, row, column);
    edit->setVisible(visible);
    return edit;
}
