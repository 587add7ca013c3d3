/*
 * Builds a list of runs and lets the user accept one of them. The constructor lays out the
 * widgets, fills the list and then marks the rows whose run already has a file set in the given
 * source. A row carries its run number as user data, which links the filling, the marking and
 * ChosenRun; the row text is for display only. The Ok button and a double click both end in
 * accept().
 */
#include "CrossPlatform/movie/ChooseVideoRunDialog.h"

#include "_OrvikExperimentControlLib/CrossPlatform/control/ZExperimentControl.h"
#include "framework/core/language/ZResourceManager.h"
#include "video/services/datasources/IVideoDataSource.h"
#include "video/services/datasources/VideoRunHelpers.h"
#include "video/services/datasources/ZFileSet.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int NewRunText = 10335;
constexpr int RunWithMovieText = 10244;

} // namespace

ChooseVideoRunDialog::ChooseVideoRunDialog(const QString& title, const QString& prompt,
    const QString& filePath, bool allowCreateRun, ZData::IVideoDataSource* vSource, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("ChooseVideoRunDialog"));
    resize(400, 300);

    auto* group = new QGroupBox(this);
    auto* groupLayout = new QVBoxLayout(group);
    // replace() changes the string in place, so it works on a copy of the prompt. With "Movie %1"
    // and /data/walk.avi the label reads "Movie walk.avi"; a prompt without %1 is shown unchanged.
    QString shown = prompt;
    mFileLabel = new QLabel(shown.replace(QStringLiteral("%1"), QFileInfo(filePath).fileName()), group);
    mFileLabel->setObjectName(QStringLiteral("VideoRunDialogFileLabel"));
    // The run and file names come from the experiment: never markup.
    mFileLabel->setTextFormat(Qt::PlainText);
    mFileLabel->setWordWrap(true);
    mRunList = new QListWidget(group);
    mRunList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    mRunList->setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(mRunList, &QListWidget::itemDoubleClicked, this, &ChooseVideoRunDialog::SlotItemDoubleClicked);
    groupLayout->addWidget(mFileLabel);
    groupLayout->addWidget(mRunList);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setGeometry(QRect(30, 240, 341, 32));
    // Ok is not tied to a selection, so an accepted dialog can still give 0 from ChosenRun, and
    // the caller has to handle that.
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &ChooseVideoRunDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &ChooseVideoRunDialog::SlotReject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addSpacing(12);
    layout->addWidget(mButtonBox);
    layout->addStretch(1);

    // The rows must exist before AppendLinkedRuns runs, since it rewrites rows already in the list
    // and adds none.
    FillRunList(allowCreateRun);
    if (vSource)
        AppendLinkedRuns(vSource);
}

ChooseVideoRunDialog::~ChooseVideoRunDialog() = default;

int ChooseVideoRunDialog::ChosenRun() const
{
    const QList<QListWidgetItem*> selected = mRunList->selectedItems();
    // The new-run value is 64 bits wide; its low half reads as -2.
    return selected.isEmpty() ? 0 : int(selected.first()->data(Qt::UserRole).toULongLong());
}

void ChooseVideoRunDialog::SlotAccept()
{
    accept();
}

void ChooseVideoRunDialog::SlotReject()
{
    reject();
}

void ChooseVideoRunDialog::SlotItemDoubleClicked(QListWidgetItem*)
{
    accept();
}

void ChooseVideoRunDialog::FillRunList(bool allowCreateRun)
{
    if (ZExperimentControl* control = ZExperimentControl::Instance()) {
        const QMap<int, ZNumberedObjectID> runs = control->GetRuns();
        // QMap iterates by ascending key, which puts the rows in order of run number; the new-run
        // entry is appended after them.
        for (auto it = runs.cbegin(); it != runs.cend(); ++it) {
            auto* item = new QListWidgetItem(control->GetRunName(it.value()), mRunList);
            item->setData(Qt::UserRole, uint(it.key()));
        }
    }
    if (allowCreateRun) {
        auto* item = new QListWidgetItem(ZResourceManager::GetString(NewRunText), mRunList);
        item->setData(Qt::UserRole, QVariant::fromValue<quint64>(NewRunValue));
    }
}

void ChooseVideoRunDialog::AppendLinkedRuns(ZData::IVideoDataSource* const vSource)
{
    if (!vSource)
        return;
    ZExperimentControl* control = ZExperimentControl::Instance();
    // Without a controller the map is empty. For a number that is not a key, value() below gives a
    // default-constructed id instead of failing.
    const QMap<int, ZNumberedObjectID> runs = control ? control->GetRuns() : QMap<int, ZNumberedObjectID>();
    QList<ZData::IDataInfo*> sets;
    vSource->GetAllDataSets(sets);
    for (int row = 0; row < mRunList->count(); ++row) {
        QListWidgetItem* item = mRunList->item(row);
        const int number = int(item->data(Qt::UserRole).toULongLong());
        const QUuid setId
            = OrvikVideo::GetFileSetIDForRun(runs.value(number), vSource->GetVideoDataSourceInterface());
        if (setId.isNull())
            continue;
        for (ZData::IDataInfo* set : qAsConst(sets)) {
            // The cast gives null for data sets that are not file sets, and those are passed over.
            auto* fileSet = dynamic_cast<ZFileSet*>(set);
            if (!fileSet || fileSet->GetID() != setId)
                continue;
            // One pass, so that a "%2" in a run name stays as it is.
            item->setText(ZResourceManager::GetString(RunWithMovieText)
                              .arg(item->text(), QFileInfo(fileSet->GetFileName()).fileName()));
            // The first match ends the search, because another one would wrap the row text again.
            // A second call on the same rows would do so too, as the new text is built from the
            // current one.
            break;
        }
    }
}
