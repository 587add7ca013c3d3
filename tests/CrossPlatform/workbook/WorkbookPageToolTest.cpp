#include "CrossPlatform/workbook/WorkbookPageTool.h"

#include <QLabel>
#include <QUuid>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

// A tool that builds its frame only when asked, to see the frame before and after.
class PlainPageTool : public WorkbookPageTool
{
public:
    PlainPageTool()
        : WorkbookPageTool(nullptr)
    {
    }
    void ResetTool() override { }
    QVBoxLayout* Layout() const { return mLayout; }
};

TEST(WorkbookPageToolTest, TheFrameHasItsTitleOnTopOnlyOnceInitialised)
{
    PlainPageTool tool;
    EXPECT_EQ(tool.objectName(), QStringLiteral("WorkbookPageTool"));
    EXPECT_EQ(tool.GetTitleLabel(), nullptr);
    EXPECT_EQ(tool.Layout(), nullptr);
    EXPECT_FALSE(tool.SelectItem(QUuid::createUuid(), true));
    EXPECT_FALSE(tool.OwnsToolWidget(&tool));

    tool.InitializeFrame();
    ASSERT_NE(tool.GetTitleLabel(), nullptr);
    EXPECT_EQ(tool.GetTitleLabel()->objectName(), QStringLiteral("WorkbookPageToolTitle"));
    EXPECT_EQ(tool.GetTitleLabel()->parentWidget(), &tool);
    ASSERT_NE(tool.Layout(), nullptr);
    EXPECT_EQ(tool.Layout()->indexOf(tool.GetTitleLabel()), 0);
    EXPECT_EQ(tool.Layout()->spacing(), 10);
    EXPECT_EQ(tool.contextMenuPolicy(), Qt::CustomContextMenu);
    tool.setLayout(tool.Layout());
}

} // namespace
