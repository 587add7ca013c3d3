#include "CrossPlatform/properties/ui/editors/ZListButtonGroup.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QActionGroup>
#include <QHBoxLayout>
#include <QToolButton>

ZListButtonGroup::ZListButtonGroup(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("ZEnumButtonGroup"));
    setFrameShape(QFrame::NoFrame);
}

void ZListButtonGroup::Initialize(QtProperty* property, const QVariant& value)
{
    const auto* item = dynamic_cast<ZProperty*>(property);
    if (!item || !value.canConvert<ZButtonGroupType>())
        return;
    mValue = value.value<ZButtonGroupType>();
    RebuildButtons(*item);
    const QList<QAction*> buttons = actions();
    if (QAction* current = buttons.value(mValue.GetIndex()))
        current->setChecked(true);
}

void ZListButtonGroup::RebuildButtons(const ZProperty& item)
{
    const QList<QAction*> oldActions = actions();
    for (QAction* action : oldActions)
        removeAction(action);
    const QList<QToolButton*> oldButtons = findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (QToolButton* button : oldButtons) {
        if (oldActions.contains(button->defaultAction()))
            delete button;
    }
    qDeleteAll(oldActions);
    // The emptied groups of earlier builds.
    qDeleteAll(findChildren<QActionGroup*>(QStringLiteral("EnumActionGroup"), Qt::FindDirectChildrenOnly));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(1, 0, 1, 0);
    row->setSpacing(1);
    const QtIconMap icons = item.mEnumIcons;
    QActionGroup* group = CreateEnumActionGroup(mValue.GetNames(), icons, this);
    for (QAction* action : group->actions()) {
        auto* button = new QToolButton(this);
        button->setPopupMode(QToolButton::InstantPopup);
        button->setAutoRaise(true);
        button->setDefaultAction(action);
        row->addWidget(button);
    }
    addActions(group->actions());
    delete layout();
    setLayout(row);
    connect(group, &QActionGroup::triggered, this, &ZListButtonGroup::slotTriggered);
}

QActionGroup* ZListButtonGroup::CreateEnumActionGroup(
    const QStringList& names, const QtIconMap& icons, QWidget* widget)
{
    auto* group = new QActionGroup(widget);
    group->setObjectName(QStringLiteral("EnumActionGroup"));
    group->setExclusive(true);
    for (int i = 0; i < names.size(); ++i) {
        auto* action = new QAction(EditorSupport::MenuEntryText(names.at(i)), widget);
        action->setObjectName(QStringLiteral("EnumAction"));
        action->setCheckable(true);
        action->setIcon(icons.value(i));
        action->setData(i);
        group->addAction(action);
    }
    return group;
}

void ZListButtonGroup::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZButtonGroupType>())
        return;
    const ZButtonGroupType choice = value.value<ZButtonGroupType>();
    const QList<QAction*> buttons = actions();
    if (QAction* current = buttons.value(choice.GetIndex()))
        current->setChecked(true);
    mValue = choice;
}

void ZListButtonGroup::slotTriggered(QAction* action)
{
    const QVariant data = action ? action->data() : QVariant();
    const int index = data.canConvert<int>() ? data.toInt() : 0;
    if (index == mValue.GetIndex())
        return;
    mValue.SetIndex(index);
    emit ValueChanged();
}
