/*
 * Tests the steps that merge an imported program into an open one, mostly on plain strings and
 * without hardware or files. Existing names and ids are set first, then one step is run on the XML
 * text and the changed text is compared. Names and ids lie in parallel lists, so entry i of one
 * belongs to entry i of the other and both must be filled together. A clash is settled at once,
 * through an event handler's answer, or later from the pending lists.
 */
#include "CrossPlatform/codetool/blocks/BlocklyXMLExportImportHelper.h"
#include "CrossPlatform/codetool/blocks/ZBlocklyXMLImportMatchVariableEventArgs.h"
#include "framework/core/events/ZEventHandlerHost.h"
#include "framework/core/events/ZTwoArgDelegate.h"
#include "hardware/manager/events/ZHardwareMatcherRenameEventArgs.h"
#include "tests/support/PrintQString.h"

#include <QDomDocument>

#include <gtest/gtest.h>

namespace {

// The using-declarations make these members public, so a test can fill the tables by hand and run
// a single step without a whole import.
class MergeHelper : public BlocklyXMLExportImportHelper
{
public:
    using BlocklyXMLExportImportHelper::MatchVariables;
    using BlocklyXMLExportImportHelper::mExistingProcedureNames;
    using BlocklyXMLExportImportHelper::mExistingVariableIds;
    using BlocklyXMLExportImportHelper::mExistingVariableNames;
    using BlocklyXMLExportImportHelper::mImportedXml;
    using BlocklyXMLExportImportHelper::MoveBlocks;
    using BlocklyXMLExportImportHelper::mPendingVariableIds;
    using BlocklyXMLExportImportHelper::mPendingVariableNames;
    using BlocklyXMLExportImportHelper::mTakenVariableNames;
    using BlocklyXMLExportImportHelper::ReadBlockPositions;
    using BlocklyXMLExportImportHelper::RenameProcedures;
};

struct MergeRenameLog : ZEventHandlerHost
{
    QStringList mLines;
    void On(ZHardwareMatcher&, const ZHardwareMatcherRenameEventArgs& a)
    {
        mLines << QStringLiteral("%1:%2>%3").arg(a.mKind).arg(a.mOldName, a.mNewName);
    }
};

// Notes the variable and the name suggested for it. Leaving the arguments alone accepts the
// rename; clearing mRename asks for a merge with the existing variable instead.
struct MergeAnswer : ZEventHandlerHost
{
    bool mMerge = false;
    QStringList mAsked;
    void On(BlocklyXMLExportImportHelper&, ZBlocklyXMLImportMatchVariableEventArgs& a)
    {
        mAsked << a.mVariableName + QStringLiteral(">") + a.mNewVariableName;
        if (mMerge)
            a.mRename = false;
    }
};

// An imported "Count" read as a variable, in a field and as a procedure's argument.
const QString CountProgram = QStringLiteral(
    "<xml><variables><variable id=\"i1\">Count</variable></variables>"
    "<block type=\"procedures_defnoreturn\" id=\"p1\" x=\"0\" y=\"0\"><mutation><arg name=\"Count\" "
    "varid=\"i1\"></arg></mutation><field name=\"NAME\">move</field></block>"
    "<block type=\"variables_get\" id=\"g1\" x=\"0\" y=\"40\"><field name=\"VAR\" "
    "id=\"i1\">Count</field></block>"
    "</xml>");

} // namespace

