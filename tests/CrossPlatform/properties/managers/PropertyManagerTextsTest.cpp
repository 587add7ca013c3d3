/*
 * Checks what the property managers show as text and icon for a value, and how they keep their
 * items. A test usually makes a manager by name, adds an item, sets a value and reads valueText()
 * or valueIcon() back from the item. The fixture swaps the global text table for visible marks
 * before a test and puts it back afterwards, so the expected strings show how a text is put
 * together and not its wording. Data tokens also need the process-wide repository, and the
 * template test loads the language tables from the source tree over the fixture's marks.
 */
#include "tests/CrossPlatform/properties/managers/PropertyManagerFamily.h"
#include "tests/support/PrintQString.h"
#include "tests/support/data/EnglishNumberTexts.h"
#include "tests/support/data/TemporaryStaging.h"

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
#include "CrossPlatform/properties/managers/ZProperty.h"
#include "CrossPlatform/properties/managers/ZStringPropertyManager.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/source/IDataSource.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "framework/constants/PanelToolConstants.h"
#include "framework/core/format/LabelTexts.h"
#include "framework/core/language/ZResourceManager.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Texts with visible marks for the values-differ texts, so the rules show and not the wording.
class PropertyManagerTexts : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterManagedValueTypes();
        UseEnglishNumberTexts();
        // The copy has to come before the fill below, which overwrites the same global array.
        for (int i = 0; i < PropertyTextCount; ++i)
            mSaved[i] = PropertyTexts[i];
        // Ids without a case give their own number, so a manager that picks the wrong entry shows
        // a number in the failure and not a plausible phrase. The three templates are a bare mark,
        // a value followed by a space and the mark, and a range that takes its lower bound, upper
        // bound and mark. The range has no space before the mark: 0 to 255 gives "0..255"
        // unmarked, with %3 empty, and "0..255<differ>" marked.
        FillPropertyFrameworkTexts([](int id) -> QString {
            switch (id) {
            case 10159:
                return "<differ>";
            case 10161:
                return "%1 <differ>";
            case 10163:
                return "%1..%2%3";
            default:
                return QString::number(id);
            }
        });
    }
    // Runs after a failed ASSERT as well, so a test that stops early, or loads other texts as the
    // template test does, leaves nothing behind in the global table.
    void TearDown() override
    {
        for (int i = 0; i < PropertyTextCount; ++i)
            PropertyTexts[i] = mSaved[i];
    }

    // Looks a maker up by name and hands the new manager to the caller, who owns it. An unknown
    // name records a test failure and returns null, so the names in the case tables must match
    // mName exactly.
    static std::unique_ptr<ZPropertyManagerBase> Make(const char* name)
    {
        for (const ManagerMaker& maker : SingleValueManagers()) {
            // QLatin1String compares the characters; == on two plain const char pointers would
            // compare addresses.
            if (QLatin1String(maker.mName) == QLatin1String(name))
                return maker.mMake();
        }
        ADD_FAILURE() << "no manager " << name;
        return nullptr;
    }

    // One slot for each entry of PropertyTexts, valid between SetUp() and TearDown().
    QString mSaved[PropertyTextCount];
};

