/*
 * Extends an action so that its widgets and listeners follow it. Enabled and visible changes are
 * passed to the associated widgets and announced by extra signals, and named states apply a chosen
 * set of properties in one call through the same setters. An event filter on a button remembers
 * whether the action was checked when the press began, so that code run by the click can still ask
 * for it.
 */
#include "CrossPlatform/controlbar/ViewModelAction.h"

#include <QKeyEvent>
#include <QWidget>

ViewModelAction::ViewModelAction(QObject* parent)
    : QAction(parent)
{
}

ViewModelAction::ViewModelAction(const QString& text, QObject* parent)
    : QAction(text, parent)
{
}

ViewModelAction::ViewModelAction(const QIcon& icon, const QString& text, QObject* parent)
    : QAction(icon, text, parent)
{
}

// QAction::setEnabled is not virtual, so a call through a QAction pointer skips the loop over the
// widgets and the extra signal.
void ViewModelAction::setEnabled(bool enabled)
{
    QAction::setEnabled(enabled);
    for (QWidget* widget : associatedWidgets())
        widget->setEnabled(enabled);
    emit signalEnabledChanged(enabled);
}

void ViewModelAction::setVisible(bool visible)
{
    QAction::setVisible(visible);
    for (QWidget* widget : associatedWidgets())
        widget->setVisible(visible);
    emit signalVisibleChanged(visible);
}

void ViewModelAction::SetCheckedSilently(bool checked)
{
    // Holds back toggled and changed alike; putting the earlier value back keeps a block set by
    // the caller in force.
    const bool blocked = blockSignals(true);
    setChecked(checked);
    blockSignals(blocked);
}

void ViewModelAction::ChangeIcon(const QIcon& icon)
{
    // Equal keys are the same shared icon data, so the same pictures.
    if (icon.cacheKey() != this->icon().cacheKey())
        setIcon(icon);
}

bool ViewModelAction::AddState(const QString& name, const ViewModelActionState& state)
{
    // The first state stored under a name stays.
    if (mStates.contains(name))
        return false;
    mStates.insert(name, state);
    return true;
}

bool ViewModelAction::ApplyState(const QString& name)
{
    const auto found = mStates.constFind(name);
    if (found == mStates.constEnd())
        return false;
    // A copy: a handler of the signals below may add states.
    const ViewModelActionState state = *found;
    // Only flagged parts are touched: a state with just a text leaves the icon, enabled and the
    // rest as they are.
    if (state.mHasIcon)
        ChangeIcon(state.mIcon);
    if (state.mHasText)
        setText(state.mText);
    if (state.mHasToolTip)
        setToolTip(state.mToolTip);
    if (state.mHasEnabled)
        setEnabled(state.mEnabled);
    if (state.mHasVisible)
        setVisible(state.mVisible);
    if (state.mHasChecked)
        SetCheckedSilently(state.mChecked);
    if (state.mHasTag)
        setTag(state.mTag);
    return true;
}

QString ViewModelAction::text() const
{
    return QAction::text();
}

void ViewModelAction::setText(const QString& text)
{
    QAction::setText(text);
    emit signalTextChanged();
}

void ViewModelAction::setTag(const QVariant& tag)
{
    mTag = tag;
    emit signalTagChanged();
}

void ViewModelAction::FollowPressesOf(QWidget& button)
{
    // Installing again only moves the filter to the front.
    button.installEventFilter(this);
}

bool ViewModelAction::WasCheckedWhenPressed(bool& checked) const
{
    // With no press pending the caller's variable is left unchanged.
    if (mPressPending)
        checked = mCheckedAtPress;
    return mPressPending;
}

bool ViewModelAction::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    const bool key = type == QEvent::KeyPress || type == QEvent::KeyRelease;
    // A tool button is pressed by the mouse or by its space key.
    if (key && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space)
        return QAction::eventFilter(watched, event);
    // A held space key repeats its press events, which must not overwrite the state taken at the
    // first one.
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick
        || (type == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat())) {
        mPressPending = true;
        // Read now because a checkable action has already flipped by the time triggered is sent.
        mCheckedAtPress = isChecked();
    } else if (type == QEvent::MouseButtonRelease || type == QEvent::KeyRelease) {
        // The button triggers the action while it handles the release, after this filter.
        QMetaObject::invokeMethod(
            this, [this] { mPressPending = false; }, Qt::QueuedConnection);
    }
    return QAction::eventFilter(watched, event);
}
