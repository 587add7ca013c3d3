/*
 * Checks which signals a single-value manager sends, and in which order, when a value is set as an
 * edit, updated from the object or used to rebuild the editor. A log records the signals as short
 * words, and a table gives two values for each manager. The main test runs the same steps over
 * every maker, matching makers to rows by class name. Each step starts from the value the one
 * before left behind, and the log is emptied between steps. A last test looks at the one manager
 * whose value carries a typed text beside its number.
 */
#include "tests/CrossPlatform/properties/managers/PropertyManagerFamily.h"
#include "tests/support/PrintQString.h"

#include "CrossPlatform/properties/DirMetaType.h"
#include "CrossPlatform/properties/ZButtonGroupType.h"
#include "CrossPlatform/properties/ZCommand.h"
#include "CrossPlatform/properties/ZDataTokenProperty.h"
#include "CrossPlatform/properties/ZDoubleRangeType.h"
#include "CrossPlatform/properties/ZDoubleType.h"
#include "CrossPlatform/properties/ZIntRangeButtonType.h"
#include "CrossPlatform/properties/ZIntRangeSliderType.h"
#include "CrossPlatform/properties/ZIntRangeWithStateType.h"
#include "CrossPlatform/properties/ZListType.h"
#include "CrossPlatform/properties/ZPixmapListType.h"
#include "CrossPlatform/properties/kit/QtProperty.h"
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZPhysicalQuantity.h"

#include <QColor>
#include <QDir>
#include <QFont>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The manager's signals about one item, in the order they came.
class RoadLog
{
public:
    // Only propertyChanged is checked against the item; the other signals are logged whichever
    // item they name. The words come in the order the manager sends the signals, not in the order
    // of the connections here.
    RoadLog(ZPropertyManagerBase& manager, QtProperty* item)
    {
        QObject::connect(&manager, &ZPropertyManagerBase::propertyChanged,
            [this, item](QtProperty* p) { mSignals << (p == item ? "changed" : "changed elsewhere"); });
        QObject::connect(&manager,
            qOverload<QtProperty*, const QVariant&>(&ZPropertyManagerBase::ValueChanged),
            [this](QtProperty*, const QVariant& value) {
                mSignals << "value with";
                // Keeps only the latest value, and Take leaves it alone, so it can still be read
                // after the signals are taken.
                mValue = value;
            });
        QObject::connect(&manager, qOverload<QtProperty*>(&ZPropertyManagerBase::ValueChanged),
            [this](QtProperty*) { mSignals << "value"; });
        QObject::connect(
            &manager, &ZPropertyManagerBase::UpdateUI, [this](QtProperty*) { mSignals << "update"; });
        QObject::connect(&manager, &ZPropertyManagerBase::ReinitializePropertyUI,
            [this](QtProperty*) { mSignals << "reinitialize"; });
    }
    QStringList Take()
    {
        const QStringList taken = mSignals;
        mSignals.clear();
        return taken;
    }

    QVariant mValue;

private:
    QStringList mSignals;
};

// The two values must differ in the eyes of the manager, or setting the second after the first
// would send nothing. The command row is exempt.
struct RoadCase
{
    const char* mManager;
    QVariant mFirst;
    QVariant mSecond;
    // True where pushing an equal value still counts as a change, which is why the command row can
    // use two default commands.
    bool mCommand = false;
};

// Two tokens made from two fresh ids differ, which gives the token row its two values.
ZDataTokenProperty TokenOf(const QUuid& source)
{
    ZDataToken token;
    token.SetEUID(source);
    return ZDataTokenProperty(token);
}

