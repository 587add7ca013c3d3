/*
 * Offers the add-ins listed in an XML index: a category combo, the list of the chosen category and
 * a description of the clicked item. The constructor builds the widgets, then reads the index into
 * mDocument, which stays in memory so that a later category choice fills the list from it without
 * reading the file again. Each list item carries its file path and description as item data, and
 * OK is switched on by a click that leaves an item selected.
 */
#include "CrossPlatform/codetool/OrvikAddInDialog.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "hardware/manager/IInterface.h"
#include "hardware/manager/OrvikHardware.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomElement>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

const char* const OrvikAddInDialog::IndexFileName = "codeIndex.xml";

namespace {

const QString CategoryElement = QStringLiteral("Category");
const QString AddInElement = QStringLiteral("AddIn");

// A missing or malformed number reads as 0.
int NumberAttribute(const QDomElement& element, const QString& name)
{
    bool ok = false;
    const int value = element.attribute(name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// The text of the id attribute when the text table has it, else the plain attribute.
QString TextAttribute(const QDomElement& element, const QString& idName, const QString& plainName)
{
    bool ok = false;
    const int id = element.attribute(idName).trimmed().toInt(&ok);
    // A missing or malformed id fails the conversion, so it ends at the plain attribute just as an
    // id without a text does.
    if (ok && ZResourceManager::HasString(id))
        return ZResourceManager::GetString(id);
    return element.attribute(plainName);
}

// Without available hardware the answer is false, so categories that require an interface are left
// out.
bool HasInterfaceOfType(int type)
{
    OrvikHardware* hub = OrvikHardware::AvailableInstance();
    if (!hub)
        return false;
    for (Korvel::IInterface* iface : hub->GetInterfaces()) {
        if (iface && iface->GetType() == type)
            return true;
    }
    return false;
}

} // namespace

OrvikAddInDialog::OrvikAddInDialog(QWidget* parent)
    : OrvikAddInDialog(AddInsFolder(), parent)
{
}

OrvikAddInDialog::OrvikAddInDialog(const QString& folder, QWidget* parent)
    : QDialog(parent)
    , mFolder(folder)
{
    // The widgets must exist before the index is read: FillCategories and FillItems return without
    // doing anything when their widget is null.
    Build();
    ReadIndex();
}

QString OrvikAddInDialog::AddInsFolder()
{
    const QString folder = GetApplicationPaths().GetFolder(ApplicationPaths::CodeAddIns);
    if (!folder.isEmpty())
        return folder;
    // Before the start-up filled the table: the same place beside the program.
    return QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/CodeAddIns/"));
}

void OrvikAddInDialog::Build()
{
    setWindowTitle(ZResourceManager::GetString(TitleText));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(ZResourceManager::GetString(PromptText), this);
    prompt->setTextFormat(Qt::PlainText);
    layout->addWidget(prompt);

    mCategoryCombo = new QComboBox(this);
    // The activated signal comes from a choice by the user and not from addItem or clear, so
    // FillCategories can fill the combo without starting SlotCategorySelected.
    connect(mCategoryCombo, QOverload<int>::of(&QComboBox::activated), this,
        &OrvikAddInDialog::SlotCategorySelected);
    layout->addWidget(mCategoryCombo);

    mItemList = new QListWidget(this);
    mItemList->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    mItemList->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(mItemList, &QListWidget::itemClicked, this, &OrvikAddInDialog::SlotItemClicked);
    connect(mItemList, &QListWidget::itemDoubleClicked, this, &OrvikAddInDialog::SlotItemDoubleClicked);
    layout->addWidget(mItemList);

    mDescriptionLabel = new QLabel(this);
    mDescriptionLabel->setObjectName(QStringLiteral("OrvikLibraryItemDesc"));
    // The description can come straight from the index; as plain text, any tags in it are shown
    // and not interpreted.
    mDescriptionLabel->setTextFormat(Qt::PlainText);
    mDescriptionLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    mDescriptionLabel->setFixedHeight(64);
    mDescriptionLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mDescriptionLabel->setWordWrap(true);
    layout->addWidget(mDescriptionLabel);

    mButtonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("buttonBox"));
    mButtonBox->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &OrvikAddInDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &OrvikAddInDialog::SlotReject);
    layout->addWidget(mButtonBox);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void OrvikAddInDialog::ReadIndex()
{
    // The two parts are joined without a separator, so mFolder has to end with one.
    QFile file(mFolder + QLatin1String(IndexFileName));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "The code library's index cannot be read:" << file.fileName() << file.errorString();
        return;
    }
    // The size is checked before parsing, so an oversized file is never loaded into the document.
    if (file.size() > MaxIndexBytes) {
        qWarning() << "The code library's index is too large:" << file.fileName() << file.size();
        return;
    }
    QString error;
    int line = 0;
    if (!mDocument.setContent(&file, &error, &line)) {
        qWarning() << "The code library's index is not well-formed:" << file.fileName() << line << error;
        // An empty document makes the fill methods return early, so nothing of a half-read index
        // is offered.
        mDocument = QDomDocument();
        return;
    }
    // The list starts with the category the combo shows first.
    FillItems(FillCategories());
}