// The header gives the number of variables and, for each, the lengths of its name and id; the
// texts follow without separators. In "{2:1,3;1,3}aid1bid2" one character gives "a", three give
// "id1", then "b" and "id2".
TEST(BlockMerge, VariableInfoTakesNamesAndIdentifiersByTheirLengths)
{
    struct Case
    {
        const char* mText;
        QStringList mNames;
        QStringList mIds;
    };
    const Case cases[] = {
        { "{2:1,3;1,3}aid1bid2", { "old", "a", "b" }, { "o1", "id1", "id2" } },
        // A name already there consumes its pair and adds nothing.
        { "{2:3,2;1,3}oldo9bid2", { "old", "b" }, { "o1", "id2" } },
        // Pairs that are not two items consume nothing.
        { "{2:1;1,3}bid2", { "old", "b" }, { "o1", "id2" } },
        { "{1:1,30}aid1", { "old" }, { "o1" } },
        { "{1:-1,3}aid1", { "old" }, { "o1" } },
        { "{1:99999999999999999999,3}aid1", { "old" }, { "o1" } },
        { "{1:2147483647,2147483647}ab", { "old" }, { "o1" } },
        { "{1}1,3:aid1", { "old" }, { "o1" } },
        { "1:1,3}aid1", { "old" }, { "o1" } },
        { "{1:1,3", { "old" }, { "o1" } },
    };
    // The rows with a missing brace, a negative length, or lengths that pass the end of the text
    // or do not fit an int must leave both lists as they were. Two lengths of 2147483647 fit
    // singly, but their sum does not, so the bound check must not add them as ints.
    for (const Case& c : cases) {
        MergeHelper helper;
        helper.mExistingVariableNames = QStringList { QStringLiteral("old") };
        helper.mExistingVariableIds = QStringList { QStringLiteral("o1") };
        helper.ReadVariableInfo(QString::fromLatin1(c.mText));
        EXPECT_EQ(helper.mExistingVariableNames, c.mNames) << c.mText;
        EXPECT_EQ(helper.mExistingVariableIds, c.mIds) << c.mText;
    }
}

// The name passed in is treated as clashing: "speed3" gives "speed4" although nobody holds
// "speed3". Counting starts at 2 and skips taken names, so "x" passes "x2" and gives "x3". Letter
// case counts here: "Data3" is free beside "data3", whereas "data2" has to go on to "data4".
TEST(BlockMerge, UniqueNamesCountTheTrailingNumberUp)
{
    const QStringList taken = { QStringLiteral("x2"), QStringLiteral("Data2"), QStringLiteral("data3") };
    const struct
    {
        const char* mName;
        const char* mUnique;
    } cases[] = {
        { "x", "x3" },
        { "speed3", "speed4" },
        { "7", "8" },
        { "", "" },
        { "Data", "Data3" },
        { "data2", "data4" },
        { "a%1b", "a%1b2" },
        { "n99999999999999999999999", "n999999999999999999999992" },
    };
    // A "%1" inside a name is kept as text and not taken for the number's place. Digits too long
    // for a 64-bit number are left as part of the name and get a 2 behind them.
    for (const auto& c : cases) {
        EXPECT_EQ(BlocklyXMLExportImportHelper::MakeUniqueName(
                      QString::fromLatin1(c.mName), taken, { QStringLiteral("data3") }, {}),
            QString::fromLatin1(c.mUnique))
            << c.mName;
    }
    QString nameTemplate;
    // Starts at -1 so that the 0 expected for an empty name can only come from the call.
    qint64 number = -1;
    BlocklyXMLExportImportHelper::SplitNumberedName(QString(), nameTemplate, number);
    EXPECT_EQ(nameTemplate, QStringLiteral("%1"));
    EXPECT_EQ(number, 0);
    BlocklyXMLExportImportHelper::SplitNumberedName(QStringLiteral("Data7"), nameTemplate, number);
    EXPECT_EQ(nameTemplate, QStringLiteral("Data%1"));
    EXPECT_EQ(number, 7);
}

