/*
 * Tests how the kit's managers, items, browsers and editor factories work together. Managers
 * create and own items, browsers show them at places that follow changes to the items, and a
 * factory makes editors once it is set for an item's manager. Recording subclasses write the kit's
 * calls into string lists, so the tests can check the order of the calls as well as their effect.
 * Several tests delete items, editors or a manager in mid-use, because the other objects must let
 * go of them without being told.
 */
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/kit/QtAbstractEditorFactory.h"
#include "CrossPlatform/properties/kit/QtAbstractPropertyBrowser.h"
#include "CrossPlatform/properties/kit/QtBrowserItem.h"
#include "CrossPlatform/properties/kit/QtEnumPropertyManager.h"
#include "CrossPlatform/properties/kit/QtGroupPropertyManager.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZPropertyManagerBase.h"

#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A manager that writes down the kit's calls into it.
class RecordingManager : public QtAbstractPropertyManager
{
public:
    QStringList mCalls;

protected:
    QtProperty* createProperty() override
    {
        mCalls << "create";
        return QtAbstractPropertyManager::createProperty();
    }
    void initializeProperty(QtProperty* property) override
    {
        // The size is read during the call, so the entry shows how many items the manager holds at
        // that moment, the new one included.
        mCalls << "initialize " + property->internalName() + " " + QString::number(properties().size());
    }
    void uninitializeProperty(QtProperty* property) override
    {
        mCalls << "uninitialize " + property->internalName();
    }
};

// Writes down the hooks with the labels of the places involved.
class RecordingBrowser : public QtAbstractPropertyBrowser
{
public:
    QStringList mHooks;

    // Opens the protected createEditor to the tests, with the browser itself as the editor's
    // parent.
    QWidget* Editor(QtProperty* property) { return createEditor(property, this); }
    QtProperty* Edited(const QObject* editor) const { return editedProperty(editor); }

protected:
    void itemInserted(QtBrowserItem* item, QtBrowserItem* after) override
    {
        // A dash stands for no predecessor, which means that the item came first among its
        // siblings.
        mHooks << "inserted " + Path(item) + " after " + (after ? after->property()->propertyName() : "-");
    }
    void itemRemoved(QtBrowserItem* item) override { mHooks << "removed " + Path(item); }
    void itemChanged(QtBrowserItem* item) override { mHooks << "changed " + Path(item); }

private:
    static QString Path(const QtBrowserItem* item)
    {
        // Walks up to the root, so a sub-item reads Axes/Left. Labels are read at the moment of
        // the call: an item renamed before its removal is written down under its new label.
        return item->parent() ? Path(item->parent()) + "/" + item->property()->propertyName()
                              : item->property()->propertyName();
    }
};

// A factory of labels for an enumeration manager's items, writing down its connections.
class LabelFactory : public QtAbstractEditorFactory<QtEnumPropertyManager>
{
public:
    QStringList mCalls;

protected:
    void connectPropertyManager(QtEnumPropertyManager*) override { mCalls << "connect"; }
    void disconnectPropertyManager(QtEnumPropertyManager*) override { mCalls << "disconnect"; }
    QWidget* createEditor(QtEnumPropertyManager* manager, QtProperty* property, QWidget* parent) override
    {
        Q_UNUSED(manager)
        return new QLabel(property->valueText(), parent);
    }
};

TEST(PropertyKit, AnItemIsFoundByTheNameItWasMadeWithWhateverItsLabelAndAConstantOneStaysDisabled)
{
    ZPropertyManagerBase manager;
    QtProperty* item = manager.addProperty("LineColour");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->propertyManager(), &manager);
    EXPECT_EQ(item->propertyName(), "LineColour");
    // What "displayName" does to an item.
    item->setPropertyName("Line colour");
    EXPECT_EQ(item->propertyName(), "Line colour");
    EXPECT_EQ(item->internalName(), "LineColour");
    EXPECT_EQ(manager.GetPropertiesByName("LineColour"), QList<QtProperty*>({ item }));
    EXPECT_TRUE(manager.GetPropertiesByName("Line colour").isEmpty());

    EXPECT_TRUE(item->isEnabled());
    EXPECT_TRUE(item->isVisible());
    item->setConstant(true);
    EXPECT_FALSE(item->isEnabled());
    // Constant outranks enabled, so this call must not bring the item back.
    item->setEnabled(true);
    EXPECT_FALSE(item->isEnabled());
    item->setVisible(false);
    EXPECT_FALSE(item->isVisible());

    item->setToolTip("tip");
    item->setStatusTip("status");
    item->setWhatsThis("help");
    EXPECT_EQ(item->toolTip() + item->statusTip() + item->whatsThis(), "tipstatushelp");
}

