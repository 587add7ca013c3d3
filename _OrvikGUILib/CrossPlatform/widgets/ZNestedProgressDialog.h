#pragma once
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/timers/ZTimer.h"
#include "framework/core/timing/ZStopwatch.h"

#include <QList>
#include <QPointer>

class QProgressDialog;
class QString;
class QWidget;
class ZTimerElapsedEventArgs;
struct ProgressSteps;

// Drives one progress dialog through nested ranges of steps: a range of n steps inside a step of the
// enclosing range moves the bar by 1/n of that step each time one of its steps is done. The bar moves
// one value at a time, a few milliseconds apart once the dialog is on screen, and the dialog appears
// only when the work lasts; both run on the program's time source. Cancel makes the next step throw
// ProgressCancelException. Without a started dialog every range operation does nothing. Main thread only.
class ZNestedProgressDialog : public ZEventHandlerHost
{
public:
    static constexpr int Maximum = 100;
    // The dialog shows once the work has lasted this long.
    static constexpr int ShowDelayMs = 500;
    static constexpr quint32 BarStepMs = 5;

    ZNestedProgressDialog();
    ~ZNestedProgressDialog() override;
    ZNestedProgressDialog(const ZNestedProgressDialog&) = delete;
    ZNestedProgressDialog& operator=(const ZNestedProgressDialog&) = delete;

    // Makes the window-modal dialog, or returns the one there is unchanged.
    QProgressDialog* Start(bool showCancel, const QString& label, const QString& cancelText, QWidget* parent);
    void BeginStep(ProgressSteps* step);
    // One step of the innermost range is done; throws ProgressCancelException after a cancel.
    void AdvanceStep(ProgressSteps* step);
    // Closes the innermost range. The outermost range runs the bar to its end, accepts and deletes the
    // dialog.
    void EndStep(ProgressSteps* step);
    // Drops the dialog and every range at once, after a cancel or a failure.
    void Stop();

    QProgressDialog* Dialog() const;
    // The units of the open ranges in bar values, the dialog's maximum first.
    const QList<double>& Units() const { return mUnits; }
    // The progress made inside each open range.
    const QList<double>& Accumulated() const { return mAccumulated; }

private:
    double TopUnit() const;
    // Sets every bar value from the current one to the target, throwing after a cancel.
    void MoveBarTo(int target);
    // Whether the value moved the bar; a value set again needs no pause.
    bool SetBarValue(int value);
    // One bar step of the program's time, once the dialog is on screen.
    void PauseWhileShown();
    void ShowWhenDue();
    void OnShowTimer(ZTimer& timer, ZTimerElapsedEventArgs& arguments);
    void Finish();

    QPointer<QProgressDialog> mDialog;
    bool mEnded = false;
    QList<double> mUnits;
    QList<double> mAccumulated;
    // Beside each accumulated entry: what ranges nested in the current step of that range made, until
    // the range's next step takes it into account.
    QList<double> mNestedProgress;
    ZTimer mShowTimer;
    ZStopwatch mSinceStart;
};
