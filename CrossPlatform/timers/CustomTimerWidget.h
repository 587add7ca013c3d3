#pragma once
#include "CrossPlatform/timers/TimerInput.h"
#include "framework/core/events/ZEventHandlerHost.h"

#include <QMap>
#include <QWidget>

class QFrame;
class QIcon;
class QSignalMapper;
class QToolBar;
class QToolButton;
class TimingSequenceItemWidget;
namespace Korvel {
class ChannelSwappedEventArgs;
class ICustomTimer;
class IKorvel;
class ProbeEventArgs;
} // namespace Korvel

// The editor of a custom timer's timing sequence: a row of the chosen inputs, each with a menu of the
// gate states, and a row of steps that the picks append; a step is selected by a press and moved or
// removed by the tool bar. It follows the hub: a device that leaves a channel of an input marks the
// items of that channel and makes the sequence invalid; a channel that takes over another's devices
// takes over its items. It never changes a timer: the design page reads the steps. Main thread.
class CustomTimerWidget : public QWidget, public ZEventHandlerHost
{
    Q_OBJECT

public:
    explicit CustomTimerWidget(QWidget* parent);
    ~CustomTimerWidget() override;

    void SetInputs(const QVector<TimerInput>& inputs);
    // Replaces the sequence by the timer's steps; false for no timer.
    bool LoadTimer(Korvel::ICustomTimer* timer);
    void Reset();
    // The steps in order; false when there is none.
    bool GetSequence(QVector<TimerInput>& sequence) const;
    static bool SequenceDiffers(Korvel::ICustomTimer* timer, const QVector<TimerInput>& sequence);
    // Steps exist, every device they need is present and none is a placeholder.
    bool IsValid() const;

    QList<TimingSequenceItemWidget*> GetInputItems() const;
    QList<TimingSequenceItemWidget*> GetStepItems() const;
    TimingSequenceItemWidget* GetSelectedStep() const { return mSelectedStep; }
    QToolButton* GetMoveEarlierButton() const { return mMoveEarlierButton; }
    QToolButton* GetMoveLaterButton() const { return mMoveLaterButton; }
    QToolButton* GetRemoveButton() const { return mRemoveButton; }
    QToolButton* GetRemoveAllButton() const { return mRemoveAllButton; }

signals:
    void timerStateChanged();
    void timerValidityChanged();

public slots:
    void OnNewStateSelected(const QString& nameState);
    void OnStateAction(QObject* action);
    void OnSequenceItemPressed(TimingSequenceItemWidget* item);
    void OnMoveItemEarlier();
    void OnMoveItemLater();
    void OnRemoveItem();
    void OnRemoveAllItems();

private:
    QFrame* BuildPanel(int labelText, QFrame*& row);
    QToolButton* AddToolButton(QToolBar* bar, int text, const QIcon& icon, void (CustomTimerWidget::*slot)());
    void UpdateButtons();
    // A step the user picked; a channel that is no timing channel of the digital interface adds none.
    void AddPickedStep(const TimerInput& step);
    void AddStep(const TimerInput& step, bool placeholder);
    int IndexOfSelected() const;
    void MoveSelected(int by);
    static QList<TimingSequenceItemWidget*> ItemsOf(QFrame* row);
    static QVector<Korvel::IInterfaceChannel*> TimingChannels();
    bool UpdateProbeState(QFrame* row, Korvel::IInterfaceChannel* channel);
    bool RetargetItems(QFrame* row, Korvel::IInterfaceChannel* oldChannel, const TimerInput& input);
    void OnProbeChanged(Korvel::IKorvel& hub, Korvel::ProbeEventArgs& args);
    void OnChannelSwapped(Korvel::IKorvel& hub, Korvel::ChannelSwappedEventArgs& args);

    int32_t mStepCount = 0;
    int32_t mPlaceholderCount = 0;
    bool mInputsPresent = true;
    QString mTimerName;
    QFrame* mInputsRow = nullptr;
    QFrame* mSequenceRow = nullptr;
    QToolButton* mMoveEarlierButton = nullptr;
    QToolButton* mMoveLaterButton = nullptr;
    QToolButton* mRemoveButton = nullptr;
    QToolButton* mRemoveAllButton = nullptr;
    QSignalMapper* mStateMapper = nullptr;
    TimingSequenceItemWidget* mSelectedStep = nullptr;
    QMap<Korvel::IInterfaceChannel*, TimerInput> mInputs;
};
