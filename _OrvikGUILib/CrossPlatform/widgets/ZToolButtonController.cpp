/*
 * Lets a checkable button show and hide another widget. A click changes the checked state, whose
 * toggled signal runs through SlotToggled to SetExpanded; that stores the new state and brings the
 * widget's visibility, the check mark and the arrow into line with it. Code may also call
 * SetExpanded directly, with the same result.
 */
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButtonController.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QLayout>

ZToolButtonController::ZToolButtonController(QWidget* controlledWidget, QWidget* parent)
    : ZToolButtonController(controlledWidget, true, parent)
{
}

ZToolButtonController::ZToolButtonController(QWidget* controlledWidget, bool expanded, QWidget* parent)
    : ZToolButton(parent)
    , mControlledWidget(controlledWidget)
{
    Setup(expanded);
}

void ZToolButtonController::Setup(bool expanded)
{
    setObjectName(QStringLiteral("toolButtonController"));
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setCheckable(true);
    setChecked(expanded);
    setIconSize(QSize(16, 16));
    UpdateArrowIcon(expanded);
    mExpanded = expanded;
    if (!expanded && mControlledWidget != nullptr)
        mControlledWidget->hide();
    // Connected last, so that setChecked above does not run SetExpanded before the starting state
    // is stored.
    SetToggleConnection(true);
}

void ZToolButtonController::SetToggleConnection(bool connectToggled)
{
    // Dropping the old connection first means that repeated calls leave one at most, and a call
    // with false leaves none.
    disconnect(this, &QToolButton::toggled, this, &ZToolButtonController::SlotToggled);
    if (connectToggled)
        connect(this, &QToolButton::toggled, this, &ZToolButtonController::SlotToggled, Qt::UniqueConnection);
}

void ZToolButtonController::SlotToggled(bool toggled)
{
    SetExpanded(toggled);
}

void ZToolButtonController::SetExpanded(bool expanded)
{
    if (expanded == mExpanded || mControlledWidget == nullptr)
        return;
    mExpanded = expanded;
    mControlledWidget->setVisible(expanded);
    // The toggled signal this raises finds the state already stored and stops there.
    setChecked(expanded);
    UpdateArrowIcon(expanded);
}

void ZToolButtonController::UpdateArrowIcon(bool expanded)
{
    QString file = QStringLiteral("DownArrow.ico");
    // A collapsed button's arrow points along the reading direction; the expanded one points down
    // in both.
    if (!expanded)
        file = QApplication::layoutDirection() == Qt::RightToLeft ? QStringLiteral("LeftArrow.ico")
                                                                  : QStringLiteral("RightArrow.ico");
    mArrowImage = file;
    setIcon(ZImageIcon::Load(file));
}

void ZToolButtonController::RemoveFromLayout(bool deleteControlled)
{
    QWidget* parent = parentWidget();
    if (parent == nullptr || parent->layout() == nullptr)
        return;
    // The layout only lets go of the button: it is not deleted and remains a child of the same
    // parent.
    parent->layout()->removeWidget(this);
    if (deleteControlled && mControlledWidget != nullptr) {
        parent->layout()->removeWidget(mControlledWidget);
        delete mControlledWidget.data();
    }
}