TEST(PropertyManagerRoads, EachManagerTellsAnEditAnUpdateAndARebuildApart)
{
    RegisterManagedValueTypes();
    const QStringList names = { "Solid", "Dashed" };
    // Rows are found by name, so their order is free. Some pairs differ in a single part, such as
    // the state alone for the range with state, so that part has to count in the comparison.
    const RoadCase cases[] = {
        { "ZBoolPropertyManager", true, false },
        { "ZColorPropertyManager", QColor(Qt::red), QColor(Qt::blue) },
        { "ZCommandPropertyManager", QVariant::fromValue(ZCommand()), QVariant::fromValue(ZCommand()), true },
        { "ZFontPropertyManager", QFont("Serif"), QFont("Monospace") },
        { "ZListTypePropertyManager", QVariant::fromValue(ZListType(0, names)),
            QVariant::fromValue(ZListType(1, names)) },
        { "ZButtonGroupPropertyManager", QVariant::fromValue(ZButtonGroupType(0, names)),
            QVariant::fromValue(ZButtonGroupType(1, names)) },
        { "ZStringPropertyManager", "first", "second" },
        { "ZIntPropertyManager", 1, 2 },
        { "ZDoublePropertyManager", 1.5, 2.5 },
        { "ZDoubleTypePropertyManager", QVariant::fromValue(ZDoubleType(1.0, "one")),
            QVariant::fromValue(ZDoubleType(2.0)) },
        { "ZIntRangePropertyManager", QVariant::fromValue(ZIntRangeButtonType(0, 9, 1)),
            QVariant::fromValue(ZIntRangeButtonType(0, 9, 2)) },
        { "ZSliderTextPropertyManager", QVariant::fromValue(ZIntRangeSliderType(0, 9, 1)),
            QVariant::fromValue(ZIntRangeSliderType(0, 9, 2)) },
        { "ZIntRangeWithStatePropertyManager", QVariant::fromValue(ZIntRangeWithStateType(0, 9, 1, false)),
            QVariant::fromValue(ZIntRangeWithStateType(0, 9, 1, true)) },
        { "ZDoubleRangePropertyManager", QVariant::fromValue(ZDoubleRangeType(0, 1, 0.5)),
            QVariant::fromValue(ZDoubleRangeType(0, 2, 0.5)) },
        { "ZPixmapListTypePropertyManager", QVariant::fromValue(ZPixmapListType(0, { "a.png" })),
            QVariant::fromValue(ZPixmapListType(0, { "b.png" })) },
        { "ZDataTokenPropertyManager", QVariant::fromValue(TokenOf(QUuid::createUuid())),
            QVariant::fromValue(TokenOf(QUuid::createUuid())) },
        { "ZPhysicalQuantityPropertyManager", QVariant::fromValue(ZPhysicalQuantity(1.0, 256)),
            QVariant::fromValue(ZPhysicalQuantity(2.0, 256)) },
        { "ZDirPropertyManager", QVariant::fromValue(QDir("/tmp")), QVariant::fromValue(QDir("/usr")) },
        { "ZGroupPropertyManager", 1, 2 },
    };
    for (const ManagerMaker& maker : SingleValueManagers()) {
        const RoadCase* row = nullptr;
        for (const RoadCase& c : cases) {
            // Wrapped in QLatin1String to compare the letters; a plain == on two char pointers
            // would compare addresses.
            if (QLatin1String(c.mManager) == QLatin1String(maker.mName))
                row = &c;
        }
        // Must stop the test, as row is read through below. The name is printed here because the
        // trace is only set on the next line.
        ASSERT_NE(row, nullptr) << maker.mName;
        SCOPED_TRACE(maker.mName);
        const std::unique_ptr<ZPropertyManagerBase> manager = maker.mMake();
        QtProperty* item = manager->addProperty("Item");
        QtProperty* other = manager->addProperty("Other");
        // A single-value item holds an invalid value until the first push.
        EXPECT_FALSE(manager->Value(item).isValid());
        RoadLog log(*manager, item);
        // The full trace of one edit: the general change first, then the value signal with its
        // value, then the one without.
        const QStringList edit = { "changed", "value with", "value" };

        manager->SetValue(item, row->mFirst);
        EXPECT_EQ(log.Take(), edit);
        // Compares the types only: the value must be sent and held in the type it came in, not
        // converted to another.
        EXPECT_EQ(log.mValue.userType(), row->mFirst.userType());
        EXPECT_EQ(manager->Value(item).userType(), row->mFirst.userType());

        // The held value again: nothing, except for commands, which always count.
        manager->SetValue(item, manager->Value(item));
        EXPECT_EQ(log.Take(), row->mCommand ? edit : QStringList());

        manager->SetValue(item, row->mSecond);
        EXPECT_EQ(log.Take(), edit);
        // The item holds the second value, so the first is real news. It refreshes the editor but
        // sends neither value signal, so nothing goes back to the objects.
        manager->UpdateValue(item, row->mFirst);
        EXPECT_EQ(log.Take(), QStringList({ "changed", "update" }));
        manager->UpdateValue(item, manager->Value(item));
        EXPECT_EQ(log.Take(), row->mCommand ? QStringList({ "changed", "update" }) : QStringList());
        // A rebuild is reported even though the value is the one already held.
        manager->ReinitializeUI(item, manager->Value(item), false);
        EXPECT_EQ(log.Take(), QStringList({ "changed", "reinitialize" }));

        // Under the values-differ mark the held value is news to some of the objects: an edit of it
        // goes on, news of it from the object does not.
        dynamic_cast<ZProperty*>(item)->SetValuesDiffer(true);
        // Setting the mark sends a change of its own, which has to be taken before the next step.
        EXPECT_EQ(log.Take(), QStringList({ "changed" }));
        manager->SetValue(item, manager->Value(item));
        EXPECT_EQ(log.Take(), edit);
        manager->UpdateValue(item, manager->Value(item));
        EXPECT_EQ(log.Take(), row->mCommand ? QStringList({ "changed", "update" }) : QStringList());
        dynamic_cast<ZProperty*>(item)->SetValuesDiffer(false);
        // Drops whatever removing the mark sent, so that the check on the foreign item starts with
        // an empty log.
        log.Take();

        // The other item is untouched; an item of another manager changes nothing here.
        EXPECT_FALSE(manager->Value(other).isValid());
        // A second manager of the same class, so the foreign item has the right kind and only its
        // owner is wrong.
        const std::unique_ptr<ZPropertyManagerBase> stranger = maker.mMake();
        QtProperty* foreign = stranger->addProperty("Item");
        manager->SetValue(foreign, row->mSecond);
        manager->UpdateValue(foreign, row->mSecond);
        manager->ReinitializeUI(foreign, row->mSecond, true);
        EXPECT_EQ(log.Take(), QStringList());
        EXPECT_FALSE(manager->Value(foreign).isValid());
        // The value must not slip through to the item's own manager either.
        EXPECT_FALSE(stranger->Value(foreign).isValid());
    }
}

// The number alone decides whether the value changed: 0.25 typed as "1/4" and then as "0.25" is
// the same value, so no signal goes out and the first text stays.
TEST(PropertyManagerRoads, ATypedTextAloneIsNoChangeOfANumber)
{
    RegisterManagedValueTypes();
    for (const ManagerMaker& maker : SingleValueManagers()) {
        // The steps run only for the row with exactly this name, so the name here has to follow
        // the one in the table.
        if (QLatin1String(maker.mName) != QLatin1String("ZDoubleTypePropertyManager"))
            continue;
        const std::unique_ptr<ZPropertyManagerBase> manager = maker.mMake();
        QtProperty* item = manager->addProperty("Offset");
        manager->SetValue(item, QVariant::fromValue(ZDoubleType(0.25, "1/4")));
        // Connected after the first push, so an empty log speaks for the second push alone.
        RoadLog log(*manager, item);
        manager->SetValue(item, QVariant::fromValue(ZDoubleType(0.25, "0.25")));
        EXPECT_EQ(log.Take(), QStringList());
        EXPECT_EQ(manager->Value(item).value<ZDoubleType>().mText, "1/4");
    }
}

} // namespace
