/*
 * Answers size questions from a measure already taken, as long as the plain box would arrive at
 * the same one. CurrentInputs snapshots what a measure depends on, and sizeHint records a new
 * measure together with its snapshot. The first showing turns that record into a held one, and
 * minimumSizeHint borrows either. Model signals and change events meet in one counter, so a single
 * comparison tells whether entries, font or style may have moved.
 */
#include "CrossPlatform/properties/ui/editors/ZChoiceComboBox.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QEvent>

bool ZChoiceComboBox::Inputs::operator==(const Inputs& other) const
{
    return mChanges == other.mChanges && mModel == other.mModel && mRoot == other.mRoot
        && mColumn == other.mColumn && mCurrent == other.mCurrent && mIconSize == other.mIconSize
        && mMinimumLength == other.mMinimumLength && mPolicy == other.mPolicy
        && mPlaceholder == other.mPlaceholder && mEditable == other.mEditable && mFrame == other.mFrame
        && mFocus == other.mFocus && mUnderMouse == other.mUnderMouse && mActive == other.mActive
        && mStrut == other.mStrut;
}

ZChoiceComboBox::ZChoiceComboBox(QWidget* parent)
    : QComboBox(parent)
{
    WatchModel();
}

void ZChoiceComboBox::WatchModel() const
{
    QAbstractItemModel* current = model();
    // A swapped model is noticed here, when sizes are next asked for, not at the moment of the
    // swap.
    if (current == mWatched.data())
        return;
    // A former model may live on elsewhere; its signals would go on spoiling measures of the new
    // one.
    for (const QMetaObject::Connection& watch : qAsConst(mWatches))
        disconnect(watch);
    mWatches.clear();
    // Whatever the new model did before it was seen counts as a change.
    ++mChanges;
    mWatched = current;
    if (!current)
        return;
    const auto changed = [this] { ++mChanges; };
    mWatches << connect(current, &QAbstractItemModel::rowsInserted, this, changed)
             << connect(current, &QAbstractItemModel::rowsRemoved, this, changed)
             << connect(current, &QAbstractItemModel::rowsMoved, this, changed)
             << connect(current, &QAbstractItemModel::columnsInserted, this, changed)
             << connect(current, &QAbstractItemModel::columnsRemoved, this, changed)
             << connect(current, &QAbstractItemModel::columnsMoved, this, changed)
             << connect(current, &QAbstractItemModel::dataChanged, this, changed)
             << connect(current, &QAbstractItemModel::layoutChanged, this, changed)
             << connect(current, &QAbstractItemModel::modelReset, this, changed);
}

ZChoiceComboBox::Inputs ZChoiceComboBox::CurrentInputs() const
{
    // Must come before the counter is read, since finding a new model raises it.
    WatchModel();
    Inputs inputs;
    inputs.mChanges = mChanges;
    inputs.mModel = model();
    inputs.mRoot = rootModelIndex();
    inputs.mColumn = modelColumn();
    inputs.mCurrent = currentIndex();
    inputs.mIconSize = iconSize();
    inputs.mMinimumLength = minimumContentsLength();
    inputs.mPolicy = sizeAdjustPolicy();
    inputs.mPlaceholder = placeholderText();
    inputs.mEditable = isEditable();
    inputs.mFrame = hasFrame();
    inputs.mFocus = hasFocus();
    inputs.mUnderMouse = underMouse();
    inputs.mActive = isActiveWindow();
    inputs.mStrut = QApplication::globalStrut();
    return inputs;
}

QSize ZChoiceComboBox::sizeHint() const
{
    const Inputs now = CurrentInputs();
    if (mHeld) {
        // The plain box forgets a kept size on font and style changes, a new icon size or size policy.
        const bool forgets
            = mHeldForgotten || now.mIconSize != mHeldInputs.mIconSize || now.mPolicy != mHeldInputs.mPolicy;
        // Once answered, the held size outlives entry changes. Held at count 5 and asked at 5, it
        // still answers after an inserted row makes the count 6; had the row come before the first
        // asking, 6 against 5 would force a new measure.
        if (!forgets && (mHeldAnswered || now == mHeldInputs)) {
            mHeldAnswered = true;
            return mHeldHint;
        }
        // The plain box has measured nothing since its showing: it measures now, as a plain one would.
        mHeld = false;
        mForgotten = true;
    }
    const QSize hint = QComboBox::sizeHint();
    // Only a measure after a forgetting is recorded: at other times the base class may answer with
    // a size it kept from older inputs.
    if (mForgotten) {
        mForgotten = false;
        mFresh = true;
        mFreshHint = hint;
        mFreshInputs = now;
    } else if (mFresh && now != mFreshInputs) {
        mFresh = false;
    }
    return hint;
}

QSize ZChoiceComboBox::minimumSizeHint() const
{
    if (mMinimum.isValid())
        return mMinimum;
    // Without a minimum length the plain box measures its minimum as its preferred size.
    if (!mPlainMinimum && minimumContentsLength() == 0) {
        const Inputs now = CurrentInputs();
        if (mHeld && !mHeldForgotten && now == mHeldInputs)
            mMinimum = mHeldHint;
        else if (!mHeld && !mForgotten && mFresh && now == mFreshInputs)
            mMinimum = mFreshHint;
        if (mMinimum.isValid())
            return mMinimum;
    }
    // From here on the base class has its own minimum, so it answers until a style change clears
    // both.
    mPlainMinimum = true;
    return QComboBox::minimumSizeHint();
}

void ZChoiceComboBox::showEvent(QShowEvent* event)
{
    // Read before the flag is set, or no showing would count as the first.
    const bool forgets = !mShownOnce && sizeAdjustPolicy() == AdjustToContentsOnFirstShow;
    mShownOnce = true;
    if (forgets) {
        const Inputs now = CurrentInputs();
        mHeld = !mForgotten && mFresh && now == mFreshInputs;
        mHeldAnswered = false;
        mHeldForgotten = false;
        mHeldHint = mFreshHint;
        mHeldInputs = now;
        // The base class drops its size in the call below, so the next one it gives is a new
        // measure.
        mForgotten = true;
        mFresh = false;
    }
    QComboBox::showEvent(event);
}

void ZChoiceComboBox::changeEvent(QEvent* event)
{
    // Counts every change event, even one that alters no size; that costs at most a new measure,
    // never a wrong size.
    ++mChanges;
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        mForgotten = true;
        mHeldForgotten = true;
    }
    if (event->type() == QEvent::StyleChange) {
        mMinimum = QSize();
        mPlainMinimum = false;
    }
    QComboBox::changeEvent(event);
}
