/*
 * Builds a grid with one header row and one row per shown parameter, filled from the fit at
 * construction. Edits flow the other way: a changed text or clicked lock reaches a slot here,
 * which finds the parameter through the sender's index, lets BeginEdit have the panel take its
 * snapshot, and only then reports the new value or lock to the panel. The widget itself never
 * writes to the fit. Row signals can be blocked while the edits and locks are filled by code.
 */
#include "CrossPlatform/graphtools/CurveFitTermWidget.h"

#include "CrossPlatform/graphtools/CheckBox.h"
#include "CrossPlatform/graphtools/InitialValueTextBox.h"
#include "CrossPlatform/graphtools/SelectableCurveFitLabel.h"
#include "CrossPlatform/graphtools/VNCurveFitEditor.h"
#include "_OrvikGUILib/CrossPlatform/graphtools/ICurveFitControls.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/numeric/NumericTolerance.h"

#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>

namespace {

constexpr int TermInitialHeaderTextId = 18119;
constexpr int TermLockHeaderTextId = 18139;
constexpr int TermFittedHeaderTextId = 18130;
constexpr int TermInitialValueTextId = 18133;
constexpr int TermUncertaintyTextId = 18134;
constexpr int TermRowSpacing = 10;
constexpr int TermInitialValueWidth = 70;
constexpr int TermValueMaximumWidth = 120;
constexpr int TermUncertaintyMaximumWidth = 75;

// The object name is the same for every header, so a style sheet can address them together.
QLabel* TermHeaderLabel(int textId, QWidget* parent)
{
    auto* label = new QLabel(ZResourceManager::GetString(textId), parent);
    label->setObjectName(QStringLiteral("ParameterHeaderLabel"));
    return label;
}

} // namespace

// Columns are 0 abbreviation, 1 initial value, 2 lock, 3 fitted value, 4 uncertainty. The
// validator is a child of this widget and is shared by all the edits.
CurveFitTermWidget::CurveFitTermWidget(VNCurveFitEditor* panel, ICurveFitControls* fit, QWidget* parent)
    : QFrame(parent)
    , mPanel(panel)
    , mFit(fit)
    , mValidator(new ZDoubleValidator(this))
{
    auto* grid = new QGridLayout(this);
    grid->setSpacing(TermRowSpacing);
    grid->addWidget(TermHeaderLabel(TermInitialHeaderTextId, this), 0, 1);
    QLabel* lockHeader = TermHeaderLabel(TermLockHeaderTextId, this);
    lockHeader->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    grid->addWidget(lockHeader, 0, 2, Qt::AlignCenter);
    grid->addWidget(TermHeaderLabel(TermFittedHeaderTextId, this), 0, 3);
    // Takes up the spare width in the last column, so that the other columns stay together at the
    // left.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Fixed), 0, 4);
    if (!mFit)
        return;
    // Formatter 0 writes the fitted values and formatter 1 the uncertainties; the initial values
    // use neither.
    ZNumberFormatter valueFormat = mFit->GetNumberFormatter(0);
    ZNumberFormatter uncertaintyFormat = mFit->GetNumberFormatter(1);
    for (int index = 0; index < mFit->GetCountOfShownParameters(); ++index) {
        // Row 0 holds the headers, so parameter 0 is in row 1 and parameter 2 in row 3. The edit
        // and lock keep the plain index, which the slots read back.
        const int row = index + 1;
        auto* abbreviation = new QLabel(mFit->GetParameterAbbreviation(index), this);
        grid->addWidget(abbreviation, row, 0, Qt::AlignCenter);
        mAbbreviations.append(abbreviation);

        auto* edit = new InitialValueTextBox(index, this);
        edit->setFixedWidth(TermInitialValueWidth);
        edit->setValidator(mValidator);
        // Connected before the slot below, so listeners of SignalTextChanged hear of a typed text
        // before the panel is given its value.
        connect(edit, &QLineEdit::textChanged, this, &CurveFitTermWidget::SignalTextChanged);
        edit->setText(ZResourceManager::GetString(TermInitialValueTextId)
                          .replace(QLatin1String("%1"),
                              ZNumberFormatter::FormatDouble(
                                  mFit->GetParameterInitialValue(index), true, 6, true, false)));
        // Connected after the text is set, so that filling the edit is no edit.
        connect(edit, &QLineEdit::textChanged, this, &CurveFitTermWidget::SlotTextEdited);
        grid->addWidget(edit, row, 1, Qt::AlignCenter);
        mInitialValues.append(edit);

        auto* lock = new CheckBox(index, this);
        lock->setChecked(mFit->IsParameterLocked(index));
        // clicked comes from the user's click and not from setChecked, so setting a box from the
        // fit never counts as an edit. The slot is connected first: the panel knows the new lock
        // by the time SignalLockChanged goes out.
        connect(lock, &QCheckBox::clicked, this, &CurveFitTermWidget::SlotLockChecked);
        connect(lock, &QCheckBox::clicked, this, &CurveFitTermWidget::SignalLockChanged);
        grid->addWidget(lock, row, 2, Qt::AlignCenter);
        mLocks.append(lock);

        auto* value = new SelectableCurveFitLabel(this);
        SelectableCurveFitLabel::SetElidedValue(
            value, valueFormat.FormatValue(mFit->GetParameterResult(index)));
        value->setMaximumWidth(TermValueMaximumWidth);
        grid->addWidget(value, row, 3, Qt::AlignCenter);
        mValues.append(value);

        auto* uncertainty = new SelectableCurveFitLabel(this);
        // A parameter without a valid uncertainty gets an empty label rather than a formatted
        // invalid number; the label is still appended, which keeps all the lists aligned by
        // parameter index.
        const double error = mFit->GetParameterUncertainty(index);
        SelectableCurveFitLabel::SetElidedValue(uncertainty,
            IsValidNumber(error) ? ZResourceManager::GetString(TermUncertaintyTextId)
                                       .replace(QLatin1String("%1"), uncertaintyFormat.FormatValue(error))
                                 : QString());
        uncertainty->setMaximumWidth(TermUncertaintyMaximumWidth);
        grid->addWidget(uncertainty, row, 4);
        mUncertainties.append(uncertainty);
    }
}

