/*
 * Lays out one curve fit's texts in a grid: name, expression, a result cell that holds either the
 * parameter rows or a failure text, and a progress line. The fit's reports come in through a
 * listener interface and two delegates, and OnCurveFitUpdated chooses from the fit's state what
 * the result cell shows. Changes to the row settings go through a queued signal to
 * SlotDelayInitialize instead. The widget never sizes the box around it: it emits SignalUpdateSize
 * and leaves that to whoever listens. Once the fit goes away mCurveFit is null, and the methods
 * that use it test for that first.
 */
#include "CrossPlatform/graphtools/VNCurveFitAnnotationToolWidget.h"

#include "CrossPlatform/graphtools/CurveFitParameterWidget.h"
#include "CrossPlatform/graphtools/CurveFitVisibilitySettings.h"
#include "CrossPlatform/graphtools/ProgressSpinThread.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/CurveFitTypeTables.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextElement.h"
#include "framework/core/events/ZOneArgDelegate.h"
#include "framework/core/language/ZResourceManager.h"

#include <QFontMetricsF>
#include <QGraphicsGridLayout>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>

namespace {
constexpr int ProgressText = 18137;
constexpr int NameTemplateText = 18145;
constexpr int ResultRow = 2;
constexpr int ProgressRow = 3;
// Stands for an empty progress line. The label's text is compared with it to see whether there is
// anything to clear, so both setting and testing must use this constant.
const QString BlankProgress = QStringLiteral(" ");
// The narrowest a failure text wraps to, in pixels.
constexpr qreal FailedTextMinimumWidth = 160;
// A fit over a few thousand points ends within it: its rows never flicker while a box is dragged.
constexpr int ComputingDelayMs = 100;
// Compares pointers over all the grid's items, so that callers can add or take out a widget
// without keeping track of whether it is there.
bool InGrid(QGraphicsGridLayout* grid, QGraphicsLayoutItem* item)
{
    for (int index = 0; index < grid->count(); ++index) {
        if (grid->itemAt(index) == item)
            return true;
    }
    return false;
}

// Removing an item from the grid does not delete it: the widget stays a child of its parent item
// and can be put back later.
void TakeOutOfGrid(QGraphicsGridLayout* grid, QGraphicsLayoutItem* item)
{
    if (InGrid(grid, item))
        grid->removeItem(item);
}
} // namespace

const char* const VNCurveFitAnnotationToolWidget::SettingsElement = "AnnotationToolWidget";

