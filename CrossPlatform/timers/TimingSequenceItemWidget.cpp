/*
 * Builds one framed item in either of two forms chosen by the constructor: an input with a pop-up
 * menu of two state actions, or a step with a state label that reports presses. Both share the
 * labels made by BuildLabels, which has to run before anything uses them. For an input, the
 * actions carry copies of mInput as their data, so they are filled again whenever SetInput changes
 * it.
 */
#include "CrossPlatform/timers/TimingSequenceItemWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QSignalMapper>
#include <QVBoxLayout>

namespace {

constexpr int BlockedActionText = 17044;
constexpr int UnblockedActionText = 17045;
constexpr int BlockedStepText = 17046;
constexpr int UnblockedStepText = 17047;
constexpr int BlockedGateIcon = 21008;
constexpr int UnblockedGateIcon = 21001;
constexpr int ItemIconSize = 16;
// At least as wide as the editor's rows count on; a long device name widens its item.
constexpr int SequenceItemMinimumWidth = 100;

} // namespace

const QString TimingSequenceItemWidget::StateButtonName = QStringLiteral("TimingSequenceStateButton");

TimingSequenceItemWidget::TimingSequenceItemWidget(
    const TimerInput& input, QSignalMapper* mapper, QWidget* parent)
    : QFrame(parent)
    , mInput(input)
{
    // The input has no state of its own; MapActions sets blocked in the copy each action carries.
    mInput.blocked = false;
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLabels();
    auto* button = new ZToolButton(this);
    button->setObjectName(StateButtonName);
    button->setArrowType(Qt::DownArrow);
    button->setAutoRaise(true);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(this);
    // Blocked has to come first: MapActions takes the state from an action's position.
    menu->addAction(ZResourceManager::GetString(BlockedActionText));
    menu->addAction(ZResourceManager::GetString(UnblockedActionText));
    button->setMenu(menu);
    // Needs the button's name and menu in place, because it reaches the actions through
    // GetStateActions.
    MapActions(mapper);
    auto* top = new QHBoxLayout;
    top->addWidget(mWarningLabel);
    top->addWidget(IconLabel(mInput.deviceId, this));
    top->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mNameLabel);
}

TimingSequenceItemWidget::TimingSequenceItemWidget(const TimerInput& input, bool placeholder, QWidget* parent)
    : QFrame(parent)
    , mSelectable(true)
    , mPlaceholder(placeholder)
    , mInput(input)
{
    setAttribute(Qt::WA_DeleteOnClose);
    BuildLabels();
    int icon = mInput.deviceId;
    // Only a photogate has an icon for each state: 21008 when blocked, 21001 when not. Other
    // devices keep the icon of their own id.
    if (icon == TimerInput::PhotogateId)
        icon = mInput.blocked ? BlockedGateIcon : UnblockedGateIcon;
    auto* top = new QHBoxLayout;
    top->addWidget(mWarningLabel);
    top->addWidget(IconLabel(icon, this));
    auto* state
        = new QLabel(ZResourceManager::GetString(mInput.blocked ? BlockedStepText : UnblockedStepText), this);
    state->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mNameLabel);
    layout->addWidget(state);
    SetWarningShown(mPlaceholder);
}

void TimingSequenceItemWidget::BuildLabels()
{
    // As wide as its content: a minimum width of the item itself would let the row squeeze it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    mWarningLabel = new QLabel(this);
    mWarningLabel->setPixmap(QIcon(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico")))
                                 .pixmap(ItemIconSize, ItemIconSize));
    mWarningLabel->setAlignment(Qt::AlignCenter);
    mWarningLabel->hide();
    // Device and timer names come from files and devices: never markup.
    mNameLabel = new QLabel(this);
    mNameLabel->setTextFormat(Qt::PlainText);
    mNameLabel->setText(mInput.name);
    mNameLabel->setAlignment(Qt::AlignCenter);
    mNameLabel->setMinimumWidth(SequenceItemMinimumWidth);
}

QLabel* TimingSequenceItemWidget::IconLabel(int catalogId, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setPixmap(
        QIcon(ZHWResourceInfo::Instance().GetIconPath(catalogId)).pixmap(ItemIconSize, ItemIconSize));
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// A step has no button by that name, so the search yields null and the list is empty; MapActions
// then does nothing.
QList<QAction*> TimingSequenceItemWidget::GetStateActions() const
{
    auto* button = findChild<ZToolButton*>(StateButtonName);
    return button && button->menu() ? button->menu()->actions() : QList<QAction*>();
}

void TimingSequenceItemWidget::MapActions(QSignalMapper* mapper)
{
    const QList<QAction*> actions = GetStateActions();
    for (int index = 0; index < actions.size(); ++index) {
        QAction* action = actions[index];
        TimerInput state = mInput;
        // Index 0 gives blocked true, index 1 false.
        state.blocked = index == 0;
        action->setData(QVariant::fromValue(state));
        if (!mapper)
            continue;
        // Mapped to itself, the action reaches the mapper's receiver, which can read the input
        // from its data.
        mapper->setMapping(action, action);
        // SetInput comes here again for the same actions; without the unique connection one click
        // would be mapped twice.
        connect(action, &QAction::triggered, mapper, qOverload<>(&QSignalMapper::map), Qt::UniqueConnection);
    }
}

// Copies field by field to leave blocked alone, so a step stays blocked or unblocked when its
// device changes.
void TimingSequenceItemWidget::SetInput(const TimerInput& input, QSignalMapper* mapper)
{
    mInput.name = input.name;
    mInput.channel = input.channel;
    mInput.deviceId = input.deviceId;
    mNameLabel->setText(mInput.name);
    SetWarningShown(mInput.deviceId == 0);
    MapActions(mapper);
}

void TimingSequenceItemWidget::SetSelected(bool selected)
{
    setFrameShape(selected ? QFrame::Box : QFrame::NoFrame);
}

void TimingSequenceItemWidget::SetWarningShown(bool shown)
{
    mWarningLabel->setVisible(shown);
}

bool TimingSequenceItemWidget::IsWarningShown() const
{
    // isVisible would also be false while a parent is not yet shown; isHidden tells only whether
    // the label itself was hidden.
    return !mWarningLabel->isHidden();
}

void TimingSequenceItemWidget::mousePressEvent(QMouseEvent*)
{
    // Inputs stay silent here; their choice is made through the menu.
    if (mSelectable)
        emit sequenceItemPressed(this);
}
