/*
 * Adds a row with a name field and a sub-folder check box to the toolkit's folder chooser and
 * mirrors both into members. The constructor configures the base dialog first and appends the row
 * afterwards, because the row goes into the base dialog's own grid. From then on the user's edits
 * arrive through slots in mName and mMakeSubFolder, so the getters read plain members and need no
 * widget.
 */
#include "CrossPlatform/journal/VNJournalExportDialog.h"

#include "framework/core/language/ZResourceManager.h"

#include <QCheckBox>
#include <QCompleter>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int FileNameLabelTextId = 10743;
constexpr int AcceptTextId = 19027;
constexpr int RejectTextId = 5013;
constexpr int NameFilterTextId = 10744;
constexpr int NameLabelTextId = 19025;
constexpr int SubFolderTextId = 19026;
const QString ImageFormat = QStringLiteral("png");

} // namespace

VNJournalExportDialog::VNJournalExportDialog(QWidget* parent, const QString& caption, const QString& name,
    bool makeSubFolder, const QString& directory)
    : QFileDialog(parent, caption, directory, QString())
    , mMakeSubFolder(makeSubFolder)
    , mName(name)
    , mImageFormat(ImageFormat)
{
    setObjectName(QStringLiteral("JournalExportDialog"));
    // Set before AddNameRow and the fileNameEdit lookup, since both work on the widgets of the
    // toolkit's own dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::Directory);
    setLabelText(QFileDialog::FileName, ZResourceManager::GetString(FileNameLabelTextId));
    setLabelText(QFileDialog::Accept, ZResourceManager::GetString(AcceptTextId));
    setLabelText(QFileDialog::Reject, ZResourceManager::GetString(RejectTextId));
    setNameFilters({ ZResourceManager::GetString(NameFilterTextId) });
    connect(this, &QFileDialog::filterSelected, this, &VNJournalExportDialog::SlotFilterSelected);
    AddNameRow();
    // A typed folder completes in its field: a list popping up over the dialog would take the first
    // click on Export for itself and only close.
    if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        if (QCompleter* completer = field->completer())
            completer->setCompletionMode(QCompleter::InlineCompletion);
}

VNJournalExportDialog::~VNJournalExportDialog() = default;

// Both arguments are filled in by one arg call, so a percent sign in the description is not taken
// for a placeholder. "Web page" and "html" give "Web page (*.html)".
QString VNJournalExportDialog::MakeNameFilter(const QString& description, const QString& extension)
{
    return QStringLiteral("%1 (*.%2)").arg(description, extension);
}

void VNJournalExportDialog::AddNameRow()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    // A dialog of another form keeps the values it was made with.
    if (!grid)
        return;
    // The row count is the index of the first free row: a grid with rows 0 to 3 gives 4. It is
    // read once, because adding the label already raises it.
    const int row = grid->rowCount();
    auto* label = new QLabel(ZResourceManager::GetString(NameLabelTextId), this);
    label->setObjectName(QStringLiteral("JournalExportNameLabel"));
    auto* edit = new QLineEdit(mName, this);
    edit->setObjectName(QStringLiteral("JournalExportName"));
    auto* check = new QCheckBox(ZResourceManager::GetString(SubFolderTextId), this);
    check->setObjectName(QStringLiteral("JournalExportSubFolder"));
    check->setChecked(mMakeSubFolder);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(check, row, 2);
    // textEdited fires for the user's typing only, not for setText, so text set by code would not
    // reach mName.
    connect(edit, &QLineEdit::textEdited, this, &VNJournalExportDialog::SlotTextEdited);
    connect(check, &QCheckBox::stateChanged, this, &VNJournalExportDialog::SlotStateChanged);
}

void VNJournalExportDialog::SlotFilterSelected(const QString& string)
{
    Q_UNUSED(string);
}

void VNJournalExportDialog::SlotTextEdited(const QString& string)
{
    mName = string;
}

void VNJournalExportDialog::SlotStateChanged(int state)
{
    // The state is 0 only for an unchecked box.
    mMakeSubFolder = state != 0;
}