// Reads each row twice from one item, first plain and then with the mark set. Managers whose value
// has no text show the bare mark, the string manager gives up its text for the bare mark, and the
// other texts keep their value and add the mark. A value of the wrong type, or an index outside
// its list, shows nothing in either state.
TEST_F(PropertyManagerTexts, EachManagerShowsItsOwnTypeWithAndWithoutTheValuesDifferMark)
{
    struct Case
    {
        const char* mManager;
        QVariant mValue;
        // Set on the item before the value. An empty map leaves the manager's own defaults, such
        // as the two decimals that turn 1.5 into "1.50".
        QMap<QString, QVariant> mAttributes;
        QString mText;
        // The text expected from the same item once its values differ.
        QString mMarked;
    };
    const QFont font("DejaVu Sans");
    // QFont::family() returns the requested name, so the expected text does not depend on the font
    // being installed.
    const QString family = "[" + font.family() + "]";
    const QStringList names = { "Solid", "Dashed" };
    // Index 1 of Solid and Dashed is "Dashed", while -1 and 2 lie outside the two names. Types
    // that look alike are not interchangeable: a button group given to the list manager shows
    // nothing. Precision 3 turns 1.5 into "1.500", a precision that is no number falls back to two
    // decimals, and 0.26 with precision 1 rounds to "0.3". A ZDoubleType with its own text shows
    // that text, "1/4", and not 0.25. Double ranges carry six significant digits and drop trailing
    // zeros, so one third is "0.333333" and 4.0 is "4".
    const Case cases[] = {
        { "ZBoolPropertyManager", true, {}, "", "<differ>" },
        { "ZColorPropertyManager", QColor(Qt::red), {}, "", "<differ>" },
        { "ZCommandPropertyManager", QVariant::fromValue(ZCommand()), {}, "", "<differ>" },
        { "ZFontPropertyManager", font, {}, family, family + " <differ>" },
        { "ZListTypePropertyManager", QVariant::fromValue(ZListType(1, names)), {}, "Dashed",
            "Dashed <differ>" },
        { "ZListTypePropertyManager", QVariant::fromValue(ZListType(-1, names)), {}, "", "" },
        { "ZListTypePropertyManager", QVariant::fromValue(ZListType(2, names)), {}, "", "" },
        { "ZListTypePropertyManager", QVariant::fromValue(ZButtonGroupType(1, names)), {}, "", "" },
        { "ZButtonGroupPropertyManager", QVariant::fromValue(ZButtonGroupType(0, names)), {}, "Solid",
            "Solid <differ>" },
        { "ZButtonGroupPropertyManager", QVariant::fromValue(ZListType(0, names)), {}, "", "" },
        { "ZStringPropertyManager", "Speed", {}, "Speed", "<differ>" },
        { "ZStringPropertyManager", 12, {}, "12", "<differ>" },
        { "ZIntPropertyManager", 42, {}, "42", "42 <differ>" },
        { "ZIntPropertyManager", 0, {}, "0", "0 <differ>" },
        { "ZDoublePropertyManager", 1.5, { { "precision", 3 }, { "exponent", 0 } }, "1.500",
            "1.500 <differ>" },
        { "ZDoublePropertyManager", 1.5, {}, "1.50", "1.50 <differ>" },
        { "ZDoublePropertyManager", 2.0, { { "precision", "none" } }, "2.00", "2.00 <differ>" },
        { "ZDoubleTypePropertyManager", QVariant::fromValue(ZDoubleType(0.25, "1/4")), {}, "1/4",
            "1/4 <differ>" },
        { "ZDoubleTypePropertyManager", QVariant::fromValue(ZDoubleType(0.26)), { { "precision", 1 } }, "0.3",
            "0.3 <differ>" },
        { "ZIntRangePropertyManager", QVariant::fromValue(ZIntRangeButtonType(0, 255, 9)), {}, "0..255",
            "0..255<differ>" },
        { "ZIntRangePropertyManager", QVariant::fromValue(ZIntRangeSliderType(0, 255, 9)), {}, "", "" },
        { "ZSliderTextPropertyManager", QVariant::fromValue(ZIntRangeSliderType(3, 51, 7)), {}, "3..51",
            "3..51<differ>" },
        { "ZSliderTextPropertyManager", QVariant::fromValue(ZIntRangeButtonType(3, 51, 7)), {}, "", "" },
        { "ZIntRangeWithStatePropertyManager", QVariant::fromValue(ZIntRangeWithStateType(1, 10, 2, true)),
            {}, "1..10", "1..10<differ>" },
        { "ZDoubleRangePropertyManager", QVariant::fromValue(ZDoubleRangeType(0.5, 4.0, 1.0)), {}, "0.5..4",
            "0.5..4<differ>" },
        { "ZDoubleRangePropertyManager", QVariant::fromValue(ZDoubleRangeType(1.0 / 3.0, 2.0, 1.0)), {},
            "0.333333..2", "0.333333..2<differ>" },
        { "ZPixmapListTypePropertyManager", QVariant::fromValue(ZPixmapListType(0, { "a.png" })), {}, "",
            "<differ>" },
        { "ZPhysicalQuantityPropertyManager", 1.0, {}, "", "<differ>" },
        { "ZDirPropertyManager", "/tmp", {}, "", "<differ>" },
        { "ZGroupPropertyManager", QVariant(), {}, "", "<differ>" },
    };
    for (const Case& c : cases) {
        // A manager of its own for each row keeps attributes and values of one case out of the
        // next.
        const std::unique_ptr<ZPropertyManagerBase> manager = Make(c.mManager);
        // addProperty() returns a QtProperty pointer; the cast reaches the attribute and mark
        // setters of ZProperty.
        auto* item = dynamic_cast<ZProperty*>(manager->addProperty("Item"));
        ASSERT_NE(item, nullptr);
        for (auto a = c.mAttributes.cbegin(); a != c.mAttributes.cend(); ++a)
            item->SetAttribute(a.key(), a.value());
        manager->SetValue(item, c.mValue);
        EXPECT_EQ(item->valueText(), c.mText) << c.mManager << " " << c.mValue.toString().toStdString();
        // The value is not set again, so the text has to follow the flag alone.
        item->SetValuesDiffer(true);
        EXPECT_EQ(item->valueText(), c.mMarked) << c.mManager << " marked";
    }
}

