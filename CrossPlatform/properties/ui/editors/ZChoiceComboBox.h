#pragma once
#include <QComboBox>
#include <QMetaObject>
#include <QModelIndex>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QVector>

// A combo box that measures its entries once where a plain one measures them three times: a plain box
// forgets its preferred size on its first showing and measures its minimum size on its own, each time
// over every entry, although nothing that sizes it changed since the measure taken before the showing.
// The sizes answered stay those of a plain box through every change: a measure is reused only while
// every input of it is the same and the plain box would still answer it. (Not seen: an icon size or size
// policy set and set back, with no measure between, after the entries changed on a shown box.)
// Main thread.
class ZChoiceComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZChoiceComboBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What a measure of the entries depends on; fonts, styles and the like arrive as change events and
    // count as entry changes.
    struct Inputs
    {
        quint64 mChanges = 0;
        const QAbstractItemModel* mModel = nullptr;
        QModelIndex mRoot;
        int mColumn = 0;
        int mCurrent = -1;
        QSize mIconSize;
        int mMinimumLength = 0;
        SizeAdjustPolicy mPolicy = AdjustToContentsOnFirstShow;
        QString mPlaceholder;
        bool mEditable = false;
        bool mFrame = true;
        bool mFocus = false;
        bool mUnderMouse = false;
        bool mActive = false;
        QSize mStrut;

        bool operator==(const Inputs& other) const;
        bool operator!=(const Inputs& other) const { return !(*this == other); }
    };

    Inputs CurrentInputs() const;
    void WatchModel() const;

    mutable quint64 mChanges = 0;
    // Guarded: a model put in the place of a deleted one may take its address.
    mutable QPointer<QAbstractItemModel> mWatched;
    mutable QVector<QMetaObject::Connection> mWatches;

    // The plain box's preferred size is known to be measured anew at its next asking.
    mutable bool mForgotten = true;
    // The last measure, while it still equals a measure now.
    mutable bool mFresh = false;
    mutable QSize mFreshHint;
    mutable Inputs mFreshInputs;

    bool mShownOnce = false;
    // From the first showing: the measure before it stands in for the plain box's new one, and once
    // answered, for the plain box's kept one until it would forget it.
    mutable bool mHeld = false;
    mutable bool mHeldAnswered = false;
    mutable bool mHeldForgotten = false;
    QSize mHeldHint;
    Inputs mHeldInputs;

    // The minimum size taken from a measure (the plain box keeps its own until a style change).
    mutable QSize mMinimum;
    mutable bool mPlainMinimum = false;
};
