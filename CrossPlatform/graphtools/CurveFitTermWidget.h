#pragma once
#include <QFrame>
#include <QList>

class CheckBox;
class ICurveFitControls;
class InitialValueTextBox;
class QLabel;
class VNCurveFitEditor;
class ZDoubleValidator;

// The parameter rows of the curve-fit editor: per parameter its abbreviation, the edit of its initial
// value, its lock, its fitted value and its uncertainty. An edit takes and shows numbers as the
// program's language writes them (a decimal comma in German); a text that is no such number counts
// as no value. The first edit after the rows were built (or after Try Fit or Cancel) makes the panel
// take its snapshot. Main thread only.
class CurveFitTermWidget : public QFrame
{
    Q_OBJECT

public:
    // Neither is owned; without a fit only the header row is shown.
    CurveFitTermWidget(VNCurveFitEditor* panel, ICurveFitControls* fit, QWidget* parent);

    bool IsAwaitingFirstEdit() const { return mAwaitingFirstEdit; }
    void SetAwaitingFirstEdit(bool awaiting) { mAwaitingFirstEdit = awaiting; }
    const QList<InitialValueTextBox*>& GetInitialValueEdits() const { return mInitialValues; }
    const QList<CheckBox*>& GetLockBoxes() const { return mLocks; }
    const QList<QLabel*>& GetValueLabels() const { return mValues; }
    const QList<QLabel*>& GetUncertaintyLabels() const { return mUncertainties; }
    ZDoubleValidator* GetValidator() const { return mValidator; }
    // A value as an edit shows it: six significant digits in the language's own number form.
    static QString TypedText(double value);
    // Blocks or unblocks the signals of every edit and lock box.
    void BlockRowSignals(bool block);

signals:
    void SignalTextChanged(const QString& text);
    void SignalLockChanged(bool locked);

public slots:
    void SlotResetButtonClicked();
    void SlotTextEdited(const QString& newText);
    void SlotLockChecked(bool checked);

private:
    void BeginEdit();

    VNCurveFitEditor* mPanel;
    ICurveFitControls* mFit;
    bool mAwaitingFirstEdit = true;
    ZDoubleValidator* mValidator;
    QList<InitialValueTextBox*> mInitialValues;
    QList<CheckBox*> mLocks;
    QList<QLabel*> mAbbreviations;
    QList<QLabel*> mValues;
    QList<QLabel*> mUncertainties;
};
