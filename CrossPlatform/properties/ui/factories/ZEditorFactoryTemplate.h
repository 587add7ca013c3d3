#pragma once
#include "CrossPlatform/properties/kit/QtAbstractEditorFactory.h"
#include "CrossPlatform/properties/ui/factories/ZEditorFactoryBase.h"

#include <QList>
#include <QMap>
#include <QVariant>

class QWidget;

// Joins the items of one manager class to one editor widget class: it builds an editor when a browser
// asks, remembers which editors show which item, pushes every value the manager announces into them
// with their signals blocked, and hands an edit to the manager's SetValue; so a value never travels in
// a circle. Value is what the editor's GetValue yields and the manager receives in a QVariant.
//
// An instance has two QObject parts: ZEditorFactoryBase, whose slots every connection here names, and
// the kit's factory, which keeps the served managers. Both have the same parent. The editors belong to
// their parent widgets; the factory only points at them. Main thread.
template <class Manager, class Editor, class Value>
class ZEditorFactoryTemplate : public ZEditorFactoryBase, public QtAbstractEditorFactory<Manager>
{
public:
    explicit ZEditorFactoryTemplate(QObject* parent = nullptr)
        : ZEditorFactoryBase(parent)
        , QtAbstractEditorFactory<Manager>(parent)
    {
    }

    // The editors still alive go with the factory. It may be destroyed from inside an editor's own
    // slot (a dialog or menu loop the editor runs), so they are deleted once control is back in the
    // event loop; one that its parent deletes before is not touched again.
    ~ZEditorFactoryTemplate() override
    {
        const QList<Created> editors = mEditorToProperty.values();
        mEditorToProperty.clear();
        mCreatedEditors.clear();
        for (const Created& created : editors) {
            if (created.mEditor)
                created.mEditor->deleteLater();
        }
    }

    ZEditorFactoryTemplate(const ZEditorFactoryTemplate&) = delete;
    ZEditorFactoryTemplate& operator=(const ZEditorFactoryTemplate&) = delete;

    using QtAbstractEditorFactory<Manager>::createEditor;

    // The editors made for the item, oldest first.
    QList<Editor*> Editors(QtProperty* property) const { return mCreatedEditors.value(property); }

protected:
    QWidget* createEditor(Manager* manager, QtProperty* property, QWidget* parent) override
    {
        auto* editor = new Editor(parent);
        // Nothing is connected yet: what the editor emits while it is set up reaches no one.
        editor->Initialize(property, manager->Value(property));
        mCreatedEditors[property].append(editor);
        mEditorToProperty.insert(editor, { editor, property, manager });
        ZEditorFactoryBase* receiver = this;
        QObject::connect(editor, SIGNAL(ValueChanged()), receiver, SLOT(slotSetValue()));
        QObject::connect(editor, SIGNAL(destroyed(QObject*)), receiver, SLOT(slotEditorDestroyed(QObject*)));
        return editor;
    }

    void connectPropertyManager(Manager* manager) override
    {
        // The one-argument ValueChanged: the controllers follow the one with the value.
        ZEditorFactoryBase* receiver = this;
        QObject::connect(
            manager, SIGNAL(ValueChanged(QtProperty*)), receiver, SLOT(slotPropertyChanged(QtProperty*)));
        QObject::connect(
            manager, SIGNAL(UpdateUI(QtProperty*)), receiver, SLOT(slotPropertyChanged(QtProperty*)));
        QObject::connect(manager, SIGNAL(ReinitializePropertyUI(QtProperty*)), receiver,
            SLOT(slotReinitializePropertyUI(QtProperty*)));
    }

    void disconnectPropertyManager(Manager* manager) override
    {
        ZEditorFactoryBase* receiver = this;
        QObject::disconnect(
            manager, SIGNAL(ValueChanged(QtProperty*)), receiver, SLOT(slotPropertyChanged(QtProperty*)));
        QObject::disconnect(
            manager, SIGNAL(UpdateUI(QtProperty*)), receiver, SLOT(slotPropertyChanged(QtProperty*)));
        QObject::disconnect(manager, SIGNAL(ReinitializePropertyUI(QtProperty*)), receiver,
            SLOT(slotReinitializePropertyUI(QtProperty*)));
    }

    void slotEditorDestroyed(QObject* object) override
    {
        // Found by the address it had as an object: its editor part is gone by now.
        const auto found = mEditorToProperty.find(object);
        if (found == mEditorToProperty.end())
            return;
        const Created created = found.value();
        mEditorToProperty.erase(found);
        const auto editors = mCreatedEditors.find(created.mProperty);
        if (editors == mCreatedEditors.end())
            return;
        editors->removeAll(created.mEditor);
        if (editors->isEmpty())
            mCreatedEditors.erase(editors);
    }

    void slotPropertyChanged(QtProperty* property) override
    {
        PushToEditors(property, [](Editor* editor, const QVariant& value) { editor->SetValue(value); });
    }

    void slotReinitializePropertyUI(QtProperty* property) override
    {
        PushToEditors(property,
            [property](Editor* editor, const QVariant& value) { editor->Initialize(property, value); });
    }

    void slotSetValue() override
    {
        const QObject* sender = ZEditorFactoryBase::sender();
        const auto found = mEditorToProperty.constFind(sender);
        if (!sender || found == mEditorToProperty.cend())
            return;
        const Created created = found.value();
        const Value value = created.mEditor->GetValue();
        // A manager that has left the set takes no more edits; nor does one that no longer holds the
        // item. Both are told by address alone: a destroyed manager took its items with it.
        Manager* manager = created.mManager;
        if (!this->propertyManagers().contains(manager) || !manager->properties().contains(created.mProperty))
            return;
        manager->SetValue(created.mProperty, QVariant::fromValue(value));
    }

private:
    struct Created
    {
        Editor* mEditor;
        QtProperty* mProperty;
        // The served manager that held the item when the editor was made.
        Manager* mManager;
    };

    // Hands the manager's value, read anew for each, to every editor of the item with the editor's
    // signals blocked; the editor is left unblocked afterwards, whatever it was before.
    template <typename Push> void PushToEditors(QtProperty* property, Push push)
    {
        const auto found = mCreatedEditors.constFind(property);
        if (found == mCreatedEditors.cend() || !this->propertyManager(property))
            return;
        const QList<Editor*> editors = found.value();
        for (Editor* editor : editors) {
            Manager* manager = this->propertyManager(property);
            // An earlier editor's set-up may have ended this one, or the manager.
            if (!manager)
                return;
            if (!mCreatedEditors.value(property).contains(editor))
                continue;
            editor->blockSignals(true);
            push(editor, manager->Value(property));
            editor->blockSignals(false);
        }
    }

    // Each item's editors in the order they were made.
    QMap<QtProperty*, QList<Editor*>> mCreatedEditors;
    // Every live editor by the address of its object part, taken while it lived, with its item.
    QMap<const QObject*, Created> mEditorToProperty;
};
