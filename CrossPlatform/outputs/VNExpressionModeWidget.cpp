#include "CrossPlatform/outputs/VNExpressionModeWidget.h"

#include "CrossPlatform/calculatorui/editors/CalculatorTextEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

namespace {
constexpr int ModeOnText = 16001;
constexpr int ModeOffText = 16002;
constexpr int ModeAutoText = 16003;
constexpr int ModeOnToolTip = 13137;
constexpr int ModeOffToolTip = 13138;
constexpr int ModeAutoToolTip = 13139;
constexpr int ModeOnId = 1;
constexpr int ModeOffId = 0;
constexpr int ModeFollowingExpression = 3;
constexpr int ModeEnteredChange = 4;
constexpr int ModeLeftChange = 5;
constexpr int ModeUsedChange = 6;
} // namespace

VNExpressionModeWidget::VNExpressionModeWidget(const QString& nameSpace, int parameterId, QWidget* parent)
    : VNExpressionWidget(nameSpace, parameterId, parent)
{
}

VNExpressionModeWidget::~VNExpressionModeWidget()
{
    delete mAutoCheckBox.data();
    delete mModeButtons.data();
}

void VNExpressionModeWidget::CreateModeControls(VNExpressionModeWidget* modeWidget, QWidget* parent,
    QButtonGroup* buttonGroup, QGridLayout* layout, int row)
{
    if (!modeWidget || !buttonGroup || !layout)
        return;
    auto* on = new QPushButton(ZResourceManager::GetString(ModeOnText), parent);
    on->setCheckable(true);
    on->setToolTip(ZResourceManager::GetString(ModeOnToolTip));
    on->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout->addWidget(on, row, 0);
    buttonGroup->addButton(on, ModeOnId);

    auto* off = new QPushButton(ZResourceManager::GetString(ModeOffText), parent);
    off->setCheckable(true);
    off->setToolTip(ZResourceManager::GetString(ModeOffToolTip));
    off->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout->addWidget(off, row, 2);
    buttonGroup->addButton(off, ModeOffId);

    auto* automatic = new QCheckBox(ZResourceManager::GetString(ModeAutoText), parent);
    automatic->setCheckable(true);
    automatic->setToolTip(ZResourceManager::GetString(ModeAutoToolTip));
    automatic->setAttribute(Qt::WA_LayoutUsesWidgetRect);
    layout->addWidget(automatic, row, 3, Qt::AlignLeft | Qt::AlignVCenter);

    buttonGroup->setExclusive(true);
    off->setChecked(true);
    modeWidget->mModeButtons = buttonGroup;
    modeWidget->mAutoCheckBox = automatic;
}

int VNExpressionModeWidget::GetMode() const
{
    const int id = mModeButtons ? mModeButtons->checkedId() : ModeOffId;
    const bool automatic = mAutoCheckBox && mAutoCheckBox->isChecked();
    if (!automatic)
        return id;
    return id == ModeOnId ? 6 : 5;
}

bool VNExpressionModeWidget::SetModeButtons(int mode)
{
    const int id = mode == 5 ? ModeOffId : mode == 6 ? ModeOnId : mode;
    QAbstractButton* button = mModeButtons ? mModeButtons->button(id) : nullptr;
    if (button)
        button->setChecked(true);
    if (mAutoCheckBox)
        mAutoCheckBox->setChecked(mode == 5 || mode == 6);
    return button != nullptr;
}

void VNExpressionModeWidget::ShowExpressionControls(bool on)
{
    if (mModeButtons) {
        for (QAbstractButton* button : mModeButtons->buttons())
            button->setVisible(!on);
    }
    if (mAutoCheckBox)
        mAutoCheckBox->setVisible(!on);
    if (CalculatorTextEdit* edit = GetCalculationEdit())
        edit->setVisible(on);
}

void VNExpressionModeWidget::SetExpressionState(bool on, bool flag, bool startMonitor)
{
    SwitchExpressionState(on, flag, startMonitor);
    if (on) {
        ApplyParameterMode(GetParameterId(), ModeFollowingExpression, ModeEnteredChange);
        ExpressionIdChanged(GetParameterId(), FollowedSourceId());
    } else {
        ApplyParameterMode(GetParameterId(), GetMode(), ModeLeftChange);
    }
    ExpressionStateChanged(on, on ? ModeEnteredChange : ModeLeftChange);
}

void VNExpressionModeWidget::UseExpression(const QUuid& id, bool flag, bool startMonitor)
{
    VNExpressionWidget::UseExpression(id, flag, startMonitor);
    ExpressionIdChanged(GetParameterId(), id);
    ExpressionStateChanged(true, ModeUsedChange);
}

QToolButton* VNExpressionModeWidget::CreateCalcChooserButton(QWidget* parent, QGridLayout* layout, int row,
    int column, const QString& iconName, const char* toggleSlot, const char* newSlot, const QString& toolTip)
{
    return BuildCalcChooserButton(parent, layout, row, column, iconName, toggleSlot, newSlot, toolTip);
}
