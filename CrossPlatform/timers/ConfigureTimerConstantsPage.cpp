/*
 * Builds a row per constant from the set-up model and remembers, beside each editor, the text it
 * showed and the constant behind it. These lists share the row as index, and comparing against
 * them separates typed values from untouched ones when constants go back to the model. A constant
 * changed in the hardware arrives as an event and rewrites its row, the remembered pair and the
 * model together. InitializePage fills the lists and starts them afresh on each call.
 */
#include "CrossPlatform/timers/ConfigureTimerConstantsPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZLineEdit.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/manager/OrvikHardware.h"
#include "hardware/manager/events/SensorConstantEventArgs.h"
#include "hardware/measurements/IMeasurement.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRegularExpression>

namespace {

constexpr int ConstantsPrompt = 17007;
constexpr int NoConstantsText = 17026;
constexpr int SpeedGateConstantText = 17066;
// The UK gate code of speed wanted with gate order 2: its first constant is named for it.
constexpr int SpeedGateCode = 10;
constexpr int ShownDecimals = 6;

} // namespace

ConfigureTimerConstantsPage::ConfigureTimerConstantsPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(ConstantsPrompt));
    mFrame = new QFrame(this);
    mFrame->setObjectName(QStringLiteral("WizardItemListFrame"));
    mGrid = new QGridLayout(mFrame);
    SetContentWidget(mFrame);
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorConstantChanged.AddHandler(
            ZTwoArgDelegate(this, &ConfigureTimerConstantsPage::OnSensorConstantEvent));
}

ConfigureTimerConstantsPage::~ConfigureTimerConstantsPage()
{
    // The delegate is built from the same object and method as in the constructor, which is how
    // the handler to remove is named.
    if (OrvikHardware* hub = OrvikHardware::AvailableInstance())
        hub->OnSensorConstantChanged.RemoveHandler(
            ZTwoArgDelegate(this, &ConfigureTimerConstantsPage::OnSensorConstantEvent));
}

int ConfigureTimerConstantsPage::NextId() const
{
    return TimerSetupWizard::NamePage;
}

namespace {

QString WithoutWhiteSpace(const QString& text)
{
    // White space inside the text goes too, so "1 234" is read as 1234.
    static const QRegularExpression space(QStringLiteral("\\s+"));
    return QString(text).remove(space);
}

} // namespace

bool ConfigureTimerConstantsPage::ReadValue(const QString& text, double& value)
{
    // With a point as separator, "1.5" holds one and passes, while "1.2.3" holds two and is
    // refused even if the parser took it. The parser may have written to value by then, so callers
    // use it only when the result is true.
    const QString typed = WithoutWhiteSpace(text);
    const QString separator = ZNumberFormatter::GetDecimalSeparator();
    // A number past the double range is refused as text that is no number is.
    return !typed.isEmpty() && ZNumberFormatter::ParseTypedNumberText(typed, value)
        && (separator.isEmpty() || typed.count(separator) <= 1);
}