TEST(PropertyKit, ManagersMakeThenInitialiseAndClearTheirItems)
{
    RecordingManager manager;
    QSignalSpy destroyed(&manager, &QtAbstractPropertyManager::propertyDestroyed);
    QtProperty* first = manager.addProperty("First");
    manager.addProperty("Second");
    // The item belongs to the manager by the time it is initialised.
    EXPECT_EQ(
        manager.mCalls, QStringList({ "create", "initialize First 1", "create", "initialize Second 2" }));
    EXPECT_EQ(manager.properties().size(), 2);
    EXPECT_TRUE(first->hasValue());

    // An item may be deleted directly. It takes itself out of its manager, so the later clear()
    // destroys just the second one and the signal count ends at 2.
    delete first;
    EXPECT_EQ(manager.properties().size(), 1);
    EXPECT_EQ(destroyed.count(), 1);
    manager.clear();
    EXPECT_TRUE(manager.properties().isEmpty());
    EXPECT_EQ(destroyed.count(), 2);
    // The first four entries are the creation calls checked above. Direct deletion and clear()
    // both pass through uninitializeProperty.
    EXPECT_EQ(manager.mCalls.mid(4), QStringList({ "uninitialize First", "uninitialize Second" }));

    QtGroupPropertyManager groups;
    EXPECT_FALSE(groups.addProperty("Heading")->hasValue());
}

TEST(PropertyKit, SubItemsRefuseCyclesAndTellTheirManager)
{
    QtGroupPropertyManager manager;
    QtProperty* group = manager.addProperty("Group");
    QtProperty* a = manager.addProperty("A");
    QtProperty* b = manager.addProperty("B");
    QSignalSpy inserted(&manager, &QtAbstractPropertyManager::propertyInserted);
    QSignalSpy removed(&manager, &QtAbstractPropertyManager::propertyRemoved);
    group->addSubProperty(b);
    // A null predecessor means the front, so a lands before b although it was added later.
    group->insertSubProperty(a, nullptr);
    // This call and the next two change nothing: a is already in the group, the group under a
    // would close a circle, and the group can't hold itself. Five calls thus give two signals.
    group->addSubProperty(a);
    a->addSubProperty(group);
    group->addSubProperty(group);
    EXPECT_EQ(group->subProperties(), QList<QtProperty*>({ a, b }));
    EXPECT_TRUE(a->subProperties().isEmpty());
    ASSERT_EQ(inserted.count(), 2);
    // The third argument of the signal is the predecessor, which is null for an insertion at the
    // front.
    EXPECT_EQ(inserted.at(1).at(2).value<QtProperty*>(), nullptr);

    // Deleting an item also takes it out of the item above it, with the same signal as an explicit
    // removal.
    delete a;
    EXPECT_EQ(group->subProperties(), QList<QtProperty*>({ b }));
    EXPECT_EQ(removed.count(), 1);
}

TEST(PropertyKit, BrowsersFollowTheirItemsThroughTheHooks)
{
    QtGroupPropertyManager manager;
    RecordingBrowser browser;
    QtProperty* axes = manager.addProperty("Axes");
    QtProperty* left = manager.addProperty("Left");
    QtProperty* title = manager.addProperty("Title");
    axes->addSubProperty(left);

    // The sub-item was linked beforehand, so this one call makes two places, the parent's first.
    QtBrowserItem* axesItem = browser.addProperty(axes);
    ASSERT_NE(axesItem, nullptr);
    // An item already at the top level is refused with null and causes no hook, as the list below
    // shows.
    EXPECT_EQ(browser.addProperty(axes), nullptr);
    browser.addProperty(title);
    EXPECT_EQ(browser.mHooks,
        QStringList({ "inserted Axes after -", "inserted Axes/Left after -", "inserted Title after Axes" }));
    EXPECT_EQ(browser.properties(), QList<QtProperty*>({ axes, title }));
    ASSERT_EQ(axesItem->children().size(), 1);
    EXPECT_EQ(axesItem->children().first()->property(), left);
    EXPECT_EQ(axesItem->browser(), &browser);

    // Sub-items that come and go, and changes, reach every place.
    browser.mHooks.clear();
    QtProperty* right = manager.addProperty("Right");
    axes->addSubProperty(right);
    right->setPropertyName("Right axis");
    // Takes away the place in the browser but not the item, which stays with its manager and is
    // deleted at the end of the test.
    axes->removeSubProperty(left);
    EXPECT_EQ(browser.mHooks,
        QStringList({ "inserted Axes/Right after Left", "changed Axes/Right axis", "removed Axes/Left" }));
    EXPECT_EQ(browser.items(left).size(), 0);

    // A deleted item leaves, its sub-places first; the current item is let go on the way.
    browser.mHooks.clear();
    QSignalSpy current(&browser, &QtAbstractPropertyBrowser::currentItemChanged);
    browser.setCurrentItem(axesItem->children().first());
    EXPECT_EQ(browser.currentItem()->property(), right);
    delete axes;
    EXPECT_EQ(browser.mHooks, QStringList({ "removed Axes/Right axis", "removed Axes" }));
    EXPECT_EQ(browser.currentItem(), nullptr);
    // One signal for choosing the place and one for letting it go when its item's parent was
    // deleted.
    EXPECT_EQ(current.count(), 2);
    EXPECT_EQ(browser.properties(), QList<QtProperty*>({ title }));

    browser.mHooks.clear();
    // The right axis outlived its parent and can be shown again, now at the top level in front of
    // the title. clear() works from the back, so the title leaves first.
    browser.insertProperty(right, nullptr);
    browser.clear();
    EXPECT_EQ(browser.mHooks,
        QStringList({ "inserted Right axis after -", "removed Title", "removed Right axis" }));
    EXPECT_TRUE(browser.topLevelItems().isEmpty());
    delete left;
}