// Two managers of each kind add one item each, and both items are read before a value was set.
// They must show an empty text and a null icon, so a browser can list an item before its value
// arrives.
TEST_F(PropertyManagerTexts, AFreshOrForeignItemShowsNothing)
{
    for (const ManagerMaker& maker : SingleValueManagers()) {
        const std::unique_ptr<ZPropertyManagerBase> manager = maker.mMake();
        const std::unique_ptr<ZPropertyManagerBase> other = maker.mMake();
        QtProperty* item = manager->addProperty("Item");
        QtProperty* foreign = other->addProperty("Item");
        // The data token manager is the exception: without a token it shows the text for no choice
        // instead of an empty one.
        const bool token = QLatin1String(maker.mName) == QLatin1String("ZDataTokenPropertyManager");
        for (QtProperty* shown : { item, foreign }) {
            EXPECT_EQ(shown->valueText(), token ? PropertyNoneChoice : QString()) << maker.mName;
            EXPECT_TRUE(shown->valueIcon().isNull()) << maker.mName;
        }
        // Items of the group manager report that they have no value; items of the other managers
        // report one even before it is set.
        EXPECT_EQ(item->hasValue(), QLatin1String(maker.mName) != QLatin1String("ZGroupPropertyManager"));
    }
}

TEST_F(PropertyManagerTexts, IconsShowSwitchesColoursFontsAndTheChosenPicture)
{
    // The program's icon as the build lays it beside the test programs.
    const QString picture = QCoreApplication::applicationDirPath() + "/Resources/Images/Velmarin.ico";
    struct Case
    {
        const char* mManager;
        QVariant mValue;
        bool mIcon;
    };
    // Both states of a switch have an icon, but an invalid variant is neither state and has none.
    // The picture is taken by position: index 1 of two names takes the second, so "x.png" plays no
    // part, and index 2 is one past the end. A file that cannot be loaded gives a null icon and
    // not an empty frame.
    const Case cases[] = {
        { "ZBoolPropertyManager", true, true },
        { "ZBoolPropertyManager", false, true },
        { "ZBoolPropertyManager", QVariant(), false },
        { "ZColorPropertyManager", QColor(Qt::green), true },
        { "ZFontPropertyManager", QFont("DejaVu Sans"), true },
        { "ZPixmapListTypePropertyManager", QVariant::fromValue(ZPixmapListType(1, { "x.png", picture })),
            true },
        { "ZPixmapListTypePropertyManager", QVariant::fromValue(ZPixmapListType(2, { picture, picture })),
            false },
        { "ZPixmapListTypePropertyManager", QVariant::fromValue(ZPixmapListType(0, { "missing.png" })),
            false },
        { "ZStringPropertyManager", "text", false },
    };
    for (const Case& c : cases) {
        const std::unique_ptr<ZPropertyManagerBase> manager = Make(c.mManager);
        QtProperty* item = manager->addProperty("Item");
        manager->SetValue(item, c.mValue);
        EXPECT_EQ(!item->valueIcon().isNull(), c.mIcon)
            << c.mManager << " " << c.mValue.toString().toStdString();
    }
    // A switch is drawn once per state and shared.
    const std::unique_ptr<ZPropertyManagerBase> switches = Make("ZBoolPropertyManager");
    QtProperty* first = switches->addProperty("First");
    QtProperty* second = switches->addProperty("Second");
    switches->SetValue(first, true);
    switches->SetValue(second, true);
    // cacheKey() identifies the icon's shared data, so equal keys mean one icon held twice and not
    // two that look the same.
    EXPECT_EQ(first->valueIcon().cacheKey(), second->valueIcon().cacheKey());
}

