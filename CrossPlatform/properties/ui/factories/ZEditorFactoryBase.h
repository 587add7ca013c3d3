#pragma once
#include <QObject>

class QtProperty;

// The meta-object of every editor factory: the four slots that the factories' connections name by
// signature. They do nothing here; ZEditorFactoryTemplate overrides them, so a connection made to this
// part runs the instance's own handling. Main thread.
class ZEditorFactoryBase : public QObject
{
    Q_OBJECT

public:
    explicit ZEditorFactoryBase(QObject* parent = nullptr);
    ~ZEditorFactoryBase() override;

protected slots:
    // An editor of this factory is being destroyed.
    virtual void slotEditorDestroyed(QObject* object);
    // The manager changed the item's value: every editor of the item shows it.
    virtual void slotPropertyChanged(QtProperty* property);
    // The manager asks the item's editors to be set up again.
    virtual void slotReinitializePropertyUI(QtProperty* property);
    // An editor of this factory was edited: its value goes to the manager.
    virtual void slotSetValue();
};
