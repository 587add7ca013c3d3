/*
 * Turns the fields of the range dialog into definition text and keeps OK in step with them. SetUp
 * copies the stored values into the widgets, and from then on each text or mode change runs
 * through OnEditTextChanged, which rewrites the format label from RangeText and then re-evaluates
 * OK. The stored start and end stay as the fallback for fields that cannot be used, while
 * RangeText writes the step it reads back into its member. The setters write members only, so they
 * must run before SetUp.
 */
#include "CrossPlatform/calculatorui/editors/ModelRangeDialog.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZDoubleValidator.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace {
// IsInfinityText accepts this only directly after a plus or minus; the bare symbol does not read
// as a bound.
const QChar InfinitySign(0x221E);

bool ContainsDigit(const QString& text)
{
    for (const QChar c : text) {
        if (c.isDigit())
            return true;
    }
    return false;
}

// In right-to-left layout a sign typed after a bare symbol belongs in front of it.
void MoveTrailingNegativeSign(QString& text)
{
    // With "-" as the minus string, "∞-" becomes "-∞", while "5-" stays as it is because it holds
    // a digit. An empty minus string must stop here, as every text ends with it.
    const QString minus = ZResourceManager::GetString(9055);
    if (minus.isEmpty() || ContainsDigit(text) || !text.endsWith(minus))
        return;
    text.chop(minus.size());
    text.prepend(minus);
}
} // namespace

ModelRangeDialog::ModelRangeDialog(QWidget* parent, bool editMode)
    : QDialog(parent)
{
    // In edit mode the widget pointers and mModeGroup stay null until EnsureSetUp, so the caller
    // can still replace the default values.
    if (!editMode)
        SetUp();
}

ModelRangeDialog::~ModelRangeDialog() = default;

void ModelRangeDialog::SetStepSize(double stepSize)
{
    // -0.5 is kept as 0.5: the direction comes from comparing start and end in RangeText, which
    // writes the sign itself.
    mStepSize = std::fabs(stepSize);
}

QString ModelRangeDialog::FormatBound(double value)
{
    return ZNumberFormatter::FormatDouble(value, true, 6, true, false);
}

bool ModelRangeDialog::IsInfinityText(const QString& text)
{
    return text.size() == 2 && (text.at(0) == QLatin1Char('+') || text.at(0) == QLatin1Char('-'))
        && text.at(1) == InfinitySign;
}

void ModelRangeDialog::SetUp()
{
    setupUi(this);
    AllRealNumbers->hide();
    startLabel->setText(ZResourceManager::GetString(15474));
    endLabel->setText(ZResourceManager::GetString(15475));

    // The text is set before the signal is connected, so filling in the start and end does not run
    // the handler on a half-built dialog.
    const auto setUpBound = [this](QLineEdit* edit, double value) {
        edit->setValidator(new ZDoubleValidator(this));
        edit->setText(FormatBound(value));
        connect(edit, &QLineEdit::textChanged, this, &ModelRangeDialog::OnEditTextChanged);
    };
    setUpBound(startValue, mStart);
    setUpBound(endValue, mEnd);

    stepCount->setValidator(new QIntValidator(1, 10000000, this));
    // A stored count below 1 would fail the validator and block OK, so it is shown as 100.
    stepCount->setText(ZNumberFormatter::IntegerToString(mStepCount >= 1 ? mStepCount : 100, false, false));
    connect(stepCount, &QLineEdit::textEdited, this, &ModelRangeDialog::OnEditTextChanged);

    stepSize->setValidator(new ZDoubleValidator(0.001, 10000000, 3, this));
    // A stored step of 0 lies below the validator's minimum of 0.001 and is shown as 1.
    stepSize->setText(FormatBound(mStepSize != 0 ? mStepSize : 1.0));
    connect(stepSize, &QLineEdit::textEdited, this, &ModelRangeDialog::OnEditTextChanged);
    // Scripts and paste set the text without an edit signal; OK must follow them too.
    connect(stepCount, &QLineEdit::textChanged, this, &ModelRangeDialog::UpdateAcceptButton);
    connect(stepSize, &QLineEdit::textChanged, this, &ModelRangeDialog::UpdateAcceptButton);

    mFormatLabel = formatLabel;
    // Doubles as the mark that set-up has run: EnsureSetUp and UpdateAcceptButton both test it.
    // The button ids are the mode numbers, so checkedId compares directly with mMode.
    mModeGroup = new QButtonGroup(this);
    const auto addMode = [this](const char* name, int textId, int id) {
        if (auto* button = findChild<QRadioButton*>(QString::fromLatin1(name))) {
            button->setText(ZResourceManager::GetString(textId));
            mModeGroup->addButton(button, id);
        }
    };
    addMode("radio_count", 15476, 0);
    addMode("radio_size", 15477, 1);
    addMode("radio_all", 15478, 2);
    if (mModeGroup->checkedId() != mMode) {
        if (QAbstractButton* button = mModeGroup->button(mMode))
            button->setChecked(true);
    }
    // Called by hand because idClicked answers only to clicks, not to setChecked. This first call
    // enables the right step field and fills the hint, the format label and the OK state.
    OnRadioButtonSelected(mMode);
    connect(mModeGroup, &QButtonGroup::idClicked, this, &ModelRangeDialog::OnRadioButtonSelected);
    setWindowTitle(ZResourceManager::GetString(15483));
}

