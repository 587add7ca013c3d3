#pragma once
#include "CrossPlatform/timers/TimerInput.h"

#include <QFrame>

class QLabel;
class QSignalMapper;

// One item of the custom timer editor: an input of the inputs row, with a menu of the two gate states
// that appends a step, or a step of the sequence row, which can be pressed to select it. Each state
// action carries its input (with the state) as data. A placeholder step stands for a timer step on a
// channel that is not among the inputs; it keeps that channel and always shows its warning. Closing an
// item deletes it. Main thread.
class TimingSequenceItemWidget : public QFrame
{
    Q_OBJECT

public:
    static const QString StateButtonName;

    // An input: its state actions are mapped in the mapper to themselves.
    TimingSequenceItemWidget(const TimerInput& input, QSignalMapper* mapper, QWidget* parent);
    // A step.
    TimingSequenceItemWidget(const TimerInput& input, bool placeholder, QWidget* parent);

    // A new device or channel for the item; a step keeps its state. The input's actions are re-mapped.
    void SetInput(const TimerInput& input, QSignalMapper* mapper);
    void SetSelected(bool selected);
    void SetWarningShown(bool shown);

    const TimerInput& GetInput() const { return mInput; }
    bool IsSelectable() const { return mSelectable; }
    bool IsPlaceholder() const { return mPlaceholder; }
    bool IsWarningShown() const;
    QLabel* GetNameLabel() const { return mNameLabel; }
    // The state actions of an input, blocked first; empty for a step.
    QList<QAction*> GetStateActions() const;

signals:
    void sequenceItemPressed(TimingSequenceItemWidget* item);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void BuildLabels();
    static QLabel* IconLabel(int catalogId, QWidget* parent);
    void MapActions(QSignalMapper* mapper);

    bool mSelectable = false;
    bool mPlaceholder = false;
    TimerInput mInput;
    QLabel* mWarningLabel = nullptr;
    QLabel* mNameLabel = nullptr;
};
