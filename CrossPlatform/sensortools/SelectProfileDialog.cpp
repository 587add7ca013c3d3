/*
 * Lists the built-in profiles by name and keeps each profile's text in its list item. OK and a
 * double click both read that text back, emit it through SignalProfileSelected and only then close
 * the dialog as accepted, so directly connected receivers have the profile before the dialog
 * finishes. Cancel closes it without a signal.
 */
#include "CrossPlatform/sensortools/SelectProfileDialog.h"

#include "CrossPlatform/sensortools/MeltTempProfile.h"
#include "framework/core/language/ZResourceManager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {
constexpr int ExplanationText = 42358;
constexpr int TitleText = 42357;
} // namespace

SelectProfileDialog::SelectProfileDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("addSensorDialog"));
    resize(300, 200);
    auto* label = new QLabel(ZResourceManager::GetString(ExplanationText));
    label->setWordWrap(true);
    mList = new QListWidget();
    mList->setSelectionMode(QAbstractItemView::SingleSelection);
    mList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    for (int i = 0; i < MeltTempProfile::BuiltInCount; ++i) {
        // Giving the list as parent appends the item and makes the list its owner.
        auto* item
            = new QListWidgetItem(ZResourceManager::GetString(MeltTempProfile::BuiltInNameText(i)), mList);
        item->setData(Qt::UserRole, MeltTempProfile::BuiltIn(i));
    }
    // Preselects the first profile, so OK has an item to hand over even if the user clicks nothing
    // in the list.
    mList->setCurrentRow(0);
    mButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal);
    mButtons->setObjectName(QStringLiteral("buttonBox"));
    mButtons->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(mList);
    layout->addSpacing(12);
    layout->addWidget(mButtons);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    setWindowTitle(ZResourceManager::GetString(TitleText));
    connect(mButtons, &QDialogButtonBox::accepted, this, &SelectProfileDialog::SlotAccept);
    connect(mButtons, &QDialogButtonBox::rejected, this, &SelectProfileDialog::SlotReject);
    connect(mList, &QListWidget::itemDoubleClicked, this, &SelectProfileDialog::SlotItemDoubleClicked);
}

SelectProfileDialog::~SelectProfileDialog() = default;

void SelectProfileDialog::SlotAccept()
{
    if (QListWidgetItem* item = mList->currentItem()) {
        QString profile = item->data(Qt::UserRole).toString();
        // The signal carries a reference to this local string, so a receiver must copy what it
        // wants to keep before it returns.
        emit SignalProfileSelected(profile);
    }
    accept();
}

// Uses the item that was double-clicked, not the list's current one.
void SelectProfileDialog::SlotItemDoubleClicked(QListWidgetItem* item)
{
    if (item) {
        QString profile = item->data(Qt::UserRole).toString();
        emit SignalProfileSelected(profile);
    }
    accept();
}

void SelectProfileDialog::SlotReject()
{
    reject();
}
