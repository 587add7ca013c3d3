#include "CrossPlatform/properties/ui/editors/ZListWithStateButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QActionGroup>
#include <QMenu>
#include <QSignalBlocker>

ZListWithStateButton::ZListWithStateButton(QWidget* parent)
    : ZToolButton(parent)
{
    setObjectName(QStringLiteral("ZListButton"));
    setAutoRaise(true);
    connect(this, &QToolButton::clicked, this, &ZListWithStateButton::SlotClicked);
}

ZListWithStateButton::~ZListWithStateButton()
{
    if (QMenu* entries = menu()) {
        entries->clear();
        delete entries;
    }
}

void ZListWithStateButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    if (!value.canConvert<ZListWithStateType>())
        return;
    setPopupMode(QToolButton::MenuButtonPopup);
    setCheckable(true);
    setIcon(item->mIcon);
    const ZListWithStateType list = value.value<ZListWithStateType>();
    RebuildMenu(list);
    SetValue(value);
}

void ZListWithStateButton::RebuildMenu(const ZListWithStateType& value)
{
    const QStringList& names = value.GetNames();
    if (names.isEmpty())
        return;
    delete menu();
    setMenu(nullptr);
    auto* entries = new QMenu;
    entries->setObjectName(QStringLiteral("ListButtonMenu"));
    auto* group = new QActionGroup(entries);
    group->setObjectName(QStringLiteral("ListActionGroup"));
    group->setExclusive(true);
    for (int i = 0; i < names.size(); ++i) {
        auto* action = new QAction(EditorSupport::MenuEntryText(names.at(i)), group);
        action->setObjectName(QStringLiteral("ListAction"));
        action->setCheckable(true);
        action->setData(i);
        group->addAction(action);
        action->setChecked(i == value.GetIndex());
    }
    entries->addActions(group->actions());
    setMenu(entries);
    connect(group, &QActionGroup::triggered, this, &ZListWithStateButton::SlotTriggered);
}

void ZListWithStateButton::SetValue(const QVariant& value)
{
    if (!value.canConvert<ZListWithStateType>())
        return;
    const ZListWithStateType list = value.value<ZListWithStateType>();
    if (list == mValue)
        return;
    if (QMenu* entries = menu()) {
        const QList<QAction*> actions = entries->actions();
        for (int i = 0; i < actions.size(); ++i) {
            const QSignalBlocker blocker(actions.at(i));
            actions.at(i)->setChecked(i == list.GetIndex());
        }
    }
    if (isCheckable())
        setChecked(list.mState);
    mValue = list;
}

void ZListWithStateButton::SlotClicked(bool checked)
{
    mValue.mState = checked;
    emit ValueChanged();
}

void ZListWithStateButton::SlotTriggered(QAction* action)
{
    if (!action)
        return;
    const QVariant data = action->data();
    const int index = data.canConvert<int>() ? data.toInt() : 0;
    if (index == mValue.GetIndex())
        return;
    ZListWithStateType changed = mValue;
    changed.SetIndex(index);
    SetValue(QVariant::fromValue(changed));
    emit ValueChanged();
}