TEST(BlockMerge, ClashingVariableMergesUnderTheExistingIdentifierOrGetsANewName)
{
    const QStringList names = { QStringLiteral("Count") };
    const QStringList ids = { QStringLiteral("i1") };
    // The existing variable differs from the imported one in letter case and in id, so each check
    // below can tell which of the two a piece of text came from.
    const auto prepared = [](MergeHelper& helper) {
        helper.mExistingVariableNames = QStringList { QStringLiteral("count") };
        helper.mExistingVariableIds = QStringList { QStringLiteral("e1") };
    };
    {
        MergeHelper helper;
        prepared(helper);
        // With the last argument true, the existing variable wins: its id and its spelling replace
        // the imported ones in the declaration, the procedure's argument and the field, leaving no
        // trace of "i1" or "Count".
        const QString merged = helper.MatchVariables(CountProgram, names, ids, true);
        EXPECT_FALSE(merged.contains(QLatin1String("i1")));
        EXPECT_FALSE(merged.contains(QLatin1String("Count")));
        EXPECT_TRUE(merged.contains(QLatin1String("<variable id=\"e1\">count</variable>")));
        EXPECT_TRUE(merged.contains(QLatin1String("<arg name=\"count\" varid=\"e1\">")));
        EXPECT_TRUE(merged.contains(QLatin1String("<field name=\"VAR\" id=\"e1\">count</field>")));
    }
    {
        MergeHelper helper;
        prepared(helper);
        MergeRenameLog log;
        helper.mRenameEvent.AddHandler(ZTwoArgDelegate(&log, &MergeRenameLog::On));
        // Without the merge the id i1 stays and only the name changes, in the same three places.
        // The procedure's name field has no such id and keeps its text.
        const QString renamed = helper.MatchVariables(CountProgram, names, ids, false);
        EXPECT_TRUE(renamed.contains(QLatin1String("<variable id=\"i1\">Count2</variable>")));
        EXPECT_TRUE(renamed.contains(QLatin1String("<arg name=\"Count2\" varid=\"i1\">")));
        EXPECT_TRUE(renamed.contains(QLatin1String("<field name=\"VAR\" id=\"i1\">Count2</field>")));
        EXPECT_TRUE(renamed.contains(QLatin1String("<field name=\"NAME\">move</field>")));
        EXPECT_EQ(log.mLines, QStringList { QStringLiteral("0:Count>Count2") });
    }
    // The argument is false in both passes, so the difference comes from the handler alone: its
    // answer overrides the default rename.
    for (bool merge : { false, true }) {
        MergeHelper helper;
        prepared(helper);
        MergeAnswer answer;
        answer.mMerge = merge;
        helper.mMatchVariableEvent.AddHandler(ZTwoArgDelegate(&answer, &MergeAnswer::On));
        const QString result = helper.MatchVariables(CountProgram, names, ids, false);
        EXPECT_EQ(answer.mAsked, QStringList { QStringLiteral("Count>Count2") });
        EXPECT_EQ(result.contains(QLatin1String(">count</field>")), merge);
        EXPECT_EQ(result.contains(QLatin1String(">Count2</field>")), !merge);
    }
}

TEST(BlockMerge, NewNamesAreEscapedIntoTheText)
{
    MergeHelper helper;
    // The tables hold names unescaped, while the program text holds "a&lt;b". The two must still
    // be seen as the same name, and the new one must be escaped again when it is written.
    helper.mExistingVariableNames = QStringList { QStringLiteral("a<b") };
    helper.mExistingVariableIds = QStringList { QStringLiteral("e1") };
    const QString program = QStringLiteral("<xml><variables><variable id=\"i1\">a&lt;b</variable></variables>"
                                           "<block type=\"t\" id=\"b1\"><field name=\"VAR\" "
                                           "id=\"i1\">a&lt;b</field></block></xml>");
    const QString renamed
        = helper.MatchVariables(program, { QStringLiteral("a<b") }, { QStringLiteral("i1") }, false);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(renamed)) << renamed.toStdString();
    EXPECT_EQ(
        document.documentElement().firstChildElement().firstChildElement().text(), QStringLiteral("a<b2"));

    // With nothing pending there is nothing to settle, so the call reports false. The pending
    // lists are filled only after this.
    ASSERT_TRUE(helper.ResolvePendingVariable(false, QString(), QString()) == false);
    helper.mImportedXml = program;
    helper.mPendingVariableNames = QStringList { QStringLiteral("a<b") };
    helper.mPendingVariableIds = QStringList { QStringLiteral("i1") };
    ASSERT_TRUE(helper.ResolvePendingVariable(true, QStringLiteral("i1"), QStringLiteral("x\"&y")));
    ASSERT_TRUE(document.setContent(helper.mImportedXml)) << helper.mImportedXml.toStdString();
    // The quote is escaped too, not only the ampersand, because the same name may also be written
    // into an attribute such as an argument's name.
    EXPECT_TRUE(helper.mImportedXml.contains(QLatin1String(">x&quot;&amp;y</field>")));
}

