#pragma once
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QObject>
#include <QPointer>
#include <QSignalBlocker>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <memory>

// Property items for editors under test: made by a manager of the harness's own (or one the test
// gives) with the display name and the attributes the metadata would have set. The manager owns them.
class EditorItems
{
public:
    EditorItems()
        : mManager(std::make_unique<ZPropertyManagerBase>())
    {
    }

    ZProperty* Item(const QString& name, const QVariantMap& attributes = {})
    {
        return Item(*mManager, name, attributes);
    }
    static ZProperty* Item(
        ZPropertyManagerBase& manager, const QString& name, const QVariantMap& attributes = {})
    {
        auto* item = static_cast<ZProperty*>(manager.addProperty(name));
        for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
            item->SetAttribute(attribute.key(), attribute.value());
        return item;
    }
    ZPropertyManagerBase& Manager() { return *mManager; }

private:
    std::unique_ptr<ZPropertyManagerBase> mManager;
};

// Drives one editor widget through the editor contract alone, as the editor factories do: it builds
// the editor and runs the first Initialize before anything is connected, then counts every
// ValueChanged(); values and re-initialisations pushed later go in with the editor's signals blocked.
// Following a manager, it hands every edit to the manager's SetValue, takes the manager's news back and
// deletes the editor when the item goes, at once, as a browser that drops the item would. Main thread.
template <typename Editor> class EditorHarness
{
public:
    EditorHarness(QtProperty* item, const QVariant& value, QWidget* parent = nullptr)
        : mItem(item)
        , mEditor(new Editor(parent))
    {
        mEditor->Initialize(item, value);
        QObject::connect(mEditor.data(), QOverload<>::of(&Editor::ValueChanged), mEditor.data(), [this] {
            ++mChanges;
            if (mManager)
                mManager->SetValue(mItem, Value());
        });
    }
    ~EditorHarness() { delete mEditor; }
    EditorHarness(const EditorHarness&) = delete;
    EditorHarness& operator=(const EditorHarness&) = delete;

    // Null once the editor is gone.
    Editor* Get() const { return mEditor; }
    Editor* operator->() const { return mEditor; }
    QtProperty* ItemOf() const { return mItem; }

    void Push(const QVariant& value)
    {
        const QSignalBlocker blocker(mEditor.data());
        mEditor->SetValue(value);
    }
    void Reinitialize(const QVariant& value)
    {
        const QSignalBlocker blocker(mEditor.data());
        mEditor->Initialize(mItem, value);
    }
    QVariant Value() const { return QVariant::fromValue(mEditor->GetValue()); }
    // The ValueChanged() signals heard so far.
    int Changes() const { return mChanges; }

    void FollowManager(ZPropertyManagerBase* manager)
    {
        mManager = manager;
        auto refresh = [this](QtProperty* property) {
            if (property == mItem && mEditor)
                Push(mManager->Value(property));
        };
        QObject::connect(manager, QOverload<QtProperty*>::of(&ZPropertyManagerBase::ValueChanged),
            mEditor.data(), refresh);
        QObject::connect(manager, &ZPropertyManagerBase::UpdateUI, mEditor.data(), refresh);
        QObject::connect(manager, &ZPropertyManagerBase::ReinitializePropertyUI, mEditor.data(),
            [this](QtProperty* property) {
                if (property == mItem && mEditor)
                    Reinitialize(mManager->Value(property));
            });
        QObject::connect(manager, &QtAbstractPropertyManager::propertyDestroyed, mEditor.data(),
            [this](QtProperty* property) {
                if (property == mItem)
                    delete mEditor;
            });
    }

private:
    QtProperty* mItem;
    QPointer<Editor> mEditor;
    ZPropertyManagerBase* mManager = nullptr;
    int mChanges = 0;
};
