/*
 * Checks how numbers are handed out per namespace, released, reclaimed, saved and loaded, and how
 * the factory turns them into names. ZNumberedObjectID keeps the numbers in shared state, while
 * the installed ZNamespaceFactory supplies the formats and decides whether a name is free. The
 * fixture therefore resets both around each test. BusyNamesFactory stands in for a factory that
 * finds some names taken, which drives the search for a free one.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNamespaceFactory.h"

#include <QDomDocument>

#include <gtest/gtest.h>

using Namespaces::ZNamespaceFactory;

namespace {
const QString RunSpace = QStringLiteral("Run");

// An unknown namespace also gives an empty list, so an empty result does not tell whether the
// namespace exists; ask InUseNumbers().contains for that.
QVector<int32_t> InUse(const QString& nameSpace)
{
    return ZNumberedObjectID::InUseNumbers().value(nameSpace);
}

class ZNamespaceFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Uninstall first: Instance() is asked for afterwards, so the reset goes to the factory
        // the test will use.
        ZNamespaceFactory::Install(nullptr);
        ZNamespaceFactory::Instance().Reset();
    }
    void TearDown() override
    {
        ZNamespaceFactory::Install(nullptr);
        // The number book is reached through ZNumberedObjectID, not the factory, so it needs its
        // own reset, or numbers would carry over into the next test.
        ZNumberedObjectID::ResetNumberBook();
    }

    // QDomElement is a handle to a shared node, so the returned element shows what SaveNameFactory
    // wrote into it.
    QDomElement Saved()
    {
        QDomElement section = mDocument.createElement(ZNamespaceFactory::SectionElement);
        mDocument.appendChild(section);
        ZNamespaceFactory::Instance().SaveNameFactory(section);
        return section;
    }

    QDomDocument mDocument;
};

// Names some numbers as taken, like the application's check against existing data sources.
class BusyNamesFactory : public ZNamespaceFactory
{
public:
    QStringList mTaken;
    bool IsNameAvailable(const QString& name) override { return !mTaken.contains(name); }
};
} // namespace

TEST_F(ZNamespaceFactoryTest, ReleasedNumbersAreReusedOrReclaimedInOrder)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ZNumberedObjectID::Create(RunSpace).GetNumber(), i + 1);
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2, 3 }));

    const ZNumberedObjectID three(3, RunSpace);
    // True keeps the number on the released list, from which it can be handed out or reclaimed;
    // false drops it altogether.
    three.Release(true);
    EXPECT_TRUE(three.IsReleased());
    EXPECT_EQ(ZNumberedObjectID::Create(RunSpace), three) << "the last number released is handed out again";
    EXPECT_FALSE(three.IsReleased());

    const ZNumberedObjectID two(2, RunSpace);
    two.Release(true);
    two.Release(true);
    EXPECT_EQ(ZNumberedObjectID::ReleasedNumbers(RunSpace), QVector<int32_t> { 2 });
    // With 1 and 3 in use, the released 2 is passed over and 4 comes out. Earlier, with 1 and 2 in
    // use, the released 3 came back. Both are one above the highest number in use.
    EXPECT_EQ(ZNumberedObjectID::Create(RunSpace).GetNumber(), 4);

    // Takes 2 off the released list and puts it back in its sorted place, between 1 and 3.
    two.Reclaim();
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2, 3, 4 }));
    two.Reclaim();
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2, 3, 4 })) << "a second reclaim changes nothing";

    // Not kept: a number not in use only logs; one in use leaves both lists.
    const ZNumberedObjectID nine(9, RunSpace);
    nine.Release(false);
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2, 3, 4 }));
    two.Release(false);
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 3, 4 }));
    EXPECT_FALSE(two.IsReleased());
    EXPECT_EQ(ZNumberedObjectID(), ZNumberedObjectID(0, ZNumberedObjectID::NoNamespace));
}

TEST_F(ZNamespaceFactoryTest, NumbersInUseSurviveSaveAndLoadButReleasedOnesDoNot)
{
    for (int i = 0; i < 3; ++i)
        ZNumberedObjectID::Create(RunSpace);
    ZNumberedObjectID::NextNumber("Trial"); // mentioned only: saved empty
    // 2 is released and reclaimed, so it is saved as in use; 3 stays released and must be missing
    // from the saved section.
    ZNumberedObjectID(2, RunSpace).Release(true);
    ZNumberedObjectID(2, RunSpace).Reclaim();
    ZNumberedObjectID(3, RunSpace).Release(true);

    const QDomElement section = Saved();
    const QDomElement trial = section.firstChildElement("namespace");
    EXPECT_EQ(trial.attribute("name"), "Run") << "namespaces in key order";
    EXPECT_EQ(trial.nextSiblingElement().attribute("name"), "Trial");

    // Loading replaces what is in memory: 3 was on the released list before this call and is on
    // neither list after it.
    ZNamespaceFactory::Instance().LoadNameFactory(section);
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2 }));
    EXPECT_TRUE(ZNumberedObjectID::InUseNumbers().contains("Trial"));
    EXPECT_FALSE(ZNumberedObjectID(3, RunSpace).IsReleased()) << "released numbers are not saved";
    EXPECT_EQ(ZNumberedObjectID::Create(RunSpace).GetNumber(), 3);
}

TEST_F(ZNamespaceFactoryTest, LoadedListsNeverHandOutANumberTwice)
{
    QDomDocument document;
    // Both Run sections end up in one list. The 8 sits in an element that is not a nameID and does
    // not appear in the result.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<NameFactory>"
        "<namespace name='Run'><nameID value='5'/><nameID value='2'/><other value='8'/></namespace>"
        "<namespace name='Run'><x value='5'/><nameID value='abc'/><nameID value='3'/></namespace>"
        "<namespace name='Trial'/>"
        "</NameFactory>")));
    ZNamespaceFactory::Instance().LoadNameFactory(document.documentElement());

    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 0, 2, 3, 5 }))
        << "unordered and repeated numbers are sorted and kept once; a malformed number reads as 0";
    // Grows with each number created, so a new one is checked against the loaded numbers and those
    // handed out in this loop.
    QVector<int32_t> handedOut = InUse(RunSpace);
    for (int i = 0; i < 3; ++i) {
        const int32_t number = ZNumberedObjectID::Create(RunSpace).GetNumber();
        EXPECT_FALSE(handedOut.contains(number)) << number;
        handedOut.append(number);
    }
    EXPECT_TRUE(InUse("Trial").isEmpty());
}

TEST_F(ZNamespaceFactoryTest, FormatsNamesAndSkipsNamesThatAreTaken)
{
    ZNamespaceFactory& base = ZNamespaceFactory::Instance();
    EXPECT_FALSE(base.RegisterNamespace(RunSpace, "RunSpace %1", false)) << "unknown namespace without force";
    EXPECT_TRUE(base.RegisterNamespace(RunSpace, "RunSpace %1", true));
    // The namespace is known by now, so its format can be replaced without force.
    EXPECT_TRUE(base.RegisterNamespace(RunSpace, "Lauf %1", false));
    EXPECT_EQ(base.FormatName(ZNumberedObjectID(12, RunSpace)), "Lauf 12");
    EXPECT_EQ(base.FormatName(ZNumberedObjectID(12, "Trial")), QString());
    EXPECT_EQ(base.GetNamespaceTitle(RunSpace), "Bad namespace type");
    EXPECT_EQ(base.GetWildcardA(RunSpace), "*");
    EXPECT_EQ(base.GetWildcardB(RunSpace), "*");

    auto busy = std::make_unique<BusyNamesFactory>();
    busy->RegisterNamespace(RunSpace, "RunSpace %1", true);
    busy->mTaken = QStringList { "RunSpace 1", "RunSpace 2" };
    // Ownership leaves with the move below, so the plain pointer is taken before it.
    BusyNamesFactory* installed = busy.get();
    ZNamespaceFactory::Install(std::move(busy));
    EXPECT_EQ(&ZNamespaceFactory::Instance(), installed);

    ZNamespaceFactory unused; // the installed factory decides, whichever is called
    ZNumberedObjectID id;
    // Number 1 gives "RunSpace 1" and 2 gives "RunSpace 2", both taken; 3 gives the first free
    // name, and id receives that number.
    EXPECT_EQ(unused.CreateUniqueName(RunSpace, id), "RunSpace 3");
    EXPECT_EQ(id, ZNumberedObjectID(3, RunSpace));
    EXPECT_EQ(InUse(RunSpace), (QVector<int32_t> { 1, 2, 3 })) << "numbers of taken names stay in use";
    EXPECT_EQ(installed->MakeUniqueName(RunSpace), "RunSpace 4");
}

TEST_F(ZNamespaceFactoryTest, AFormatWithoutItsNumberEndsTheSearchForAFreeName)
{
    // A damaged text table may give a format without "%1": every number then formats to a taken name.
    auto busy = std::make_unique<BusyNamesFactory>();
    busy->RegisterNamespace(RunSpace, "Run", true);
    busy->mTaken = QStringList { "Run" };
    ZNamespaceFactory::Install(std::move(busy));
    ZNumberedObjectID id;
    // Number 1 formats to "Run", which is taken; number 2 formats to the same text, so the search
    // stops. The name returned is still a taken one, and a caller can't rely on it being unique.
    EXPECT_EQ(ZNamespaceFactory::Instance().CreateUniqueName(RunSpace, id), "Run");
    EXPECT_EQ(id, ZNumberedObjectID(2, RunSpace)) << "gave up after one more try";
}
