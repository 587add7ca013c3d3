#pragma once
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/kit/QtIconMap.h"

#include <QFrame>
#include <QVariant>

class QAction;
class QActionGroup;
class QtProperty;
class ZProperty;

// A choice among exclusive buttons shown as a row of tool buttons, one per name with the item's
// enumeration icon, at most one of them checked. The buttons are built by Initialize only. Made by the
// editor factories of the tool bar for one property item; main thread.
class ZListButtonGroup : public QFrame
{
    Q_OBJECT

public:
    explicit ZListButtonGroup(QWidget* parent = nullptr);

    void Initialize(QtProperty* property, const QVariant& value);
    void SetValue(const QVariant& value);
    ZButtonGroupType GetValue() const { return mValue; }

signals:
    void ValueChanged();

private slots:
    void slotTriggered(QAction* action);

private:
    void RebuildButtons(const ZProperty& item);
    // The exclusive group of one checkable action per name, the actions children of the widget.
    static QActionGroup* CreateEnumActionGroup(
        const QStringList& names, const QtIconMap& icons, QWidget* widget);

    ZButtonGroupType mValue;
};
