/*
 * Shows the names of conflicting timers in a framed list, one plain-text label for each, and picks
 * the page that follows. The constructor builds the frame with an empty layout, InitializePage
 * fills it, and an event filter on the prompt keeps the list's maximum width in step with it.
 */
#include "CrossPlatform/timers/VerifyTimerDevicesPage.h"

#include "CrossPlatform/timers/TimerSetupHelper.h"
#include "CrossPlatform/timers/TimerSetupWizard.h"
#include "framework/core/language/ZResourceManager.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int VerifyPrompt = 17055;
constexpr int MarkSize = 16;

} // namespace

VerifyTimerDevicesPage::VerifyTimerDevicesPage(TimerSetupWizard* wizard, TimerSetupHelper* helper)
    : TimerSetupWizardPage(wizard, helper)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    SetTitleText(ZResourceManager::GetString(VerifyPrompt));
    mListFrame = new QFrame(this);
    mListFrame->setObjectName(QStringLiteral("WizardItemListFrame"));
    mListFrame->setFrameShape(QFrame::Box);
    new QVBoxLayout(mListFrame);
    SetContentWidget(mListFrame);
    GetPrompt()->installEventFilter(this);
    QLabel* indicator = GetStepIndicator();
    auto* corner = new QHBoxLayout(indicator);
    // The margins push the mark to the lower right corner: an indicator 40 wide gets a left margin
    // of 24, leaving 16. One smaller than the mark gets 0, not a negative margin.
    corner->setContentsMargins(
        std::max(0, indicator->width() - MarkSize), std::max(0, indicator->height() - MarkSize), 0, 0);
    mWarningMark = new QLabel(indicator);
    mWarningMark->setPixmap(QPixmap(ZResourceManager::GetImagePath(QStringLiteral("general_Warning.ico")))
                                .scaled(MarkSize, MarkSize));
    corner->addWidget(mWarningMark);
}

void VerifyTimerDevicesPage::InitializePage()
{
    FillConflictList();
}

// Keeps labels from the last fill and gives them new text: going from 5 names to 3, the first 3
// are reused and the last 2 removed.
void VerifyTimerDevicesPage::FillConflictList()
{
    QStringList names;
    if (!GetHelper()->FindConflictingTimers(names))
        return;
    QLayout* layout = mListFrame->layout();
    for (int index = 0; index < names.size(); ++index) {
        QLayoutItem* item = layout->itemAt(index);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        if (!label) {
            label = new QLabel(mListFrame);
            // Timer names come from files and from the user.
            label->setTextFormat(Qt::PlainText);
            static_cast<QVBoxLayout*>(layout)->addWidget(label, 0, Qt::AlignLeft | Qt::AlignTop);
        }
        label->setText(names[index]);
    }
    while (layout->count() > names.size()) {
        QLayoutItem* item = layout->takeAt(layout->count() - 1);
        // takeAt hands the item over but the widget stays a child of the frame, so both are
        // deleted, the widget first because the item leads to it.
        delete item->widget();
        delete item;
    }
}

int VerifyTimerDevicesPage::NextId() const
{
    return GetHelper()->IsPreconfiguredState() ? TimerSetupWizard::TimerPage : TimerSetupWizard::DesignPage;
}

bool VerifyTimerDevicesPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == GetPrompt() && (event->type() == QEvent::Show || event->type() == QEvent::Resize)) {
        const int width = GetPrompt()->width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        // Skips a prompt narrower than a scroll bar, as a maximum width can't be negative.
        if (width >= 0)
            mListFrame->setMaximumWidth(width);
    }
    return TimerSetupWizardPage::eventFilter(watched, event);
}