VNCurveFitAnnotationToolWidget::VNCurveFitAnnotationToolWidget(
    ICurveFitControls* curveFit, QGraphicsItem* parent)
    : QGraphicsWidget(parent)
    , mCurveFit(curveFit)
{
    // Checked in debug builds only; the null tests below keep the constructor going in the others.
    Q_ASSERT(curveFit);
    connect(this, &VNCurveFitAnnotationToolWidget::SignalDelayInitialize, this,
        &VNCurveFitAnnotationToolWidget::SlotDelayInitialize, Qt::QueuedConnection);
    mComputingTimer = new QTimer(this);
    // One start gives one timeout, so each fit that runs long enough switches the rows to their
    // computing state once.
    mComputingTimer->setSingleShot(true);
    mComputingTimer->setInterval(ComputingDelayMs);
    connect(mComputingTimer, &QTimer::timeout, this, &VNCurveFitAnnotationToolWidget::OnComputingDue);

    const int type = mCurveFit ? mCurveFit->GetFitType() : CurveFitTypes::NoFit;
    mIsLinearFit = type == CurveFitTypes::Linear || type == CurveFitTypes::WeightedLinear;
    // Owned here and handed by pointer to each set of rows made later, so a flag changed in it is
    // seen by the next rows built.
    mVisibility = new CurveFitVisibilitySettings;
    // Linear and weighted linear fits begin without the root mean square error; the other types
    // begin with it. UpdateShowRMSError can change that later.
    mVisibility->mShowRootMSE = !mIsLinearFit;

    mGridLayout = new QGraphicsGridLayout;
    mGridLayout->setSpacing(0);
    mGridLayout->setContentsMargins(5, 2, 5, 0);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);

    QString name = ZResourceManager::GetString(NameTemplateText);
    // Unlike QString::arg, replace says nothing when the text has no such mark and leaves it as it
    // is.
    name.replace(QStringLiteral("%1"), mCurveFit ? mCurveFit->GetFitName() : QString());
    mNameLabel = MakeLabel(QStringLiteral("CurveFitNameLabel"), name, mTitleFont);
    mNameLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mNameLabel->SetAlignment(Qt::AlignCenter);
    mGridLayout->addItem(mNameLabel, 0, 0);

    mExpressionLabel = MakeLabel(QStringLiteral("CurveFitExpressionNameLabel"),
        mCurveFit ? mCurveFit->GetExpression() : QString(), mExpressionFont);
    mExpressionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mExpressionLabel->SetAlignment(Qt::AlignCenter);
    mExpressionLabel->SetBold(true);
    mExpressionLabel->SetUnderlined(true);
    mGridLayout->addItem(mExpressionLabel, 1, 0);

    mParameterWidget = MakeParameterWidget();
    mParameterWidget->BuildRows();
    mFailedLabel = MakeLabel(QStringLiteral("CurveFitFailedMsgLabel"),
        mCurveFit ? mCurveFit->GetStatusName() : QString(), mParameterFont);
    mFailedLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    mFailedLabel->setContentsMargins(0, 0, 0, 0);
    // The text option is a value: it is fetched, changed and set back, so the label's other
    // options are kept.
    QTextOption wrapping = mFailedLabel->GetTextOption();
    wrapping.setWrapMode(QTextOption::WordWrap);
    mFailedLabel->SetTextOption(wrapping);
    // Rows in the grid, failure text hidden and outside it, and index 0: this is the state
    // ShowResult(0) leaves, set up by hand. ShowResult counts on mResultIndex agreeing with what
    // the cell holds.
    mFailedLabel->hide();
    mGridLayout->addItem(mParameterWidget, ResultRow, 0);
    mResultIndex = 0;

    mProgressLabel = MakeLabel(
        QStringLiteral("CurveFitProgressLabel"), ZResourceManager::GetString(ProgressText), mParameterFont);
    mProgressLabel->SetAlignment(Qt::AlignLeft);

    // Needs mProgressLabel, which it puts into the grid. If the fit is already running when the
    // box is made, the spinner starts here.
    ShowProgressSpin();
    setLayout(mGridLayout);
    if (parentItem())
        parentItem()->update();
    connect(this, &VNCurveFitAnnotationToolWidget::SignalPropertiesTriggered, this,
        &VNCurveFitAnnotationToolWidget::SlotPropertiesTriggered);
    // Told of results only once there is everything to show them in.
    if (mCurveFit)
        mCurveFit->AddFitListener(this);
    Subscribe(true);
}

VNCurveFitAnnotationToolWidget::~VNCurveFitAnnotationToolWidget()
{
    // Comes first, because the thread was given the fit and reports to this widget: it must have
    // ended before either is let go.
    StopSpinner();
    // Null when the fit went first; its events and listener list are then not touched.
    if (mCurveFit) {
        Subscribe(false);
        mCurveFit->RemoveFitListener(this);
    }
    // The adapters are held by guarded pointers: one that was deleted elsewhere reads null, and
    // deleting null does nothing.
    for (const QPointer<QObject>& adapter : qAsConst(mAdapters))
        delete adapter.data();
    delete mVisibility;
}

// The label is a child of this widget, so it is freed with it even while it is outside the grid.
// Colour and font are those of the moment; later changes have to be passed on by the setters.
ZTextElement* VNCurveFitAnnotationToolWidget::MakeLabel(
    const QString& objectName, const QString& text, const QFont& font)
{
    auto* label = new ZTextElement(text, this);
    label->setObjectName(objectName);
    label->SetColor(mTextColor);
    label->SetFont(font);
    return label;
}

void VNCurveFitAnnotationToolWidget::Subscribe(bool subscribe)
{
    if (!mCurveFit)
        return;
    const ZOneArgDelegate formats(this, &VNCurveFitAnnotationToolWidget::OnNumberFormatterChanged);
    const ZOneArgDelegate started(this, &VNCurveFitAnnotationToolWidget::OnFitStarted);
    // Removed first, so that a second subscription never doubles a handler.
    mCurveFit->NumberFormatterChanged.RemoveHandler(formats);
    mCurveFit->CurveFitStarted.RemoveHandler(started);
    if (!subscribe)
        return;
    mCurveFit->NumberFormatterChanged.AddHandler(formats);
    mCurveFit->CurveFitStarted.AddHandler(started);
}