void ConfigureTimerConstantsPage::InitializePage()
{
    // takeAt hands over the layout item but does not delete its widget, so both are deleted here.
    // The lists below are cleared along with them, as they would otherwise keep pointers to
    // deleted editors.
    while (QLayoutItem* item = mGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    mConstantEditors.clear();
    mShownTexts.clear();
    mShownConstants.clear();
    QStringList names;
    QStringList units;
    QVector<bool> editable;
    TimerSetupHelper* helper = GetHelper();
    helper->CheckConstants(names, units, mShownConstants, editable);
    mHasConstants = !names.isEmpty();
    mEditableCount = 0;
    // Having at least one name is checked first, because names[0] needs an entry.
    if (mHasConstants && helper->GetGateOrder() == SpeedGateCode)
        names[0] = ZResourceManager::GetString(SpeedGateConstantText);
    for (int row = 0; row < names.size(); ++row) {
        // Constant names come from the catalog and from files: never markup.
        auto* name = new QLabel(mFrame);
        name->setTextFormat(Qt::PlainText);
        name->setText(names[row]);
        name->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        mGrid->addWidget(name, row, 0, Qt::AlignLeft | Qt::AlignVCenter);
        auto* editor = new ZLineEdit(mFrame);
        editor->setObjectName(QStringLiteral("TimerConstantEditor"));
        const double value = mShownConstants.value(row).value;
        editor->setText(ZNumberFormatter::FormatDouble(value, true, ShownDecimals, true, false));
        // A row without a flag counts as editable, and one without a constant above shows a
        // default one. The count of free rows decides whether the page is needed.
        const bool free = editable.value(row, true);
        editor->setEnabled(free);
        mEditableCount += free ? 1 : 0;
        editor->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
        // textEdited is sent for the user's typing and not for setText, so a value written by
        // OnSensorConstantEvent does not come back as an edit.
        connect(editor, &ZLineEdit::textEdited, this, &ConfigureTimerConstantsPage::OnParameterValueEdited);
        mGrid->addWidget(editor, row, 1, Qt::AlignLeft | Qt::AlignVCenter);
        auto* unit = new QLabel(mFrame);
        unit->setTextFormat(Qt::PlainText);
        unit->setText(units.value(row));
        mGrid->addWidget(unit, row, 2);
        mConstantEditors.append(editor);
        // Taken from the editor rather than from the formatted string, so that the later
        // comparison is with what the editor really holds.
        mShownTexts.append(editor->text());
    }
    // Pads or trims the constants to one per editor, which keeps the index shared by the lists
    // valid.
    mShownConstants.resize(mConstantEditors.size());
    if (!mHasConstants)
        mGrid->addWidget(new QLabel(ZResourceManager::GetString(NoConstantsText), mFrame), 0, 0);
}

void ConfigureTimerConstantsPage::OnParameterValueEdited(const QString&)
{
    // The model is updated before the signal, so that whoever asks IsComplete in answer to it
    // meets the new constants.
    if (GetHelper()->IsEditingExistingTimer())
        ApplyConstants();
    emit completeChanged();
}

void ConfigureTimerConstantsPage::ApplyConstants()
{
    QVector<TimerConstant> constants;
    for (int index = 0; index < mConstantEditors.size(); ++index) {
        const QString text = mConstantEditors[index]->text();
        // A value such as 0.12345678 can be shown rounded to six decimals. Reading that text back
        // would lose the remaining digits, so unchanged text returns the stored constant.
        if (text == mShownTexts.value(index)) {
            constants.append(mShownConstants.value(index));
            continue;
        }
        // Text that is no number leaves the model's value; the page stays incomplete meanwhile.
        double value = 0.0;
        constants.append(
            ReadValue(text, value) ? TimerConstant { value, QString() } : mShownConstants.value(index));
    }
    GetHelper()->SetConstants(constants);
}

bool ConfigureTimerConstantsPage::AreValuesReadable() const
{
    double value = 0.0;
    // Disabled and untouched editors are checked as well, and one unreadable text is enough to
    // hold the page incomplete.
    for (ZLineEdit* editor : mConstantEditors) {
        if (!ReadValue(editor->text(), value))
            return false;
    }
    return true;
}

bool ConfigureTimerConstantsPage::IsComplete() const
{
    return GetHelper()->IsSelectedTimerValid() && AreValuesReadable();
}

void ConfigureTimerConstantsPage::OnSensorConstantEvent(
    Korvel::IKorvel&, Korvel::SensorConstantEventArgs& args)
{
    if (!args.mMeasurement || !GetHelper()->IsCurrentTimerSensor(args.mSensor))
        return;
    // The editors stand in the order of the sensor's constants, as the model's constants do.
    const int position = args.mSensor->GetConstants().indexOf(args.mMeasurement);
    // The position is -1 when the measurement is not among the sensor's constants, and it can pass
    // the last row when the sensor has more constants than the page shows.
    if (position < 0 || position >= mConstantEditors.size())
        return;
    const TimerConstant constant { args.mMeasurement->GetConstantValue(), QString() };
    // As the page shows every constant, in the program's own separator, so that it reads back.
    mConstantEditors[position]->setText(
        ZNumberFormatter::FormatDouble(constant.value, true, ShownDecimals, true, false));
    // Remembering the new text makes the row count as untouched; otherwise ApplyConstants would
    // take the rounded text for a typed value.
    mShownTexts[position] = mConstantEditors[position]->text();
    mShownConstants[position] = constant;
    GetHelper()->SetConstantValue(position, constant);
}
