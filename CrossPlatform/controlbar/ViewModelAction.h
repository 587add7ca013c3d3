#pragma once
#include "CrossPlatform/controlbar/ViewModelActionState.h"

#include <QAction>
#include <QMap>

// An action of the control bar's view model. Widgets mirror it through its own signals, which are
// emitted on every call, changed value or not, so that a widget added late still follows. Setting
// the enabled state or the visibility also reaches every widget the action was added to.
class ViewModelAction : public QAction
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QVariant tag READ GetTag WRITE setTag)

public:
    explicit ViewModelAction(QObject* parent);
    ViewModelAction(const QString& text, QObject* parent);
    ViewModelAction(const QIcon& icon, const QString& text, QObject* parent);

    void setEnabled(bool enabled);
    void setVisible(bool visible);
    void SetEnabled(bool enabled) { setEnabled(enabled); }
    void SetVisible(bool visible) { setVisible(visible); }
    void SetText(const QString& text) { setText(text); }
    void SetTag(const QVariant& tag) { setTag(tag); }
    QString GetText() const { return text(); }
    const QVariant& GetTag() const { return mTag; }
    // No toggled or changed signal reaches anybody.
    void SetCheckedSilently(bool checked);
    // QAction::setIcon, except for the icon the action already has: QAction tells every widget of
    // the action of each call, and a tool button then takes over all of the action again.
    void ChangeIcon(const QIcon& icon);

    // A click means what its button showed when it was pressed: the checked state at the last press
    // of a followed button is kept until that press's release has been handled (its trigger comes
    // within it). Following a button twice changes nothing.
    void FollowPressesOf(QWidget& button);
    // True, with the checked state then, while a followed button's press is being acted on.
    bool WasCheckedWhenPressed(bool& checked) const;

    // False, keeping the first record, when the name is taken.
    bool AddState(const QString& name, const ViewModelActionState& state);
    // False, changing nothing, when no state has the name.
    bool ApplyState(const QString& name);

public slots:
    virtual QString text() const;
    virtual void setText(const QString& text);
    virtual void setTag(const QVariant& tag);

signals:
    void signalEnabledChanged(bool enabled);
    void signalVisibleChanged(bool visible);
    void signalTextChanged();
    void signalIconChanged();
    void signalToolTipChanged();
    void signalTagChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMap<QString, ViewModelActionState> mStates;
    QVariant mTag;
    bool mPressPending = false;
    bool mCheckedAtPress = false;
};