void ModelRangeDialog::EnsureSetUp()
{
    if (!mModeGroup)
        SetUp();
}

void ModelRangeDialog::OnUseAllRealNumbers(bool)
{
}

void ModelRangeDialog::NormaliseBoundEdit(QLineEdit* edit, double stored) const
{
    // Read as the bound is read when the range is taken, in the program's language: "0,75" in German.
    if (!BoundReads(edit->text()))
        edit->setText(FormatBound(stored));
}

void ModelRangeDialog::OnRadioButtonSelected(int id)
{
    QString hint;
    if (id == 1) {
        hint = ZResourceManager::GetJoinedStrings(15486, 15487, false);
        stepSize->setEnabled(true);
        stepCount->setEnabled(false);
    } else if (id == 0) {
        hint = ZResourceManager::GetString(15479);
        stepCount->setEnabled(true);
        stepSize->setEnabled(false);
    } else {
        stepCount->setEnabled(false);
        stepSize->setEnabled(false);
    }
    hintLabel->setText(hint);
    // A step count needs both bounds, a step size only the start, so with a step size an
    // unfinished end is left alone.
    if (id == 0 || id == 1)
        NormaliseBoundEdit(startValue, mStart);
    if (id == 0)
        NormaliseBoundEdit(endValue, mEnd);
    OnEditTextChanged(QString());
}

void ModelRangeDialog::OnEditTextChanged(const QString&)
{
    if (mFormatLabel)
        mFormatLabel->setText(ZResourceManager::GetString(15482) + RangeText());
    UpdateAcceptButton();
}

bool ModelRangeDialog::BoundReads(const QString& text) const
{
    if (IsInfinityText(text))
        return true;
    // A sign or a point alone is text on its way to a number, not one.
    bool error = false;
    // "-" or an empty field has no digit and fails whatever the parser reports; "+∞" has already
    // passed above.
    ZNumberFormatter::ParseNumberText(text, &error);
    return ContainsDigit(text) && !error;
}

void ModelRangeDialog::UpdateAcceptButton()
{
    // Text changes can arrive before the mode group exists; without it there is no mode to judge
    // the step by.
    if (!buttonBox || !mModeGroup)
        return;
    bool acceptable = BoundReads(startValue->text()) && BoundReads(endValue->text());
    const int mode = mModeGroup->checkedId();
    // Only the step field of the chosen mode counts, so a bad value in the disabled one does not
    // block OK.
    if (mode == 0)
        acceptable = acceptable && stepCount->hasAcceptableInput();
    else if (mode == 1)
        acceptable = acceptable && stepSize->hasAcceptableInput();
    if (QPushButton* ok = buttonBox->button(QDialogButtonBox::Ok))
        ok->setEnabled(acceptable);
}

QString ModelRangeDialog::RangeText()
{
    // Yields both the number, for comparing, and the text, for the result. Readable text is kept
    // as the user typed it; text that fails to parse is rewritten from the number the parser
    // returned. Before set-up there are no fields, and the stored value serves for both.
    const auto readBound = [](QLineEdit* edit, double stored, QString& text) {
        if (!edit) {
            text = FormatBound(stored);
            return stored;
        }
        text = edit->text();
        if (IsInfinityText(text))
            return text.at(0) == QLatin1Char('-') ? -HUGE_VAL : HUGE_VAL;
        bool error = false;
        const double value = ZNumberFormatter::ParseNumberText(text, &error);
        if (error)
            text = FormatBound(value);
        return value;
    };
    QString startText;
    QString endText;
    double start = readBound(startValue, mStart, startText);
    const double end = readBound(endValue, mEnd, endText);

    QString stepPart;
    switch (mModeGroup ? mModeGroup->checkedId() : -1) {
    case 0:
        // An empty field gives 0 here; the label may show that while UpdateAcceptButton keeps OK
        // disabled.
        mStepCount = stepCount->text().toInt();
        // A count cannot divide an endless range, so an infinite bound is replaced by the stored
        // one.
        if (!std::isfinite(start))
            startText = FormatBound(mStart);
        if (!std::isfinite(end))
            endText = FormatBound(mEnd);
        stepPart = ZNumberFormatter::IntegerToString(mStepCount, false, false);
        break;
    case 1:
        mStepSize = ZNumberFormatter::ParseNumberText(stepSize->text());
        // Stepping needs a finite start, and the number is replaced along with the text because
        // the sign below depends on it. With "-∞" typed, a stored start of 0 and an end of 5, the
        // range starts at 0 and steps upwards. An infinite end is kept.
        if (!std::isfinite(start)) {
            start = mStart;
            startText = FormatBound(mStart);
        }
        // Start 10 and end 0 give a minus; equal bounds give a plus.
        stepPart = QLatin1String(end >= start ? "+" : "-") + FormatBound(mStepSize);
        break;
    default:
        break;
    }
    if (QApplication::layoutDirection() == Qt::RightToLeft) {
        MoveTrailingNegativeSign(startText);
        MoveTrailingNegativeSign(endText);
    }
    // Start 0, end 10 and a count of 100 give "{0 .. 10;100}". Without a step the semicolon stays,
    // with nothing after it.
    return QLatin1Char('{') + startText + QLatin1String(" .. ") + endText + QLatin1Char(';') + stepPart
        + QLatin1Char('}');
}
