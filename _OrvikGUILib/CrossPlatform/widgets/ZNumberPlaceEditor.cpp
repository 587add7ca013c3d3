#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEditor.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberPlaceEdit.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>

#include <algorithm>

namespace {

constexpr int PlaceEditorSpacing = 2;
constexpr int PlaceEditorLabelMinimumWidth = 30;
constexpr int PlaceEditorSpinnerMaximumWidth = 18;
constexpr double PlaceEditorStartValue = 0.1;
constexpr double PlaceEditorStartMinimum = 0.001;
constexpr double PlaceEditorStartMaximum = 100000;
constexpr int PlaceEditorStartLowestPlace = -3;
constexpr int PlaceEditorStartHighestPlace = 4;

} // namespace

ZNumberPlaceEditor::ZNumberPlaceEditor(QWidget* parent, const QString& labelText, const QIcon& leftIcon,
    const QIcon& rightIcon, bool freeStepping)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(PlaceEditorSpacing);
    layout->setContentsMargins(0, 0, 0, 0);

    mPlaceEdit = new ZNumberPlaceEdit(this);
    mPlaceEdit->setProperty("PleaseResetMyFocus", true);
    mPlaceEdit->mClampToRange = mClampToRangeSwitch;
    mPlaceEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    mPlaceEdit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    mPlaceEdit->SetDigitHighlight(false);
    mPlaceEdit->SetValue(PlaceEditorStartValue);
    mPlaceEdit->SetRange(PlaceEditorStartMinimum, PlaceEditorStartMaximum);
    mPlaceEdit->SetPlaceRange(PlaceEditorStartLowestPlace, PlaceEditorStartHighestPlace);
    mPlaceEdit->SetPlace(0);
    mPlaceEdit->SetArrowKeysEnabled(true);
    connect(mPlaceEdit, &ZNumberPlaceEdit::ValueChangedByTextEdit, this,
        &ZNumberPlaceEditor::OnValueChangedByTextEdit);
    connect(mPlaceEdit, &ZNumberPlaceEdit::ValueChangedByArrowKey, this,
        &ZNumberPlaceEditor::OnValueChangedByArrowKey);
    connect(
        mPlaceEdit, &ZNumberPlaceEdit::ValueChangedByWheel, this, &ZNumberPlaceEditor::OnValueChangedByWheel);
    connect(mPlaceEdit, &ZNumberPlaceEdit::ValueChangedByConstraint, this,
        &ZNumberPlaceEditor::OnValueChangedByConstraint);
    layout->addWidget(mPlaceEdit);

    if (!labelText.isEmpty()) {
        auto* label = new QLabel(labelText, this);
        label->setTextFormat(Qt::PlainText);
        label->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumWidth(PlaceEditorLabelMinimumWidth);
        layout->addWidget(label);
    }

    mSpinner = new QSpinBox(this);
    mSpinner->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    mSpinner->setMaximumWidth(PlaceEditorSpinnerMaximumWidth);
    mSpinner->setRange(-1, 1);
    mSpinner->setValue(0);
    mSpinner->setContextMenuPolicy(Qt::NoContextMenu);
    connect(mSpinner, QOverload<int>::of(&QSpinBox::valueChanged), this, &ZNumberPlaceEditor::OnSpinnerSpun);
    layout->addWidget(mSpinner);

    QToolButton* left = MakePlaceButton(leftIcon, QStringLiteral("<"));
    connect(left, &QToolButton::clicked, this, &ZNumberPlaceEditor::OnMovePlaceValueLeft);
    QToolButton* right = MakePlaceButton(rightIcon, QStringLiteral(">"));
    connect(right, &QToolButton::clicked, this, &ZNumberPlaceEditor::OnMovePlaceValueRight);
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    layout->addWidget(rightToLeft ? right : left);
    layout->addWidget(rightToLeft ? left : right);

    setLayout(layout);
    setFocusProxy(mPlaceEdit);
    mPlaceEdit->mFreeStepping = freeStepping;
}