TEST(BlockMerge, ClashingProcedureIsRenamedInItsDefinitionAndCalls)
{
    MergeHelper helper;
    helper.mExistingProcedureNames = QStringList { QStringLiteral("move") };
    MergeRenameLog log;
    helper.mRenameEvent.AddHandler(ZTwoArgDelegate(&log, &MergeRenameLog::On));
    // Taking off the last six characters removes </xml>, so that a call of the procedure can be
    // appended before the program is closed again.
    const QString program
        = CountProgram.chopped(6).append(QStringLiteral("<block type=\"procedures_callnoreturn\" id=\"c1\">"
                                                        "<mutation name=\"move\"></mutation></block></xml>"));
    const QString renamed = helper.RenameProcedures(program, { QStringLiteral("move") });
    EXPECT_TRUE(renamed.contains(QLatin1String("<field name=\"NAME\">move2</field>")));
    EXPECT_TRUE(renamed.contains(QLatin1String("<mutation name=\"move2\">")));
    // The definition holds the name as a field's text and the call as an attribute. Both must
    // change together, or the call would refer to a procedure that is no longer there.
    EXPECT_FALSE(renamed.contains(QLatin1String("\"move\"")));
    EXPECT_EQ(log.mLines, QStringList { QStringLiteral("0:move>move2") });
}

TEST(BlockMerge, PendingVariablesAreSettledOneAtATimeOnTheImportedText)
{
    MergeHelper helper;
    helper.ReadWorkspaceNames(QStringLiteral("<xml><variables><variable id=\"e1\">count</variable>"
                                             "<variable id=\"e2\">speed</variable></variables></xml>"));
    // Text that does not parse adds no names and does not clear those read before.
    helper.ReadWorkspaceNames(QStringLiteral("<notxml"));
    ASSERT_EQ(
        helper.mExistingVariableNames, QStringList({ QStringLiteral("count"), QStringLiteral("speed") }));
    helper.mImportedXml = CountProgram;
    helper.mPendingVariableNames = QStringList { QStringLiteral("Count"), QStringLiteral("speed") };
    helper.mPendingVariableIds = QStringList { QStringLiteral("i1"), QStringLiteral("i2") };

    QString id;
    QString name;
    QString suggested;
    ASSERT_TRUE(helper.NextPendingVariable(id, name, suggested));
    EXPECT_EQ(id + name + suggested, QStringLiteral("i1CountCount2"));
    // An unknown id is refused and leaves the queue alone: i1 is still pending and is settled by
    // the next call.
    EXPECT_FALSE(helper.ResolvePendingVariable(false, QStringLiteral("nope"), QString()));
    ASSERT_TRUE(helper.ResolvePendingVariable(false, QStringLiteral("i1"), QString()));
    // Merged under the existing identifier; the letter case stays.
    EXPECT_TRUE(helper.mImportedXml.contains(QLatin1String("<field name=\"VAR\" id=\"e1\">Count</field>")));
    ASSERT_TRUE(helper.NextPendingVariable(id, name, suggested));
    EXPECT_EQ(id, QStringLiteral("i2"));
    // The imported text has no element with the id i2. Settling it still succeeds, takes it off
    // the queue and records the chosen name as taken.
    ASSERT_TRUE(helper.ResolvePendingVariable(true, QStringLiteral("i2"), QStringLiteral("speed7")));
    EXPECT_EQ(helper.mTakenVariableNames, QStringList { QStringLiteral("speed7") });
    EXPECT_FALSE(helper.NextPendingVariable(id, name, suggested));
}