void VNCurveFitAnnotationToolWidget::OnNumberFormatterChanged(ZCurveFitNumberFormatterChangedEventArgs&)
{
    // A new number format changes the texts and perhaps their widths, so it takes the same path as
    // a new result.
    OnCurveFitUpdated();
}

void VNCurveFitAnnotationToolWidget::OnFitStarted(ZCurveFitStartedEventArgs&)
{
    // A spinner still turning for the fit before turns on for this one: a box dragged step by step
    // joins no thread at every step.
    if (!mSpinThread || mSpinThread->isFinished())
        ShowProgressSpin();
    // Starting a running timer sets it back to the full delay, so the 100 ms count from the latest
    // start: fits started every 40 ms by a drag never let it run out.
    mComputingTimer->start();
}

void VNCurveFitAnnotationToolWidget::OnComputingDue()
{
    // The fit may have ended, or the failure text may have taken the cell, while the timer ran.
    // The rows change only if they are in the cell and still waiting for a result.
    if (mCurveFit && mCurveFit->IsFitRunning() && mParameterWidget && mResultIndex == 0)
        mParameterWidget->ShowComputing();
}

// Passes the current colour and font, so rows made to replace others look the same as the ones
// before them.
CurveFitParameterWidget* VNCurveFitAnnotationToolWidget::MakeParameterWidget()
{
    auto* widget = new CurveFitParameterWidget(mCurveFit, mVisibility, mTextColor, mParameterFont, this);
    widget->setContentsMargins(0, 0, 0, 0);
    return widget;
}

// The result cell shows the rows or the failure text, never both.
void VNCurveFitAnnotationToolWidget::ShowResult(int index)
{
    // Callers pass 0 for the rows or 1 for the failure text. The casts are there because both
    // branches of the conditional need one common type.
    QGraphicsWidget* shown = index == 0 ? static_cast<QGraphicsWidget*>(mParameterWidget) : mFailedLabel;
    QGraphicsWidget* hidden = index == 0 ? static_cast<QGraphicsWidget*>(mFailedLabel) : mParameterWidget;
    mResultIndex = index;
    if (hidden) {
        // The old widget leaves before the new one is added, since both use the same cell. The
        // grid would otherwise hold two items there.
        TakeOutOfGrid(mGridLayout, hidden);
        hidden->hide();
    }
    // Sized before it enters the grid, so that the first layout already uses the wrapped size.
    if (index == 1)
        SizeFailedLabel();
    if (shown && !InGrid(mGridLayout, shown))
        mGridLayout->addItem(shown, ResultRow, 0);
    if (shown)
        shown->show();
}

void VNCurveFitAnnotationToolWidget::SizeFailedLabel()
{
    // A text element's own hint wraps at every word, which would make the box a tall column: the
    // failure text wraps to the width of the lines above it instead.
    const qreal width
        = std::max({ FailedTextMinimumWidth, mNameLabel->effectiveSizeHint(Qt::PreferredSize).width(),
            mExpressionLabel->effectiveSizeHint(Qt::PreferredSize).width() });
    // The margin is taken off both sides before wrapping and added back to the height. With a name
    // 120 wide, an expression 210 wide and a margin of 4, the text wraps at 202 and the label is
    // 210 wide; if both lines were narrower than 160, it would be 160.
    const qreal margin = mFailedLabel->GetMargin();
    // The height of 0 does not limit the answer: boundingRect returns the height that the wrapped
    // lines need.
    const QRectF bounds = QFontMetricsF(mFailedLabel->font())
                              .boundingRect(QRectF(0, 0, width - 2 * margin, 0),
                                  Qt::AlignCenter | Qt::TextWordWrap, mFailedLabel->GetText());
    mFailedLabel->setPreferredSize(width, bounds.height() + 2 * margin);
}

