/*
 * Runs a dialog over a list of objects and can take back the edits made in it as a whole. Exec
 * notes the active undo index before the dialog runs, and reject drops the steps made since;
 * accepting leaves them. The constructor only makes the button box and an empty layout: a derived
 * class adds both widgets and sets mBrowser, without which SetObjects just stores the list.
 */
#include "CrossPlatform/properties/ui/dialogs/ZPropertyDialog.h"
#include "CrossPlatform/properties/ui/controllers/ZObjectController.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZUndoStack.h"
#include "framework/core/ui/IUserAsker.h"

#include <QVBoxLayout>

ZPropertyDialog::ZPropertyDialog(
    const QString& title, QDialogButtonBox::StandardButtons buttons, QWidget* parent)
    : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("PropertyDialog"));
    setWindowTitle(title);
    mButtonBox = new QDialogButtonBox(buttons, Qt::Horizontal, this);
    mButtonBox->setObjectName(QStringLiteral("ZPropertyDialogButtonBox"));
    connect(mButtonBox, &QDialogButtonBox::accepted, this, &ZPropertyDialog::SlotAccept);
    connect(mButtonBox, &QDialogButtonBox::rejected, this, &ZPropertyDialog::SlotReject);
    mLayout = new QVBoxLayout(this);
    mLayout->setObjectName(QStringLiteral("verticalLayout"));
    mLayout->setContentsMargins(0, 0, 0, 0);
}

ZPropertyDialog::~ZPropertyDialog()
{
    // Cuts the listeners to this dialog's signals first, so they hear nothing of the teardown,
    // destroyed() included.
    disconnect(this, nullptr, nullptr, nullptr);
    mObjects.clear();
    delete mLayout;
    mLayout = nullptr;
    mBrowser = nullptr;
}

void ZPropertyDialog::SetObjects(const QList<ObjectEntry>& objects)
{
    // Stored even without a browser, because FindObjectPropertyValue searches this list.
    mObjects = objects;
    if (objects.isEmpty() || !mBrowser)
        return;
    mBrowser->SetObjects(objects);
    if (mLayout)
        mLayout->invalidate();
    updateGeometry();
}

void ZPropertyDialog::SetObject(QObject* object, bool recordUndo)
{
    SetObjects({ ObjectEntry { object, recordUndo } });
}

int ZPropertyDialog::Exec()
{
    update();
    mUndoIndex = ZUndoStack::Instance()->ActiveIndex();
    return IUserAsker::Instance().RunDialog(this);
}

void ZPropertyDialog::SlotAccept()
{
    accept();
}

void ZPropertyDialog::SlotReject()
{
    // The undo sits in reject(), which Escape and the close button reach without this slot.
    reject();
}

// With index 4 noted and 6 active, the steps since 4 are replaced by none; with 4 still active, or
// -1 noted, the stack is left alone.
void ZPropertyDialog::reject()
{
    // The edits undone are no steps to redo: what was rejected stays so.
    if (mUndoIndex != -1 && ZUndoStack::Instance()->ActiveIndex() != mUndoIndex)
        ZUndoStack::Instance()->ReplaceStepsSince(mUndoIndex, nullptr);
    QDialog::reject();
}

// The first object in list order with a valid value wins; the result is invalid when none has one.
QVariant ZPropertyDialog::FindObjectPropertyValue(const char* name) const
{
    for (const ObjectEntry& entry : mObjects) {
        if (!entry.object)
            continue;
        const QVariant value = entry.object->property(name);
        if (value.isValid())
            return value;
    }
    return QVariant();
}

QSize ZPropertyDialog::sizeHint() const
{
    return QSize(360, 430);
}
