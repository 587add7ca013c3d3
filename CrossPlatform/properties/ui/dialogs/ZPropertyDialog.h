#pragma once
#include "CrossPlatform/properties/ui/controllers/ObjectEntry.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QList>
#include <QVariant>

class QVBoxLayout;
class ZObjectController;

// A tool window that shows the properties of some objects in a browser controller above a button box.
// Every edit becomes an undo step as it happens; the dialog notes the undo stack's index when it runs,
// and every way of rejecting it (a reject-role button, Escape, the window's close button) undoes back
// to that index and drops the steps it undid. Run through the user asker; the caller owns and deletes
// it. Main thread.
class ZPropertyDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZPropertyDialog(const QString& title,
        QDialogButtonBox::StandardButtons buttons = QDialogButtonBox::Ok, QWidget* parent = nullptr);
    ~ZPropertyDialog() override;

    // An empty list is kept, and the browser keeps what it shows.
    virtual void SetObjects(const QList<ObjectEntry>& objects);
    virtual void SetObject(QObject* object, bool recordUndo);

    // Notes the undo index, runs the dialog modally and gives its result.
    int Exec();

    // The first valid value of the named property among the objects, in their order; invalid when none.
    QVariant FindObjectPropertyValue(const char* name) const;

    Q_INVOKABLE QSize sizeHint() const override;

    ZObjectController* GetBrowser() const { return mBrowser; }
    QDialogButtonBox* GetButtonBox() const { return mButtonBox; }
    const QList<ObjectEntry>& GetObjects() const { return mObjects; }
    int GetUndoIndex() const { return mUndoIndex; }

public slots:
    virtual void SlotAccept();
    virtual void SlotReject();
    // Escape and the close button end here as well.
    void reject() override;

protected:
    ZObjectController* mBrowser = nullptr;
    QDialogButtonBox* mButtonBox = nullptr;
    QVBoxLayout* mLayout = nullptr;
    QList<ObjectEntry> mObjects;
    int mUndoIndex = -1;
};
