#include "CrossPlatform/timers/SelectTimerDevicesPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/ui/ZAskAnswer.h"
#include "framework/core/ui/ZAskRequest.h"
#include "hardware/catalog/ZHWResourceInfo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QIcon>
#include <QVBoxLayout>

namespace {

constexpr int DevicesPrompt = 17002;
constexpr int NoDevicesPrompt = 17003;
constexpr int EditedDevicesPrompt = 17004;
constexpr int UsedInputText = 17023;
constexpr int UsedPlainInputText = 17024;
constexpr int TwoInterfacesTitle = 17034;
constexpr int TwoInterfacesText = 17035;

} // namespace

SelectTimerDevicesPage::SelectTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
    , mBoxes(std::make_unique<QButtonGroup>())
{
    mBoxes->setExclusive(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    mListFrame = new QFrame(this);
    mListFrame->setObjectName(QStringLiteral("WizardItemListFrame"));
    mListFrame->setFrameShape(QFrame::Box);
    new QVBoxLayout(mListFrame);
    SetContentWidget(mListFrame);
    SetTitleText(ZResourceManager::GetString(DevicesPrompt));
}

SelectTimerDevicesPage::~SelectTimerDevicesPage() = default;

void SelectTimerDevicesPage::InitializePage()
{
    RefreshDeviceList(true);
}

void SelectTimerDevicesPage::RefreshDeviceList(bool determineSelectedTimer)
{
    GetHelper()->RefreshDevices(determineSelectedTimer);
    FillDeviceList();
    UpdatePrompt();
}

void SelectTimerDevicesPage::UpdatePrompt()
{
    TimerSetupHelper* helper = GetHelper();
    int text = EditedDevicesPrompt;
    if (helper->IsNewTimer())
        text = helper->GetDeviceCount() > 0 ? DevicesPrompt : NoDevicesPrompt;
    SetTitleText(ZResourceManager::GetString(text));
}

void SelectTimerDevicesPage::EnsureCheckBoxes(int count)
{
    while (mBoxes->buttons().size() < count) {
        auto* box = new QCheckBox(mListFrame);
        connect(box, &QCheckBox::stateChanged, this, &SelectTimerDevicesPage::OnDeviceStateChanged);
        static_cast<QVBoxLayout*>(mListFrame->layout())->addWidget(box, 0, Qt::AlignLeft | Qt::AlignTop);
        mBoxes->addButton(box);
    }
    const QList<QAbstractButton*> boxes = mBoxes->buttons();
    for (int index = 0; index < boxes.size(); ++index) {
        boxes[index]->setVisible(index < count);
        if (index >= count)
            boxes[index]->setChecked(false);
    }
}

void SelectTimerDevicesPage::FillDeviceList()
{
    TimerSetupHelper* helper = GetHelper();
    const int count = helper->GetDeviceCount();
    QVector<bool> chosen;
    QVector<bool> free;
    helper->GetDeviceStates(chosen, free);
    EnsureCheckBoxes(count);
    const QList<QAbstractButton*> boxes = mBoxes->buttons();
    for (int index = 0; index < count; ++index) {
        QString name;
        int deviceId = 0;
        if (!helper->GetDeviceName(index, name) || !helper->GetDeviceId(index, deviceId))
            continue;
        // Box captions are plain text: device names come from the hardware and from files.
        const QString caption = free.value(index, true)
            ? name
            : ZResourceManager::GetString(
                deviceId == TimerSetupHelper::PlainTimingId ? UsedPlainInputText : UsedInputText)
                  .arg(name);
        QAbstractButton* box = boxes[index];
        box->setText(caption);
        box->setToolTip(caption);
        box->setIcon(QIcon(ZHWResourceInfo::Instance().GetIconPath(deviceId)));
        box->setEnabled(true);
        box->setChecked(chosen.value(index, false));
    }
}

int SelectTimerDevicesPage::CollectCheckStates(QVector<bool>& mask) const
{
    int checked = 0;
    for (QAbstractButton* box : mBoxes->buttons()) {
        if (box->isHidden())
            continue;
        mask.append(box->isChecked());
        checked += box->isChecked() ? 1 : 0;
    }
    return checked;
}

void SelectTimerDevicesPage::UpdateSetupHelper(bool determineSelectedTimer)
{
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    bool sameInterface = true;
    GetHelper()->ChooseDevices(determineSelectedTimer, count, mask, sameInterface);
}

void SelectTimerDevicesPage::OnDeviceStateChanged(int state)
{
    if (state == Qt::Checked)
        ++mCheckedCount;
    else if (state == Qt::Unchecked)
        --mCheckedCount;
    UpdateSetupHelper(true);
    emit completeChanged();
}

void SelectTimerDevicesPage::OnEnterPage(int prevPageId)
{
    if (prevPageId > 1)
        UpdateSetupHelper(true);
}

void SelectTimerDevicesPage::OnLeavePage(int nextPageId)
{
    if (nextPageId != -1)
        UpdateSetupHelper(true);
}

bool SelectTimerDevicesPage::IsComplete() const
{
    if (mCheckedCount <= 0)
        return false;
    if (GetHelper()->IsCustomTimerState())
        return true;
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    return count > 0 && GetHelper()->CountValidTimersFor(mask) > 0;
}

bool SelectTimerDevicesPage::ValidatePage()
{
    QVector<bool> mask;
    const int count = CollectCheckStates(mask);
    bool accepted = true;
    if (GetHelper()->ChooseDevices(true, count, mask, accepted) || accepted)
        return true;
    ZAskRequest request;
    request.mId = QStringLiteral("TimerInputsOnTwoInterfaces");
    request.mKind = ZAskKind::Information;
    request.mTitle = ZResourceManager::GetString(TwoInterfacesTitle);
    request.mText = ZResourceManager::GetString(TwoInterfacesText);
    request.mButtons = ZAskButton::Ok;
    IUserAsker::Instance().Ask(request);
    return false;
}

int SelectTimerDevicesPage::NextId() const
{
    TimerSetupHelper* helper = GetHelper();
    if (!helper->IsPreconfiguredState())
        return TimerSetupWizard::DesignPage;
    return helper->IsChosenInputUsedElsewhere() ? TimerSetupWizard::VerifyPage : TimerSetupWizard::TimerPage;
}
