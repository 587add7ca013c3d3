/*
 * Keeps a label in step with a view-model action. Adding the action to the widget copies its state
 * and connects its change signals to the slots, and removing it undoes the connections.
 */
#include "CrossPlatform/hardwaresetup/QActionLabel.h"
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QActionEvent>

QActionLabel::QActionLabel(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

QActionLabel::~QActionLabel() = default;

void QActionLabel::slotActionEnabledChanged(bool enabled)
{
    setEnabled(enabled);
}

void QActionLabel::slotActionVisibleChanged(bool visible)
{
    setVisible(visible);
}

void QActionLabel::slotActionTextChanged()
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot
    // changes nothing.
    if (auto* action = qobject_cast<QAction*>(sender()))
        setText(action->text());
}

void QActionLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
}

void QActionLabel::actionEvent(QActionEvent* event)
{
    auto* action = qobject_cast<ViewModelAction*>(event->action());
    // A plain QAction lacks the change signals used below, so it gets the ordinary widget handling
    // and is not mirrored.
    if (action == nullptr) {
        QWidget::actionEvent(event);
        return;
    }
    if (event->type() == QEvent::ActionAdded) {
        // Only the first action is mirrored: two sources would fight over one text.
        if (actions().size() > 1) {
            event->ignore();
            return;
        }
        // The signals report only later changes, so the present state is copied first. The size
        // test above works because Qt lists the action before sending this event: the first one
        // sees a size of 1.
        setText(action->text());
        setVisible(action->isVisible());
        setEnabled(action->isEnabled());
        connect(
            action, &ViewModelAction::signalVisibleChanged, this, &QActionLabel::slotActionVisibleChanged);
        connect(
            action, &ViewModelAction::signalEnabledChanged, this, &QActionLabel::slotActionEnabledChanged);
        connect(action, &ViewModelAction::signalTextChanged, this, &QActionLabel::slotActionTextChanged);
        connect(action, &ViewModelAction::signalIconChanged, this, &QActionLabel::slotActionIconChanged);
    } else if (event->type() == QEvent::ActionRemoved) {
        // These must match the four connections made on adding. For an action that was ignored on
        // adding there is nothing to disconnect, and the calls do no harm.
        disconnect(
            action, &ViewModelAction::signalVisibleChanged, this, &QActionLabel::slotActionVisibleChanged);
        disconnect(
            action, &ViewModelAction::signalEnabledChanged, this, &QActionLabel::slotActionEnabledChanged);
        disconnect(action, &ViewModelAction::signalTextChanged, this, &QActionLabel::slotActionTextChanged);
        disconnect(action, &ViewModelAction::signalIconChanged, this, &QActionLabel::slotActionIconChanged);
    }
    QWidget::actionEvent(event);
}
