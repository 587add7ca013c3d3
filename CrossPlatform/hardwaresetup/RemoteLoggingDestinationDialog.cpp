/*
 * Shows a modal-style list of destinations with an erase check box and hands the choice back as
 * one RemoteDestinationEntry. The constructor fills the model with two fixed rows, and
 * AddQuickStarts adds one row per quick start. Mouse and keyboard moves in the list all end in
 * mChosenIndex, which GetSelection later resolves against the model. The caller therefore reads
 * the selection while the dialog still exists, and checks the dialog result itself, since
 * GetSelection does not tell accepted from cancelled.
 */
#include "CrossPlatform/hardwaresetup/RemoteLoggingDestinationDialog.h"

#include "CrossPlatform/hardwaresetup/RemoteDestinationItemModel.h"
#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace {
constexpr int DestinationCancelText = 5013;
constexpr int DestinationTitleText = 13537;
constexpr int DestinationPromptText = 13538;
constexpr int DestinationCurrentExperimentText = 13539;
constexpr int DestinationOpenFileText = 13540;
constexpr int DestinationEraseText = 40025;
constexpr int DestinationOkText = 40026;

QString DestinationText(int id)
{
    return ZResourceManager::GetString(id);
}

// Returns a unique_ptr so that ownership passes on with the entry. The path stays empty for the
// two fixed rows; quick starts supply their file path.
std::unique_ptr<RemoteDestinationEntry> MakeEntry(
    DestinationType::Enum type, const QString& text, const QString& path = QString())
{
    auto entry = std::make_unique<RemoteDestinationEntry>();
    entry->mType = type;
    entry->mText = text;
    entry->mPath = path;
    return entry;
}
} // namespace

RemoteLoggingDestinationDialog::RemoteLoggingDestinationDialog(QWidget* parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("RemoteLoggingDestinationDialog"));
    setWindowTitle(DestinationText(DestinationTitleText));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    mModel = new RemoteDestinationItemModel(this);
    // Must be added first, because index(0) below is the row preselected in the view.
    mModel->AddItem(
        MakeEntry(DestinationType::CurrentExperiment, DestinationText(DestinationCurrentExperimentText)));
    mModel->AddItem(MakeEntry(DestinationType::OpenFile, DestinationText(DestinationOpenFileText)));

    auto* prompt = new QLabel(DestinationText(DestinationPromptText), this);
    mListView = new QListView(this);
    mListView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mListView->setModel(mModel);
    connect(mListView, &QListView::clicked, this, &RemoteLoggingDestinationDialog::OnItemClicked);
    connect(mListView, &QListView::doubleClicked, this, &RemoteLoggingDestinationDialog::OnItemDoubleClicked);
    // The open experiment is shown chosen until another row is; the row shown is the row taken,
    // whether the arrow keys or the mouse moved it.
    mListView->selectionModel()->setCurrentIndex(mModel->index(0), QItemSelectionModel::ClearAndSelect);
    // The selection model comes from setModel, so this connect has to follow it. It also follows
    // setCurrentIndex, so the preselection does not reach the lambda and leaves mChosenIndex
    // untouched.
    connect(mListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { mChosenIndex = current; });

    mEraseCheckBox = new QCheckBox(DestinationText(DestinationEraseText), this);
    mEraseCheckBox->setChecked(false);

    mButtonBox = new QDialogButtonBox(this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setCenterButtons(true);
    mButtonBox->setOrientation(Qt::Horizontal);
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    mButtonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    mButtonBox->button(QDialogButtonBox::Ok)->setText(DestinationText(DestinationOkText));
    mButtonBox->button(QDialogButtonBox::Cancel)->setText(DestinationText(DestinationCancelText));
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &RemoteLoggingDestinationDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &RemoteLoggingDestinationDialog::SlotReject);

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(12);
    layout->addWidget(prompt);
    layout->addWidget(mListView);
    layout->addWidget(mEraseCheckBox);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    layout->addWidget(mButtonBox);
    resize(400, 300);
}

RemoteLoggingDestinationDialog::~RemoteLoggingDestinationDialog()
{
    // The view must never show rows that are gone.
    mListView->setModel(new RemoteDestinationItemModel(this));
    // The model is a child of the dialog and is deleted after this body, so it can still be
    // emptied here.
    mModel->Clear();
}

void RemoteLoggingDestinationDialog::AddQuickStarts(const QVector<QuickStartEntry>& quickStarts)
{
    for (const QuickStartEntry& quickStart : quickStarts)
        mModel->AddItem(MakeEntry(DestinationType::QuickStart, quickStart.mTitle, quickStart.mFilePath));
}

// With a valid index, a quick start row yields its title, the QuickStart type and its file path.
// With an invalid one, those three fields keep the defaults of RemoteDestinationEntry, while the
// erase flag is filled in either way.
RemoteDestinationEntry RemoteLoggingDestinationDialog::GetSelection() const
{
    RemoteDestinationEntry selection;
    if (mChosenIndex.isValid()) {
        selection.mText = mModel->data(mChosenIndex, Qt::DisplayRole).toString();
        // The cast needs the model to store exactly this enum type; for a variant it cannot
        // convert, Qt returns a default-constructed value.
        selection.mType = qvariant_cast<DestinationType::Enum>(
            mModel->data(mChosenIndex, RemoteDestinationItemModel::TypeRole));
        selection.mPath = mModel->data(mChosenIndex, RemoteDestinationItemModel::PathRole).toString();
    }
    selection.mEraseLoggedData = mEraseCheckBox->isChecked();
    return selection;
}

void RemoteLoggingDestinationDialog::SlotAccept()
{
    accept();
}

void RemoteLoggingDestinationDialog::SlotReject()
{
    reject();
}

// Clicking the row that is already current emits no currentChanged, so this slot is what records a
// click on the preselected row.
void RemoteLoggingDestinationDialog::OnItemClicked(const QModelIndex idx)
{
    mChosenIndex = idx;
}

void RemoteLoggingDestinationDialog::OnItemDoubleClicked(const QModelIndex idx)
{
    // Stored before accept, so the caller finds the double-clicked row once the dialog closes.
    mChosenIndex = idx;
    accept();
}
