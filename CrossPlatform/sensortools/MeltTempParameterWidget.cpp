/*
 * Puts a caption, an edit and a unit straight into the caller's grid and treats them as one row.
 * User edits arrive in SlotEditAccepted, the only place that emits parameterChanged; SetValue and
 * SetText block this object's signals, so a caller can refill the row without starting a new edit.
 */
#include "CrossPlatform/sensortools/MeltTempParameterWidget.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QGridLayout>
#include <QLabel>

#include <cmath>

namespace {
constexpr int RangeTitleText = 42241;
constexpr int RangeText = 42242;
constexpr int EditHighest = 999999;
} // namespace

MeltTempParameterWidget::MeltTempParameterWidget(QGridLayout* grid, int row, const QString& caption,
    bool decimal, int unitId, double lowest, double highest, QObject* parent)
    : QObject(parent)
    , mDecimal(decimal)
    , mLowest(lowest)
    , mHighest(highest)
{
    mCaption = new QLabel(caption);
    // The edit's range is 0 to 999999 whatever the row's own limits are; mLowest and mHighest are
    // checked only when an edit is accepted.
    mEdit = new ZNumberEdit(decimal ? ZNumberEdit::RealKind : ZNumberEdit::NonNegativeIntegerKind, 0.0);
    if (decimal)
        mEdit->SetRange(0.0, double(EditHighest));
    else
        mEdit->SetRange(0, EditHighest);
    mUnit = new QLabel(ZHWResourceInfo::Instance().GetUnitName(unitId));
    grid->addWidget(mCaption, row, 0, 1, 2);
    grid->addWidget(mEdit, row, 2);
    grid->addWidget(mUnit, row, 3);
    connect(mEdit, &ZNumberEdit::EditAccepted, this, &MeltTempParameterWidget::SlotEditAccepted);
    SetVisible(false);
}

MeltTempParameterWidget::~MeltTempParameterWidget() = default;

void MeltTempParameterWidget::SetVisible(bool visible)
{
    mCaption->setVisible(visible);
    mEdit->setVisible(visible);
    mUnit->setVisible(visible);
}

bool MeltTempParameterWidget::IsVisible() const
{
    // isHidden tells whether this row was hidden itself. isVisible would also be false while the
    // parent is off screen.
    return !mEdit->isHidden();
}

void MeltTempParameterWidget::SetEditEnabled(bool enabled)
{
    mEdit->setEnabled(enabled);
}

void MeltTempParameterWidget::SetValue(double value)
{
    // This blocks the signals of the row, not those of mEdit: SlotEditAccepted may still run, but
    // its parameterChanged reaches nobody.
    const QSignalBlocker blocker(this);
    // An integer row drops the fraction, so 2.9 shows as 2, and shows 0 for a value that is not
    // finite.
    if (mDecimal)
        mEdit->setText(ZNumberEdit::FormatNumber(value, ZNumberEdit::DefaultPlaces));
    else
        mEdit->setText(QString::number(std::isfinite(value) ? qint64(value) : 0));
}

void MeltTempParameterWidget::SetText(const QString& text)
{
    const QSignalBlocker blocker(this);
    mEdit->setText(text);
}

QString MeltTempParameterWidget::GetText() const
{
    return mEdit->text();
}

int MeltTempParameterWidget::GetIntValue() const
{
    return mEdit->GetIntValue();
}

QString MeltTempParameterWidget::GetCaption() const
{
    return mCaption->text();
}

QString MeltTempParameterWidget::BoundText(double bound) const
{
    // The 'g' format leaves out trailing zeros: a bound of 20.0 reads "20" in the message.
    return mDecimal ? QString::number(bound, 'g', 15) : QString::number(qint64(bound));
}

void MeltTempParameterWidget::SlotEditAccepted()
{
    const double value = mEdit->GetLineEditValue();
    if (value >= mLowest && value <= mHighest) {
        emit parameterChanged();
        return;
    }
    const double bound = value < mLowest ? mLowest : mHighest;
    // A negative bound is not written into the edit, whose range starts at 0; the text stays as
    // typed and counts as accepted.
    if (bound < 0.0) {
        emit parameterChanged();
        return;
    }
    // The bound is in the edit before the message appears: 45 in a row of 1 to 30 already reads 30
    // while the user is told.
    SetValue(bound);
    ZAskRequest request;
    request.mId = QStringLiteral("MeltTempParameterRange");
    request.mKind = ZAskKind::Warning;
    request.mTitle = ZResourceManager::GetString(RangeTitleText);
    request.mText
        = ZResourceManager::GetString(RangeText).arg(GetCaption(), BoundText(mLowest), BoundText(mHighest));
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
}
