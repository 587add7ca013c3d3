/*
 * Turns three check boxes and a gate order menu into one gate code and a bit mask for the setup
 * helper. The highest ticked kind gives a row, kept in mKindRow, and the row together with the
 * selected timer decides which orders the menu offers. InitializePage sets the boxes from the
 * timer id or from the code stored in an open timer, then builds the menu. Box changes rebuild the
 * menu when the row changes, and leaving the page forwards passes the result to the helper.
 */
#include "CrossPlatform/timers/SelectUKTimerGateOrderPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/core/language/ZResourceManager.h"
#include "hardware/manager/ISensor.h"
#include "hardware/measurements/IMeasurement.h"

#include <QCheckBox>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int GateOrderPrompt = 17057;
constexpr int TimeBoxText = 17058;
constexpr int SpeedBoxText = 17059;
constexpr int AccelerationBoxText = 17060;
constexpr int FirstOrderText = 17061;
constexpr int GateOrderButtonHeight = 64;
// Lies outside the ranges InitializePage assigns to the rows (up to 7, 15 and 31), so a stored 32
// leaves the boxes at their defaults.
constexpr int NoGateCode = 32;
constexpr int TwoGateUKTimer = 23050;
constexpr int OneOrderUKTimer = 23051;
constexpr int OrderedUKTimer = 23052;
constexpr int AccelerationUKTimer = 23053;
// Gate codes by kind row and gate order.
constexpr int GateCodes[3][5] = { { 0, 1, 2, 3, 0 }, { 8, 9, 10, 11, 8 }, { 16, 17, 18, 19, 20 } };

} // namespace

SelectUKTimerGateOrderPage::SelectUKTimerGateOrderPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    SetTitleText(ZResourceManager::GetString(GateOrderPrompt));
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("WizardItemListFrame"));
    // The layout installs itself on the frame. It has to exist before the boxes are added, since
    // they and the button go in through frame->layout().
    new QVBoxLayout(frame);
    // Must come before the boxes are made: AddMeasurementKindCheckBox finds its parent through
    // GetContentWidget().
    SetContentWidget(frame);
    mTimeBox = AddMeasurementKindCheckBox(ZResourceManager::GetString(TimeBoxText), true);
    mSpeedBox = AddMeasurementKindCheckBox(ZResourceManager::GetString(SpeedBoxText), true);
    mAccelerationBox = AddMeasurementKindCheckBox(ZResourceManager::GetString(AccelerationBoxText), true);
    mGateOrderButton = new QPushButton(frame);
    mGateOrderButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mGateOrderButton->setMinimumHeight(GateOrderButtonHeight);
    mGateOrderMenu = new QMenu(mGateOrderButton);
    mGateOrderMenu->setObjectName(QStringLiteral("TimerChoicesMenu"));
    mGateOrderButton->setMenu(mGateOrderMenu);
    connect(mGateOrderMenu, &QMenu::triggered, this, &SelectUKTimerGateOrderPage::OnGateOrderSelected);
    frame->layout()->addWidget(mGateOrderButton);
}

QCheckBox* SelectUKTimerGateOrderPage::AddMeasurementKindCheckBox(const QString& text, bool checked)
{
    QWidget* frame = GetContentWidget();
    auto* box = new QCheckBox(text, frame);
    // Ticked before the signal is connected. Otherwise the slot would run while the constructor is
    // still making the boxes, and KindRow() would use a box pointer that is still null.
    box->setChecked(checked);
    frame->layout()->addWidget(box);
    connect(box, &QCheckBox::stateChanged, this, &SelectUKTimerGateOrderPage::OnCheckBoxStateChanged);
    return box;
}

int SelectUKTimerGateOrderPage::GateCode(int row, int order)
{
    // Row 1 with order 2 gives 10 and row 2 with order 4 gives 20. In rows 0 and 1, order 4 gives
    // the same code as order 0. A row or order outside the table gives 32.
    if (row < 0 || row > 2 || order < 0 || order > 4)
        return NoGateCode;
    return GateCodes[row][order];
}

int SelectUKTimerGateOrderPage::KindRow() const
{
    // The highest kind wins: time and speed give row 1, and adding acceleration gives 2. With
    // nothing ticked the row is 0, but IsComplete() then holds the page.
    return mAccelerationBox->isChecked() ? 2 : mSpeedBox->isChecked() ? 1 : 0;
}