QToolButton* ZNumberPlaceEditor::MakePlaceButton(const QIcon& icon, const QString& fallback)
{
    auto* button = new QToolButton(this);
    if (icon.isNull())
        button->setText(fallback);
    else
        button->setIcon(icon);
    return button;
}

bool ZNumberPlaceEditor::SetRange(double minimum, double maximum)
{
    return mPlaceEdit && mPlaceEdit->SetRange(minimum, maximum);
}

bool ZNumberPlaceEditor::SetRangeAndValue(double minimum, double maximum, double value)
{
    if (!mPlaceEdit)
        return false;
    const bool ranged = mPlaceEdit->SetRange(minimum, maximum);
    return mPlaceEdit->SetValue(value) && ranged;
}

bool ZNumberPlaceEditor::SetPlaces(int lowestPlace, int highestPlace, int currentPlace, bool highlight)
{
    if (!mPlaceEdit)
        return false;
    mPlaceEdit->SetPlaceRange(lowestPlace, highestPlace);
    mPlaceEdit->SetPlace(currentPlace);
    mPlaceEdit->SetDigitHighlight(highlight);
    return true;
}

double ZNumberPlaceEditor::Value() const
{
    return mPlaceEdit ? mPlaceEdit->GetValue() : 0.0;
}

void ZNumberPlaceEditor::SetValue(double value)
{
    if (mPlaceEdit)
        mPlaceEdit->SetValue(value);
}

bool ZNumberPlaceEditor::SetIntRange(int minimum, int maximum)
{
    return mPlaceEdit && mPlaceEdit->SetRange(minimum, maximum);
}

bool ZNumberPlaceEditor::SetIntRangeAndValue(int minimum, int maximum, int value)
{
    if (!mPlaceEdit)
        return false;
    const bool ranged = mPlaceEdit->SetRange(std::max(minimum, 0), maximum);
    return mPlaceEdit->SetValue(value) && ranged;
}

int ZNumberPlaceEditor::IntValue() const
{
    return mPlaceEdit ? mPlaceEdit->GetIntValue() : 0;
}

void ZNumberPlaceEditor::SetClampToRange(bool clamp)
{
    mClampToRangeSwitch = clamp;
    if (mPlaceEdit)
        mPlaceEdit->mClampToRange = clamp;
}

void ZNumberPlaceEditor::OnValueChangedByTextEdit()
{
    emit ValueChanged(Value(), TextInput);
}

void ZNumberPlaceEditor::OnValueChangedByArrowKey()
{
    emit ValueChanged(Value(), ArrowKeyInput);
}

void ZNumberPlaceEditor::OnValueChangedByWheel()
{
    emit ValueChanged(Value(), WheelInput);
}

void ZNumberPlaceEditor::OnValueChangedByConstraint()
{
    emit ValueChanged(Value(), ConstraintInput);
}

void ZNumberPlaceEditor::OnSpinnerSpun(int value)
{
    if (value == 0 || !mPlaceEdit)
        return;
    const QString before = mPlaceEdit->text();
    if (value > 0)
        mPlaceEdit->StepUp();
    else
        mPlaceEdit->StepDown();
    // Back to rest, so that every click of an arrow is one step.
    mSpinner->setValue(0);
    if (mPlaceEdit->text() != before)
        emit ValueChanged(Value(), SpinnerInput);
}

void ZNumberPlaceEditor::OnMovePlaceValueLeft()
{
    if (!mPlaceEdit)
        return;
    mPlaceEdit->MovePlaceLeft();
    mPlaceEdit->setFocus(Qt::OtherFocusReason);
}

void ZNumberPlaceEditor::OnMovePlaceValueRight()
{
    if (!mPlaceEdit)
        return;
    mPlaceEdit->MovePlaceRight();
    mPlaceEdit->setFocus(Qt::OtherFocusReason);
}