// Takes one item through the states of a token: a known source, no token, a value of another type,
// an unknown id, a deleted source and a destroyed repository. A token that names nothing shows the
// text for no choice, while a token whose source cannot be found shows an empty text.
TEST_F(PropertyManagerTexts, DataTokensShowTheirSourcesLabel)
{
    TemporaryStaging();
    // The repository is a single instance for the process. It has to exist before constants are
    // created, and its end is a step of the test itself.
    ZDataRepository::CreateInstance();
    ZDataRepository* repository = ZDataRepository::Instance();
    ASSERT_NE(repository, nullptr);
    const ZDataToken gravity
        = repository->CreateConstantWithUnitText("g", ZDataValue::MakeSet(9.81), true, "m/s²");
    const ZDataToken spare = repository->CreateConstant("Spare", ZDataValue::MakeSet(1.0), true);
    ZData::IDataSource* source = repository->FindDataSource(gravity.GetEUID());
    ASSERT_NE(source, nullptr);
    // Built from the source's own long name and unit name, so the expected text follows whatever
    // the repository made of "g".
    const QString label
        = BuildMeasurementLabel(source->GetDisplayLongName(), source->GetUnitName(), false, false);
    // Guards the comparison below: an empty label would be equal to an empty valueText() and prove
    // nothing.
    EXPECT_TRUE(label.contains("g"));

    const std::unique_ptr<ZPropertyManagerBase> manager = Make("ZDataTokenPropertyManager");
    QtProperty* item = manager->addProperty("Source");
    manager->SetValue(item, QVariant::fromValue(ZDataTokenProperty(gravity)));
    EXPECT_EQ(item->valueText(), label);
    // The mark plays no part.
    dynamic_cast<ZProperty*>(item)->SetValuesDiffer(true);
    EXPECT_EQ(item->valueText(), label);

    manager->SetValue(item, QVariant::fromValue(ZDataTokenProperty()));
    EXPECT_EQ(item->valueText(), PropertyNoneChoice);
    // A plain integer is no token, and it is treated like an empty one.
    manager->SetValue(item, 5);
    EXPECT_EQ(item->valueText(), PropertyNoneChoice);
    ZDataToken unknown;
    // A fresh random id makes the token name something that the repository does not hold, which is
    // a different case from an empty token.
    unknown.SetEUID(QUuid::createUuid());
    manager->SetValue(item, QVariant::fromValue(ZDataTokenProperty(unknown)));
    EXPECT_EQ(item->valueText(), "");
    manager->SetValue(item, QVariant::fromValue(ZDataTokenProperty(spare)));
    // No value is set between the delete and the read, so the empty text has to come from the
    // repository's present state and not from a label kept with the value.
    ASSERT_TRUE(repository->DeleteDataSource(spare.GetEUID(), true));
    EXPECT_EQ(item->valueText(), "");
    // The item outlives the repository here, and reading it must still give an empty text.
    ZDataRepository::DestroyInstance();
    EXPECT_EQ(item->valueText(), "");
}

