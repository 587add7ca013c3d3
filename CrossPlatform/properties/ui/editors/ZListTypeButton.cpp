#include "CrossPlatform/properties/ui/editors/ZListTypeButton.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/ui/editors/EditorSupport.h"

#include <QActionGroup>
#include <QMenu>

ZListTypeButton::ZListTypeButton(QWidget* parent)
    : ZToolButton(parent)
{
    setObjectName(QStringLiteral("ZEnumButton"));
    setAutoRaise(true);
    setCheckable(false);
    setPopupMode(QToolButton::InstantPopup);
}

ZListTypeButton::~ZListTypeButton()
{
    delete menu();
}

void ZListTypeButton::Initialize(QtProperty* property, const QVariant& value)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    EditorSupport::ApplyDisplayName(this, *item, false);
    if (!value.canConvert<ZListType>())
        return;
    setIcon(item->mIcon);
    setPopupMode(QToolButton::InstantPopup);
    mValue = value.value<ZListType>();
    RebuildMenu(item);
}

void ZListTypeButton::RebuildMenu(QtProperty* property)
{
    auto* item = dynamic_cast<ZProperty*>(property);
    if (!item)
        return;
    delete menu();
    setMenu(nullptr);
    auto* entries = new QMenu;
    entries->setObjectName(QStringLiteral("EnumButtonMenu"));
    auto* group = new QActionGroup(entries);
    const QtIconMap icons = item->mEnumIcons;
    const QStringList& names = mValue.GetNames();
    const QList<bool>& flags = mValue.GetFlags();
    for (int i = 0; i < names.size(); ++i) {
        QAction* action = entries->addAction(EditorSupport::MenuEntryText(names.at(i)));
        action->setObjectName(QStringLiteral("EnumAction"));
        action->setCheckable(true);
        action->setIcon(icons.value(i));
        action->setData(i);
        if (flags.size() == names.size())
            action->setEnabled(flags.at(i));
        group->addAction(action);
    }
    setMenu(entries);
    if (mValue.GetIndex() != -1) {
        QAction* current = entries->actions().value(mValue.GetIndex());
        if (current)
            current->setChecked(true);
    }
    connect(group, &QActionGroup::triggered, this, &ZListTypeButton::SlotTriggered);
}

void ZListTypeButton::SetValue(const QVariant& value)
{
    if (!menu() || !value.canConvert<ZListType>())
        return;
    const ZListType list = value.value<ZListType>();
    const QList<QAction*> actions = menu()->actions();
    if (!actions.isEmpty()) {
        const int index = list.GetIndex();
        if (index >= 0 && index < actions.size()) {
            actions.at(index)->setChecked(true);
        } else {
            const QList<bool>& flags = list.GetFlags();
            for (int i = 0; i < actions.size(); ++i) {
                actions.at(i)->setChecked(false);
                if (flags.size() == actions.size())
                    actions.at(i)->setEnabled(flags.at(i));
            }
        }
    }
    mValue = list;
}

void ZListTypeButton::SlotTriggered(QAction* action)
{
    if (!action)
        return;
    const QVariant data = action->data();
    const int index = action->isChecked() && data.canConvert<int>() ? data.toInt() : -1;
    if (index == mValue.GetIndex())
        return;
    mValue.SetIndex(index);
    emit ValueChanged();
}