// Makes the rows anew for when their number or kind may have changed; UpdateValues is enough when
// only the numbers have. The old rows are deleted at once, so this must not be called from one of
// their own handlers.
void VNCurveFitAnnotationToolWidget::ReplaceParameterWidget()
{
    if (mParameterWidget) {
        TakeOutOfGrid(mGridLayout, mParameterWidget);
        delete mParameterWidget;
        mParameterWidget = nullptr;
    }
    CurveFitParameterWidget* rows = MakeParameterWidget();
    // Kept hidden while the rows are built; ShowResult shows them when they are complete.
    rows->hide();
    rows->BuildRows();
    // Set before ShowResult, which reads this member to find the widget to put in the cell.
    mParameterWidget = rows;
    ShowResult(0);
}

void VNCurveFitAnnotationToolWidget::CurveFitChanged(ICurveFitControls*)
{
    // A fit whose owner thread has no queue reports from its worker; the texts change on the main
    // thread only.
    if (QThread::currentThread() != thread()) {
        // This widget is the context of the queued call, so the call is dropped if the widget is
        // destroyed first.
        QMetaObject::invokeMethod(
            this, &VNCurveFitAnnotationToolWidget::OnCurveFitUpdated, Qt::QueuedConnection);
        return;
    }
    OnCurveFitUpdated();
}

void VNCurveFitAnnotationToolWidget::CurveFitGoingAway(ICurveFitControls*)
{
    // Called directly on whatever thread reports it, unlike the other two notices: a queued call
    // would run after the fit had gone, and mCurveFit must be null before this returns.
    OnCurveFitDeleted();
}

void VNCurveFitAnnotationToolWidget::CurveFitVariableNamesChanged(ICurveFitControls*)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(
            this, &VNCurveFitAnnotationToolWidget::OnCurveFitExpressionChanged, Qt::QueuedConnection);
        return;
    }
    OnCurveFitExpressionChanged();
}

void VNCurveFitAnnotationToolWidget::OnCurveFitUpdated()
{
    if (!mCurveFit)
        return;
    const QString expression = mCurveFit->GetExpression();
    // Tells whether the present rows still fit the result: another expression, another number of
    // shown parameters or no rows at all mean they do not. The null test must stand before the row
    // count is asked for.
    const bool changed = mExpressionLabel->GetText() != expression || !mParameterWidget
        || mParameterWidget->GetParameterRowCount() != mCurveFit->GetCountOfShownParameters();
    if (changed)
        mExpressionLabel->SetText(expression);
    // Read once, so that all the branches below judge the same state even if the fit ends or
    // starts meanwhile.
    const bool running = mCurveFit->IsFitRunning();
    // A result that arrives within the delay stops the timer, so the computing state does not
    // replace values just shown.
    if (!running)
        mComputingTimer->stop();
    // Three outcomes follow: finished with success shows the rows, finished without it shows the
    // status text, and a fit still running keeps the cell and refreshes its values.
    if (mCurveFit->IsFitSuccessful() && !running) {
        ShowProgressSpin();
        // Coming back from the failure text, the rows are always made anew, since the ones set
        // aside may belong to an older result.
        if (mResultIndex == 1) {
            mNeedsRebuild = 0;
            ReplaceParameterWidget();
            emit SignalUpdateSize();
            return;
        }
        // The cheap path, and the usual one while a selection is dragged: the same rows stay and
        // only their numbers are rewritten.
        if (!changed && !mNeedsRebuild) {
            mParameterWidget->UpdateValues();
            emit SignalUpdateSize();
            return;
        }
        mNeedsRebuild = 0;
        ReplaceParameterWidget();
        emit SignalUpdateSize();
        return;
    }
    if (!running) {
        // A spinner's last word may have come while a restarted fit still ran: the finished fit clears
        // the progress line itself.
        ShowProgressSpin();
        ShowResult(1);
        const QString status = mCurveFit->GetStatusName();
        if (mFailedLabel->GetText() != status) {
            // ShowResult measured the label with its former text, so the new text has to be
            // measured again.
            mFailedLabel->SetText(status);
            SizeFailedLabel();
            emit SignalUpdateSize();
        }
        return;
    }
    ShowProgressSpin();
    if (mParameterWidget)
        mParameterWidget->UpdateValues();
    emit SignalUpdateSize();
}