void SelectUKTimerGateOrderPage::InitializePage()
{
    TimerSetupHelper* helper = GetHelper();
    mTimeBox->setEnabled(true);
    mTimeBox->setChecked(true);
    mSpeedBox->setEnabled(true);
    mSpeedBox->setChecked(true);
    const int id = helper->GetSelectedTimerId();
    if (id == TwoGateUKTimer) {
        mAccelerationBox->setEnabled(false);
        mAccelerationBox->setChecked(false);
        // Set by hand because setChecked() sends no signal when the box already has that state,
        // and the slot would then not update the row.
        mKindRow = 1;
    } else {
        // The box starts ticked for the other timers; for 23053 it is also locked, so acceleration
        // cannot be dropped.
        mAccelerationBox->setEnabled(id != AccelerationUKTimer);
        mAccelerationBox->setChecked(true);
        mKindRow = 2;
    }
    bool editing = false;
    int stored = NoGateCode;
    Korvel::ISensor* sensor = helper->GetCurrentSensor();
    if (helper->GetState() == TimerSetupState::ExistingPreconfigured && sensor) {
        editing = true;
        stored = sensor->GetUKTimingType();
        // Codes up to 7 belong to row 0, up to 15 to row 1 and up to 31 to row 2. Unticking boxes
        // here runs the slot, which brings mKindRow along: for a stored 10, clearing acceleration
        // moves it from 2 to 1.
        if (stored <= 7) {
            mSpeedBox->setChecked(false);
            mAccelerationBox->setChecked(false);
        } else if (stored <= 15) {
            // The code tells only the highest kind, so the lower boxes follow what the timer's
            // visible measurements show.
            mTimeBox->setChecked(TimerHasVisibleMeasurementOfType(sensor, 1));
            mAccelerationBox->setChecked(false);
        } else if (stored <= 31) {
            mTimeBox->setChecked(TimerHasVisibleMeasurementOfType(sensor, 1));
            mSpeedBox->setChecked(
                TimerHasVisibleMeasurementOfType(sensor, 13) || TimerHasVisibleMeasurementOfType(sensor, 44));
        }
    }
    // Comes last, since the slot may have rebuilt the menu as for a new timer while the boxes were
    // being set.
    RebuildGateOrderMenu(editing, stored);
}

bool SelectUKTimerGateOrderPage::TimerHasVisibleMeasurementOfType(Korvel::ISensor* sensor, int type)
{
    ZDataRepository* repository = ZDataRepository::Instance();
    if (!sensor || !repository)
        return false;
    for (Korvel::IMeasurement* measurement : sensor->GetMeasurementList(false)) {
        // A measurement without a data source in the repository does not count as visible.
        ZData::IDataSource* source = repository->GetDataSource(measurement->GetEUID());
        if (source && source->GetGenericType() == type && source->IsVisible())
            return true;
    }
    return false;
}

void SelectUKTimerGateOrderPage::RebuildGateOrderMenu(bool editing, int stored)
{
    mGateOrderMenu->clear();
    const int id = GetHelper()->GetSelectedTimerId();
    if (id == TwoGateUKTimer || id == OneOrderUKTimer) {
        mGateOrderMenu->addAction(ZResourceManager::GetString(FirstOrderText))->setData(0);
        mGateOrderButton->setText(ZResourceManager::GetString(FirstOrderText));
        mOrderIndex = 0;
        return;
    }
    // Bit n allows order n: 26 allows 1, 3 and 4, 4 allows only 2, and 14 allows 1, 2 and 3.
    const int orders = id == AccelerationUKTimer ? 26 : mKindRow == 2 ? 4 : 14;
    if (editing) {
        // An open timer shows the order of its stored code; the menu stays empty.
        if (stored == NoGateCode)
            return;
        // Takes the order back out of the code: 10 and 18 both give 2, and 20 gives 4. Codes such
        // as 8 and 16 give -1 and go on to the full menu below.
        const int order = stored == 20                          ? 4
            : stored < 20 && stored % 8 >= 1 && stored % 8 <= 3 ? stored % 8
                                                                : -1;
        if (order > 0) {
            mGateOrderButton->setText(ZResourceManager::GetString(FirstOrderText + order));
            return;
        }
    }
    bool first = true;
    for (int order = 1; order <= 4; ++order) {
        if (!(orders & (1 << order)))
            continue;
        const QString caption = ZResourceManager::GetString(FirstOrderText + order);
        mGateOrderMenu->addAction(caption)->setData(order);
        // The first allowed order becomes the default, so the button never waits for a pick here.
        if (first) {
            mOrderIndex = order;
            mGateOrderButton->setText(caption);
            first = false;
        }
    }
}

void SelectUKTimerGateOrderPage::OnCheckBoxStateChanged(int)
{
    const int row = KindRow();
    // Only a new row changes the allowed orders. Toggling time while acceleration stays ticked
    // keeps the order the user picked.
    if (row != mKindRow) {
        mKindRow = row;
        RebuildGateOrderMenu(false, NoGateCode);
    }
    emit completeChanged();
}

void SelectUKTimerGateOrderPage::OnGateOrderSelected(QAction* action)
{
    if (!action)
        return;
    mOrderIndex = action->data().toInt();
    mGateOrderButton->setText(action->text());
}

void SelectUKTimerGateOrderPage::OnLeavePage(int nextPageId)
{
    // Relies on the order of the page ids: a smaller id, as when going back, leaves the helper's
    // gate order untouched.
    if (nextPageId >= TimerSetupWizard::MeasurementsPage)
        ApplyGateOrder();
}

void SelectUKTimerGateOrderPage::ApplyGateOrder()
{
    const int row = GetHelper()->GetSelectedTimerId() == AccelerationUKTimer ? 2 : mKindRow;
    // Time is bit 1, speed 2 and acceleration 4. For timer 23053 with time and acceleration ticked
    // and order 3, the helper gets code 19 and mask 5.
    const int mask = (mTimeBox->isChecked() ? 1 : 0) | (mSpeedBox->isChecked() ? 2 : 0)
        | (mAccelerationBox->isChecked() ? 4 : 0);
    GetHelper()->SetUKGateOrder(GateCode(row, mOrderIndex), mask);
}

bool SelectUKTimerGateOrderPage::IsComplete() const
{
    return mTimeBox->isChecked() || mSpeedBox->isChecked() || mAccelerationBox->isChecked();
}

int SelectUKTimerGateOrderPage::NextId() const
{
    return TimerSetupWizard::MeasurementsPage;
}