// Names need not be unique. The lookup returns all the items of a name, the latest added first,
// and has to follow both the deletion of a single item and the clearing of the whole manager.
TEST_F(PropertyManagerTexts, ItemsAreFoundByNameNewestFirstUntilEachOneGoes)
{
    const std::unique_ptr<ZPropertyManagerBase> manager = Make("ZIntPropertyManager");
    QtProperty* older = manager->addProperty("Count");
    QtProperty* newer = manager->addProperty("Count");
    manager->addProperty("Other");
    EXPECT_EQ(manager->GetPropertiesByName("Count"), QList<QtProperty*>({ newer, older }));
    // Deleting the item directly, without telling the manager, must take it out of the lookup too.
    delete newer;
    EXPECT_EQ(manager->GetPropertiesByName("Count"), QList<QtProperty*>({ older }));
    EXPECT_TRUE(manager->GetPropertiesByName("None").isEmpty());
    manager->clear();
    EXPECT_TRUE(manager->GetPropertiesByName("Count").isEmpty());
    // clear() has deleted this item, so the pointer serves as a lookup key only. Value() answers a
    // key it does not hold with an invalid variant.
    EXPECT_FALSE(manager->Value(older).isValid());
}

TEST_F(PropertyManagerTexts, ANewPatternRebuildsTheEditorsAndKeepsTheText)
{
    ZStringPropertyManager manager;
    auto* item = dynamic_cast<ZProperty*>(manager.addProperty("Title"));
    manager.SetValue(item, "Speed");
    // Attached after SetValue(), so the count covers only signals caused by the pattern.
    QSignalSpy rebuilt(&manager, &ZPropertyManagerBase::ReinitializePropertyUI);
    item->SetRegExp(QRegularExpression("[A-Z][a-z]*"));
    // An open editor would still hold the old pattern, so the manager asks for one rebuild; value
    // and text stay as they were.
    EXPECT_EQ(rebuilt.count(), 1);
    EXPECT_EQ(manager.Value(item), QVariant("Speed"));
    EXPECT_EQ(item->valueText(), "Speed");
    EXPECT_EQ(manager.GetRegExp(item).pattern(), "[A-Z][a-z]*");
    // The same pattern again changes nothing.
    item->SetRegExp(QRegularExpression("[A-Z][a-z]*"));
    EXPECT_EQ(rebuilt.count(), 1);
    delete item;
    // The address is a mere key here. The pattern has to go with the item, or a later item at the
    // same address could take it over.
    EXPECT_EQ(manager.GetRegExp(item), QRegularExpression());
}

// The shipped text tables give the range and the values-differ templates their places.
TEST_F(PropertyManagerTexts, TheShippedTemplatesHaveTheirPlaceholders)
{
    for (const char* language : { "dex", "enu" }) {
        // The tables are found through the environment variable. Without it the path would begin
        // at /resources, and a table that does not open stops the test with its language named.
        QFile table(qEnvironmentVariable("VELMARIN_SOURCE_DIR") + "/resources/Strings/Velmarin_"
            + QLatin1String(language) + ".txt");
        ASSERT_TRUE(table.open(QIODevice::ReadOnly)) << language;
        ASSERT_TRUE(ZResourceManager::LoadStrings(table));
        FillPropertyFrameworkTexts(&ZResourceManager::GetString);
        const QString range = PropertyTexts[PropertyRangeValueText];
        // A template without %1 or %2 would lose a bound, and one without %3 would have no place
        // for the mark.
        for (const char* placeholder : { "%1", "%2", "%3" })
            EXPECT_TRUE(range.contains(QLatin1String(placeholder)))
                << language << ": " << range.toStdString();
        EXPECT_TRUE(PropertyTexts[PropertyManagerValueText].contains("%1")) << language;
    }
    // Each pass of the loop overwrites PropertyTexts, so from here on the texts are those of the
    // last language, "enu".
    const std::unique_ptr<ZPropertyManagerBase> manager = Make("ZDoubleRangePropertyManager");
    auto* item = dynamic_cast<ZProperty*>(manager->addProperty("Zoom"));
    manager->SetValue(item, QVariant::fromValue(ZDoubleRangeType(0.5, 4.0, 1.0)));
    item->SetValuesDiffer(true);
    EXPECT_TRUE(item->valueText().startsWith("0.5")) << item->valueText().toStdString();
    // The wording between the bounds belongs to the table, so only the first bound and the
    // presence of the mark are checked.
    EXPECT_TRUE(item->valueText().contains(PropertyTexts[PropertyValueText]));
}

} // namespace