void VNCurveFitAnnotationToolWidget::SlotDelayInitialize()
{
    // Queued: the fit may have gone since the change that asked for it.
    if (!mCurveFit)
        return;
    const QString expression = mCurveFit->GetExpression();
    if (mExpressionLabel->GetText() != expression)
        mExpressionLabel->SetText(expression);
    if (!mCurveFit->IsFitSuccessful()) {
        if (mResultIndex != 1)
            ShowResult(1);
        return;
    }
    ShowProgressSpin();
    if (mResultIndex == 1) {
        ShowResult(0);
    } else {
        // A changed visibility setting can change which rows there are, so they are built again
        // before the values are filled in.
        ReplaceParameterWidget();
        mParameterWidget->UpdateValues();
    }
    emit SignalUpdateSize();
}

void VNCurveFitAnnotationToolWidget::RefreshAll()
{
    if (!mCurveFit)
        return;
    // Called directly rather than through the queued signal, so the result cell is up to date
    // before the texts below are set.
    SlotDelayInitialize();
    mNameLabel->SetText(mCurveFit->GetFitName());
    mExpressionLabel->SetText(mCurveFit->GetExpression());
    mFailedLabel->SetText(mCurveFit->GetStatusName());
    // Comes after the name and the expression are set, because the failure text takes its width
    // from those two.
    SizeFailedLabel();
    emit SignalUpdateSize();
}

void VNCurveFitAnnotationToolWidget::OnCurveFitExpressionChanged()
{
    if (!mExpressionLabel || !mCurveFit)
        return;
    // Only this line changes; the rows are left alone. The signal follows because the new names
    // may be longer or shorter.
    mExpressionLabel->SetText(mCurveFit->GetExpression());
    emit SignalUpdateSize();
}

void VNCurveFitAnnotationToolWidget::OnCurveFitDeleted()
{
    // The fit's events go with it; nothing of it is touched again.
    mCurveFit = nullptr;
    // The rows and the spinner hold their own pointers to the fit, so clearing the one here is not
    // enough. The texts last shown stay on screen.
    if (mParameterWidget)
        mParameterWidget->ForgetCurveFit();
    if (mSpinThread)
        mSpinThread->SetCurveFit(nullptr);
}

// The flag is set at once, but the rows follow on a later turn of the event loop, when
// SlotDelayInitialize reads the settings. The caller's own handler is therefore over before any
// row is deleted. The four setters after this one work the same way.
void VNCurveFitAnnotationToolWidget::UpdateUncertainty(bool isChecked)
{
    mVisibility->mShowUncertainty = isChecked;
    emit SignalDelayInitialize();
}

void VNCurveFitAnnotationToolWidget::UpdateVariableNames(bool isChecked)
{
    mVisibility->mShowNames = isChecked;
    emit SignalDelayInitialize();
}

void VNCurveFitAnnotationToolWidget::UpdateShowMSEError(bool isChecked)
{
    mVisibility->mShowMSE = isChecked;
    emit SignalDelayInitialize();
}

void VNCurveFitAnnotationToolWidget::UpdateShowRMSError(bool isChecked)
{
    mVisibility->mShowRootMSE = isChecked;
    emit SignalDelayInitialize();
}

void VNCurveFitAnnotationToolWidget::UpdateCurveFitRegressionCoefficient(bool isChecked)
{
    mVisibility->mShowLinearRegression = isChecked;
    emit SignalDelayInitialize();
}

// Takes effect at once, with no queued pass: the name is a line of its own in the grid and the
// parameter rows need no rebuilding.
void VNCurveFitAnnotationToolWidget::UpdateCurveFitName(bool isChecked)
{
    mVisibility->mShowCurveFitName = isChecked;
    if (isChecked) {
        if (!InGrid(mGridLayout, mNameLabel))
            mGridLayout->addItem(mNameLabel, 0, 0);
        mNameLabel->show();
    } else {
        // Taken out of the grid as well as hidden, so that its row leaves no gap above the
        // expression.
        TakeOutOfGrid(mGridLayout, mNameLabel);
        mNameLabel->hide();
    }
    emit SignalUpdateSize();
}

void VNCurveFitAnnotationToolWidget::SetCurveFitTitleFont(QFont titleFont)
{
    mTitleFont = titleFont;
    if (mNameLabel) {
        mNameLabel->SetFont(mTitleFont);
        emit SignalUpdateSize();
    }
}

