#include "_OrvikGUILib/CrossPlatform/widgets/ZNestedProgressDialog.h"

#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/platform/ProgressCancelException.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/timing/ZTimeSource.h"

#include <QMetaObject>
#include <QProgressDialog>

#include <limits>

namespace {

double TakeLast(QList<double>& values)
{
    return values.isEmpty() ? 0.0 : values.takeLast();
}

} // namespace

ZNestedProgressDialog::ZNestedProgressDialog()
    : mShowTimer(ZTimer::SingleShot)
{
    mShowTimer.SetInterval(ShowDelayMs);
    mShowTimer.Elapsed.AddHandler(ZTwoArgDelegate(this, &ZNestedProgressDialog::OnShowTimer));
}

ZNestedProgressDialog::~ZNestedProgressDialog()
{
    Stop();
}

QProgressDialog* ZNestedProgressDialog::Dialog() const
{
    return mDialog;
}

QProgressDialog* ZNestedProgressDialog::Start(
    bool showCancel, const QString& label, const QString& cancelText, QWidget* parent)
{
    if (mDialog)
        return mDialog;
    // A dialog that went with its parent leaves its ranges behind: they end with it.
    Stop();
    auto* dialog = new QProgressDialog(label, cancelText, 0, Maximum, parent);
    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    if (!showCancel)
        dialog->setCancelButton(nullptr);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setModal(true);
    // The show delay runs on the program's time source (the timer below), not on Qt's own clock, which
    // would show the dialog at the first value after a minimum duration of 0: Qt's never comes.
    dialog->setMinimumDuration(std::numeric_limits<int>::max());
    // The outermost range finishes the dialog; reaching the maximum on the way neither resets nor hides it.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    mDialog = dialog;
    mUnits.append(Maximum);
    mSinceStart.Start();
    mShowTimer.Start();
    dialog->setValue(0);
    return dialog;
}

double ZNestedProgressDialog::TopUnit() const
{
    if (!mUnits.isEmpty())
        return mUnits.last();
    return mDialog ? Maximum : -1.0;
}

void ZNestedProgressDialog::BeginStep(ProgressSteps* step)
{
    if (!mDialog || !step)
        return;
    double unit = 0.0;
    if (step->mSteps != 0) {
        if (mUnits.isEmpty())
            mUnits.append(Maximum);
        unit = TopUnit() / step->mSteps;
    }
    mAccumulated.append(0.0);
    mNestedProgress.append(0.0);
    mUnits.append(unit);
    mEnded = false;
}

void ZNestedProgressDialog::AdvanceStep(ProgressSteps* step)
{
    if (!mDialog || !step || step->mSteps == 0)
        return;
    const double unit = TopUnit();
    // What ranges nested in the step that is now done moved the bar: only the rest of the step is left.
    const double nested = TakeLast(mNestedProgress);
    const double previous = TakeLast(mAccumulated);
    const double next = previous + unit;
    const int value = mDialog->value();
    if (!mEnded) {
        MoveBarTo(value + int(next) - int(previous));
    } else {
        mEnded = false;
        if (int(nested * 10000) <= int(unit * 10000))
            MoveBarTo(value + int(next) - int(previous) - int(nested));
    }
    mAccumulated.append(next);
    mNestedProgress.append(0.0);
    if (mDialog && mDialog->wasCanceled())
        throw ProgressCancelException();
}

void ZNestedProgressDialog::EndStep(ProgressSteps* step)
{
    if (!mDialog || !step)
        return;
    mEnded = true;
    if (!mUnits.isEmpty())
        mUnits.removeLast();
    // Back at the dialog's own unit: the outermost range has ended, whatever nested ranges ended just
    // before it.
    if (mUnits.size() == 1 && int(mUnits.last()) == Maximum) {
        Finish();
        return;
    }
    // A nested range hands what it made to the step of the range around it.
    const double made = TakeLast(mAccumulated) + TakeLast(mNestedProgress);
    if (!mNestedProgress.isEmpty())
        mNestedProgress.last() += made;
}

void ZNestedProgressDialog::Finish()
{
    const double made = (mAccumulated.isEmpty() ? 0.0 : mAccumulated.last())
        + (mNestedProgress.isEmpty() ? 0.0 : mNestedProgress.last());
    for (int value = int(made); value <= Maximum && mDialog; ++value) {
        if (SetBarValue(value))
            PauseWhileShown();
    }
    if (mDialog)
        mDialog->accept();
    Stop();
}

void ZNestedProgressDialog::Stop()
{
    mShowTimer.Stop();
    mUnits.clear();
    mAccumulated.clear();
    mNestedProgress.clear();
    delete mDialog.data();
}

void ZNestedProgressDialog::MoveBarTo(int target)
{
    for (int value = mDialog ? mDialog->value() : target + 1; value <= target && mDialog; ++value) {
        const bool moved = SetBarValue(value);
        if (mDialog && mDialog->wasCanceled())
            throw ProgressCancelException();
        if (moved)
            PauseWhileShown();
    }
}

bool ZNestedProgressDialog::SetBarValue(int value)
{
    const bool moved = value != mDialog->value();
    mDialog->setValue(value);
    ShowWhenDue();
    return moved;
}

void ZNestedProgressDialog::PauseWhileShown()
{
    // A pause behind a dialog still hidden only delays the work.
    if (mDialog && mDialog->isVisible())
        ZTimeSource::SleepMs(BarStepMs);
}

void ZNestedProgressDialog::ShowWhenDue()
{
    // The timer fires from the event loop, which a long operation on this thread may not reach: each
    // bar value also looks at the time.
    if (mDialog && !mDialog->isVisible() && mSinceStart.ElapsedMs() >= ShowDelayMs)
        QMetaObject::invokeMethod(mDialog, "forceShow", Qt::DirectConnection);
}

void ZNestedProgressDialog::OnShowTimer(ZTimer&, ZTimerElapsedEventArgs&)
{
    if (mDialog && !mDialog->isVisible())
        QMetaObject::invokeMethod(mDialog, "forceShow", Qt::DirectConnection);
}