TEST(PropertyKit, EditorsComeFromTheFactorySetForTheItemsManager)
{
    // Held by a pointer so that the manager can be destroyed while the browser and the factory
    // still exist.
    auto manager = std::make_unique<QtEnumPropertyManager>();
    QtProperty* shape = manager->addProperty("Shape");
    manager->setEnumNames(shape, { "Circle", "Square" });
    manager->setValue(shape, 1);
    RecordingBrowser browser;
    LabelFactory factory;
    browser.addProperty(shape);
    // Showing an item is not enough to edit it: without a factory for its manager there is no
    // editor.
    EXPECT_EQ(browser.Editor(shape), nullptr);

    browser.setFactoryForManager(manager.get(), &factory);
    // The same pair is set twice on purpose; the factory must be connected only once.
    browser.setFactoryForManager(manager.get(), &factory);
    EXPECT_EQ(factory.mCalls, QStringList({ "connect" }));
    EXPECT_EQ(factory.propertyManagers().size(), 1);
    EXPECT_EQ(factory.propertyManager(shape), manager.get());

    QPointer<QWidget> editor = browser.Editor(shape);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(qobject_cast<QLabel*>(editor)->text(), "Square");
    EXPECT_EQ(browser.Edited(editor), shape);
    // The browser forgets an editor that goes.
    const QObject* gone = editor.data();
    delete editor;
    EXPECT_EQ(browser.Edited(gone), nullptr);

    browser.unsetFactoryForManager(manager.get());
    EXPECT_EQ(factory.mCalls, QStringList({ "connect", "disconnect" }));
    EXPECT_TRUE(factory.propertyManagers().isEmpty());
    EXPECT_EQ(browser.Editor(shape), nullptr);

    // A destroyed manager leaves the factory's set and the browser's pairs.
    browser.setFactoryForManager(manager.get(), &factory);
    manager.reset();
    EXPECT_TRUE(factory.propertyManagers().isEmpty());
    EXPECT_TRUE(browser.topLevelItems().isEmpty());
}

TEST(PropertyKit, EnumerationItemsShowTheirChosenEntry)
{
    QtEnumPropertyManager manager;
    QtProperty* shape = manager.addProperty("Shape");
    // Without entries there is nothing to choose, which the value -1 stands for.
    EXPECT_EQ(manager.value(shape), -1);
    QSignalSpy changed(&manager, &QtEnumPropertyManager::valueChanged);
    manager.setEnumNames(shape, { "Circle", "Square" });
    EXPECT_EQ(manager.value(shape), 0);
    // Index 5 lies outside the two entries and is ignored. The two signals counted below come from
    // the names, which move the value from -1 to 0, and from the change to 1.
    manager.setValue(shape, 5);
    manager.setValue(shape, 1);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(shape->valueText(), "Square");
    QPixmap square(4, 4);
    square.fill(Qt::green);
    // Icons are keyed by entry index. Only entry 1 gets one, so going back to entry 0 leaves the
    // item without an icon.
    manager.setEnumIcons(shape, { { 1, QIcon(square) } });
    EXPECT_FALSE(shape->valueIcon().isNull());
    manager.setValue(shape, 0);
    EXPECT_TRUE(shape->valueIcon().isNull());
}

} // namespace