// QString::number writes in the C locale whatever the program's language, so its signs are swapped
// one character at a time. 1234567 gives "1.23457e+06", whose point, "e" and plus are each
// replaced by the language's own text while the digits pass through. Replacing in a single pass
// keeps a text just inserted from being replaced again.
QString CurveFitTermWidget::TypedText(double value)
{
    const QString plain = QString::number(value, 'g', 6);
    QString text;
    for (const QChar c : plain) {
        if (c == QLatin1Char('.'))
            text += ZNumberFormatter::GetDecimalSeparator();
        else if (c == QLatin1Char('-'))
            text += ZNumberFormatter::GetMinusText();
        else if (c == QLatin1Char('+'))
            text += ZNumberFormatter::GetPlusText();
        else if (c == QLatin1Char('e'))
            text += ZNumberFormatter::GetExponentMarkerE();
        else
            text += c;
    }
    return text;
}

// While blocked, neither the slots here nor the forwarded signals run, so code can fill the rows
// without starting an edit. Blocking is not counted: one call with false unblocks, however many
// calls with true came before.
void CurveFitTermWidget::BlockRowSignals(bool block)
{
    for (InitialValueTextBox* edit : qAsConst(mInitialValues))
        edit->blockSignals(block);
    for (CheckBox* lock : qAsConst(mLocks))
        lock->blockSignals(block);
}

// Brings only the lock boxes back to the fit's state; the texts of the initial values are not
// touched here.
void CurveFitTermWidget::SlotResetButtonClicked()
{
    if (!mFit)
        return;
    for (CheckBox* lock : qAsConst(mLocks))
        lock->setChecked(mFit->IsParameterLocked(lock->GetIndex()));
}

// Does its work once per series of edits, until SetAwaitingFirstEdit(true) arms it again. The
// slots call it before they report the change, since a snapshot taken afterwards would already
// contain the edit that Cancel has to take back.
void CurveFitTermWidget::BeginEdit()
{
    if (!mAwaitingFirstEdit || !mPanel)
        return;
    // Cleared before the panel is called, so an edit signalled from within those calls cannot take
    // a second snapshot.
    mAwaitingFirstEdit = false;
    mPanel->TakeParameterSnapshot();
    mPanel->EnableCancel();
}

// Works only when called through a signal: sender() names the edit, and a direct call finds none
// and returns.
void CurveFitTermWidget::SlotTextEdited(const QString& newText)
{
    auto* edit = dynamic_cast<InitialValueTextBox*>(sender());
    if (!mFit || !edit || !mPanel)
        return;
    // Read as the language writes numbers: "1,5" is 1.5 where the comma is the decimal sign.
    QString text = newText;
    // validate takes its text by reference and may change it, hence the copy; the number is parsed
    // from the text as typed. Both checks must pass. Otherwise the panel gets false with 0.0,
    // where the 0.0 is a filler and not a typed zero.
    int position = 0;
    double value = 0.0;
    const bool parsed = mValidator->validate(text, position) == QValidator::Acceptable
        && ZNumberFormatter::ParseTypedNumberText(newText.trimmed(), value);
    BeginEdit();
    mPanel->InitialValueEdited(edit->GetIndex(), parsed, parsed ? value : 0.0);
}

// Like SlotTextEdited it depends on sender(), and takes the snapshot before the panel hears of the
// lock.
void CurveFitTermWidget::SlotLockChecked(bool checked)
{
    auto* lock = dynamic_cast<CheckBox*>(sender());
    if (!mFit || !lock || !mPanel)
        return;
    BeginEdit();
    mPanel->LockEdited(lock->GetIndex(), checked);
}