TEST(BlockMerge, NamedElementsNeedTheirClosingTag)
{
    BlocklyXMLExportImportHelper::NamedElement found;
    const QString field = QStringLiteral("<xml><field name=\"VAR\" id=\"i1\">Count</field></xml>");
    ASSERT_TRUE(BlocklyXMLExportImportHelper::FindNamedElement(field, QStringLiteral("i1"), 0, found));
    // The name's range includes its last character, hence the + 1, while the element's range below
    // ends one past its closing tag. Mixing the two up would cut off or add a character.
    EXPECT_EQ(field.mid(found.mNameFirst, found.mNameLast - found.mNameFirst + 1), QStringLiteral("Count"));
    EXPECT_EQ(field.mid(found.mStart, found.mEnd - found.mStart),
        QStringLiteral("<field name=\"VAR\" id=\"i1\">Count</field>"));
    // The rows in turn: a field without its closing tag, an argument without one, an argument with
    // no name, an element that is not a variable's, and the id standing as plain text outside a
    // tag.
    for (const char* text :
        { "<xml><field name=\"VAR\" id=\"i1\">Count</xml>", "<xml><arg name=\"x\" varid=\"i1\">",
            "<xml><arg varid=\"i1\"></arg>", "<xml><block id=\"i1\"></block></xml>", "i1<field>x</field>" }) {
        EXPECT_FALSE(BlocklyXMLExportImportHelper::FindNamedElement(
            QString::fromLatin1(text), QStringLiteral("i1"), 0, found))
            << text;
    }
    // An unterminated element renames nothing and ends the search.
    MergeHelper helper;
    const QString cut = QStringLiteral("<xml><variables><variable id=\"i1\">Count</variables>");
    EXPECT_EQ(helper.MatchVariables(cut, { QStringLiteral("Count") }, { QStringLiteral("i1") }, false), cut);
}

TEST(BlockMerge, EachBlockMovesOnceByTheDistanceOfTheCentres)
{
    // A's new place is B's old one: B must not move a second time.
    const QString program
        = QStringLiteral("<xml><block type=\"a\" id=\"A\" x=\"0\" y=\"0\"></block>"
                         "<block type=\"b\" id=\"B\" x=\"10\" y=\"10\"></block>"
                         "<block type=\"c\" id=\"C\" x=\"abc\" y=\"99999999999\"></block></xml>");
    QDomDocument document;
    ASSERT_TRUE(document.setContent(program));
    QVector<int> x;
    QVector<int> y;
    QRect area;
    ASSERT_TRUE(MergeHelper::ReadBlockPositions(document.documentElement(), x, y, area));
    // Both lists have one entry per block, in program order. C's "abc" is no number and its y does
    // not fit an int, so both are read as 0 and the block still keeps its place in the lists.
    EXPECT_EQ(x, QVector<int>({ 0, 10, 0 }));
    EXPECT_EQ(y, QVector<int>({ 0, 10, 0 }));
    // The right and bottom edges are included, so positions 0 to 10 make an area 11 wide and 11
    // high.
    EXPECT_EQ(area, QRect(0, 0, 11, 11));
    // Centres (5, 5) and (15, 15) by integer halves.
    const QString moved = MergeHelper::MoveBlocks(program, QRect(10, 10, 11, 11), area, x, y);
    // The shift is 15 - 5 = 10 both ways. A goes to 10 and B to 20; a search through the whole
    // text for the old position would have caught A again at B's place. C's attributes hold no
    // usable numbers and stay as written.
    EXPECT_EQ(moved,
        QStringLiteral("<xml><block type=\"a\" id=\"A\" x=\"10\" y=\"10\"></block>"
                       "<block type=\"b\" id=\"B\" x=\"20\" y=\"20\"></block>"
                       "<block type=\"c\" id=\"C\" x=\"abc\" y=\"99999999999\"></block></xml>"));
}