void VNCurveFitAnnotationToolWidget::SetCurveFitExpressionFont(QFont expressionFont)
{
    mExpressionFont = expressionFont;
    // The expression is bold whatever weight the given font has; the stored font carries that too.
    mExpressionFont.setWeight(QFont::Bold);
    if (mExpressionLabel) {
        mExpressionLabel->SetFont(mExpressionFont);
        emit SignalUpdateSize();
    }
}

void VNCurveFitAnnotationToolWidget::SetCurveFitParameterFont(QFont paramFont)
{
    // Kept as well as passed on, because ReplaceParameterWidget makes new rows that take their
    // font from this member.
    mParameterFont = paramFont;
    if (mParameterWidget) {
        mParameterWidget->SetRowsFont(mParameterFont);
        emit SignalUpdateSize();
    }
}

void VNCurveFitAnnotationToolWidget::SlotUpdateTextColor(QColor& colour)
{
    mTextColor = colour;
    // The four labels exist from the constructor on and are not tested; the rows can be null. The
    // failure text and the rows are coloured even while they are out of the grid, so they are
    // right when shown again.
    for (ZTextElement* label : { mNameLabel, mExpressionLabel, mFailedLabel, mProgressLabel }) {
        label->SetColor(colour);
        label->update();
    }
    if (mParameterWidget)
        mParameterWidget->SetTextColor(colour);
}

void VNCurveFitAnnotationToolWidget::ShowProgressLabel()
{
    if (mProgressLabel && !InGrid(mGridLayout, mProgressLabel))
        mGridLayout->addItem(mProgressLabel, ProgressRow, 0);
}

void VNCurveFitAnnotationToolWidget::StopSpinner()
{
    ProgressSpinThread* spinner = mSpinThread;
    // The member is cleared before the thread is joined, so code that runs meanwhile finds no
    // spinner instead of one being deleted.
    mSpinThread = nullptr;
    // Its destructor stops and joins it.
    delete spinner;
}

void VNCurveFitAnnotationToolWidget::ShowProgressSpin()
{
    ShowProgressLabel();
    // At most one spinner exists: the former one is joined before another is made, and the calling
    // thread waits for that. OnFitStarted avoids the wait while a spinner is still turning.
    StopSpinner();
    if (!mCurveFit)
        return;
    if (!mCurveFit->IsFitRunning()) {
        // A spinner for a fit that is not running would only report that it is done; a progress line
        // that is blank already has nothing to clear.
        if (mProgressLabel && mProgressLabel->GetText() != BlankProgress)
            QMetaObject::invokeMethod(
                this, &VNCurveFitAnnotationToolWidget::SlotRemoveStatusLabel, Qt::QueuedConnection);
        return;
    }
    mSpinThread = new ProgressSpinThread(mCurveFit, true);
    // Both signals come from the spinner's thread; queued, their slots run on this widget's
    // thread, where the texts may be changed.
    connect(mSpinThread, &ProgressSpinThread::ProgressSpinChanged, this,
        &VNCurveFitAnnotationToolWidget::SlotUpdateProgressLabel, Qt::QueuedConnection);
    connect(mSpinThread, &ProgressSpinThread::ProgressSpinDone, this,
        &VNCurveFitAnnotationToolWidget::SlotRemoveStatusLabel, Qt::QueuedConnection);
    mSpinThread->start(QThread::InheritPriority);
}

void VNCurveFitAnnotationToolWidget::SlotUpdateProgressLabel(QString progressLabelText)
{
    mProgressLabel->SetText(progressLabelText);
}

void VNCurveFitAnnotationToolWidget::SlotRemoveStatusLabel()
{
    // A queued call from an earlier spinner can arrive after the fit has started again; the line
    // then belongs to the new run and is left alone. With no fit at all the line is cleared.
    if (mCurveFit && mCurveFit->IsFitRunning())
        return;
    if (mProgressLabel->GetText() != BlankProgress)
        mProgressLabel->SetText(BlankProgress);
}

bool VNCurveFitAnnotationToolWidget::IsCurveFitLinearFit()
{
    // Answers what the constructor worked out from the fit type, so it still holds after the fit
    // has gone.
    return mIsLinearFit;
}

void VNCurveFitAnnotationToolWidget::SlotPromotionButtonClicked(bool)
{
}
