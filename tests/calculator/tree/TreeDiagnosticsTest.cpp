#include "calculator/tree/TreeDiagnostics.h"
#include "calculator/tree/ASTNode.h"
#include "calculator/tree/ICalcTreeView.h"
#include "calculator/tree/NumberFormatInference.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "tests/support/LogCapture.h"
#include "tests/support/calculator/FormulaFrontEnd.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// Records each added item as "depth kind text" and each mark as "mark N" on the item's line.
class RecordingTreeView : public ICalcTreeView
{
public:
    QStringList lines;

    void* AddItem(int depth, int itemKind, const QString& text, void*) override
    {
        lines.append(QStringLiteral("%1 %2 %3").arg(depth).arg(itemKind).arg(text));
        return reinterpret_cast<void*>(static_cast<quintptr>(lines.size()));
    }
    void MarkItem(void* item, int mark) override
    {
        lines[static_cast<int>(reinterpret_cast<quintptr>(item)) - 1] += QStringLiteral(" mark %1").arg(mark);
    }
};

int FixedDecimalsAfter(FormulaFrontEnd& frontEnd, const char* text, int startDecimals, bool keepCache = true)
{
    frontEnd.ParseText(text);
    ASTNode* tree = const_cast<ASTNode*>(frontEnd.Tree());
    if (!keepCache)
        tree->evalState = ASTNode::NothingCached;
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(1);
    formatter.SetFixedDecimals(startDecimals);
    InferNumberFormat(tree, formatter);
    return formatter.GetFixedDecimals();
}

} // namespace

TEST(TreeDiagnostics, NumberFormatFollowsTheLiterals)
{
    FormulaFrontEnd frontEnd;
    EXPECT_EQ(FixedDecimalsAfter(frontEnd, "1/3", 1), 3);
    EXPECT_EQ(FixedDecimalsAfter(frontEnd, "1/3", 5), 5);
    EXPECT_EQ(FixedDecimalsAfter(frontEnd, "2.50*x", 0), 2);
    // 8/2 is a division until its root holds the whole constant 4.
    EXPECT_EQ(FixedDecimalsAfter(frontEnd, "8/2", 0, false), 3);
    EXPECT_EQ(FixedDecimalsAfter(frontEnd, "8/2", 0), 0);

    frontEnd.ParseText("x*1.50e3");
    ZNumberFormatter formatter;
    formatter.SetOutputFormatMode(1);
    formatter.SetSignificantFigures(1);
    EXPECT_TRUE(InferNumberFormat(frontEnd.Tree(), formatter));
    EXPECT_EQ(formatter.GetOutputFormatMode(), 0);
    EXPECT_EQ(formatter.GetSignificantFigures(), 3);
    frontEnd.ParseText("x");
    EXPECT_FALSE(InferNumberFormat(frontEnd.Tree(), formatter));
}

TEST(TreeDiagnostics, DumpAndTreeView)
{
    {
        LogCapture log;
        DumpTree(nullptr);
        EXPECT_EQ(log.Lines(), QStringList { QStringLiteral("NULL\n") });
    }
    FormulaFrontEnd frontEnd;
    frontEnd.ParseText("y = 2/x");
    {
        LogCapture log;
        DumpTree(frontEnd.Tree());
        const QStringList expected = { QStringLiteral("==> y\n"), QStringLiteral("  binop 8 (\\)\n"),
            QStringLiteral("    L number            2\n"), QStringLiteral("    R ref x\n") };
        EXPECT_EQ(log.Lines(), expected);
    }
    RecordingTreeView view;
    frontEnd.ParseText("2*sin(x)");
    ShowTreeInView(frontEnd.Tree(), view);
    ASSERT_EQ(view.lines.size(), 4);
    // x is not defined yet: the checks marked the nodes above it.
    EXPECT_EQ(view.lines.at(0), QStringLiteral("0 4 * mark 9"));
    EXPECT_TRUE(view.lines.at(1).startsWith(QStringLiteral("1 0 2")));
    EXPECT_EQ(view.lines.at(2), QStringLiteral("1 3 sin mark 9"));
    EXPECT_TRUE(view.lines.at(3).startsWith(QStringLiteral("2 2 x;")));
}