// Fills the combo and returns the Index attribute of the first category offered, or -1 when there
// is none. If the first category has Index 3 but needs an absent interface, and the next ones have
// 5 and 7, the combo holds two entries and the result is 5.
int OrvikAddInDialog::FillCategories()
{
    if (!mCategoryCombo || mDocument.isNull())
        return -1;
    mCategoryCombo->clear();
    int first = -1;
    const QDomElement root = mDocument.documentElement();
    for (QDomElement category = root.firstChildElement(CategoryElement); !category.isNull();
         category = category.nextSiblingElement(CategoryElement)) {
        if (category.hasAttribute(QStringLiteral("InterfaceReq"))
            && !HasInterfaceOfType(NumberAttribute(category, QStringLiteral("InterfaceReq"))))
            continue;
        // Checked after the interface test, so categories that are left out do not count towards
        // the limit.
        if (mCategoryCombo->count() >= MaxCategories) {
            qWarning() << "The code library's index has more categories than are offered:" << MaxCategories;
            break;
        }
        const int index = NumberAttribute(category, QStringLiteral("Index"));
        mCategoryCombo->addItem(
            TextAttribute(category, QStringLiteral("CategoryID"), QStringLiteral("Name")), index);
        // The count test matters when the first Index is negative: without it, a later category
        // would replace it.
        if (first < 0 && mCategoryCombo->count() == 1)
            first = index;
    }
    return mCategoryCombo->count() > 0 ? first : -1;
}

// Lists the add-ins of each category whose Index equals the given one, so categories sharing an
// Index appear together. An index that matches nothing, as -1 normally does, leaves the list
// empty.
void OrvikAddInDialog::FillItems(int categoryIndex)
{
    if (!mItemList || mDocument.isNull())
        return;
    mItemList->clear();
    const QDomElement root = mDocument.documentElement();
    for (QDomElement category = root.firstChildElement(CategoryElement); !category.isNull();
         category = category.nextSiblingElement(CategoryElement)) {
        if (NumberAttribute(category, QStringLiteral("Index")) != categoryIndex)
            continue;
        for (QDomElement addIn = category.firstChildElement(AddInElement); !addIn.isNull();
             addIn = addIn.nextSiblingElement(AddInElement)) {
            if (mItemList->count() >= MaxAddIns) {
                qWarning() << "The code library's category has more add-ins than are listed:" << MaxAddIns;
                // Clearing the list also dropped the selection, so OK goes off on this early way
                // out as it does at the end.
                SetOkEnabled(false);
                return;
            }
            const QString path
                = ZPathConfinement::Resolve(mFolder, addIn.attribute(QStringLiteral("FileName")));
            // An add-in whose FileName resolves to no path is left out of the list, and does not
            // count towards the limit.
            if (path.isEmpty())
                continue;
            auto* item = new QListWidgetItem(
                TextAttribute(addIn, QStringLiteral("TitleID"), QStringLiteral("Name")));
            item->setData(PathRole, QDir::toNativeSeparators(path));
            item->setData(
                DescriptionRole, TextAttribute(addIn, QStringLiteral("DescID"), QStringLiteral("Desc")));
            mItemList->addItem(item);
        }
    }
    SetOkEnabled(false);
}

void OrvikAddInDialog::SetOkEnabled(bool enabled)
{
    // Does nothing while there is no button box or it has no OK button.
    if (QPushButton* ok = mButtonBox ? mButtonBox->button(QDialogButtonBox::Ok) : nullptr)
        ok->setEnabled(enabled);
}

void OrvikAddInDialog::SlotAccept()
{
    accept();
}

void OrvikAddInDialog::SlotReject()
{
    reject();
}

void OrvikAddInDialog::SlotCategorySelected(int index)
{
    bool ok = false;
    // The combo's data is the category's Index attribute, not its row: row 0 may stand for Index
    // 5.
    const int categoryIndex = mCategoryCombo->itemData(index).toInt(&ok);
    if (ok)
        FillItems(categoryIndex);
    // The old description belonged to an item that is no longer listed.
    mDescriptionLabel->setText(QStringLiteral(" "));
}

void OrvikAddInDialog::SlotItemClicked(QListWidgetItem* item)
{
    // OK follows the selection and not the click itself.
    SetOkEnabled(!mItemList->selectedItems().isEmpty());
    mDescriptionLabel->setText(item ? item->data(DescriptionRole).toString() : QString());
}

void OrvikAddInDialog::SlotItemDoubleClicked(QListWidgetItem*)
{
    // The first click of the pair has already selected the item, so the dialog can close as if OK
    // had been pressed.
    accept();
}
