/*
 * Builds trees of numbered kinds and checks which children, payloads and display texts the kinds
 * accept. ZDataSummaryDefinition carries the ordered structure; ZDataSummary adds objects, names
 * and records to it, and its Create makes children that are summaries too. The second test relies
 * on casts of what Create returns, which hold because the parent is a ZDataSummary.
 */
#include "_OrvikDataCommonLib/CrossPlatform/data/summaries/ZDataSummary.h"

#include <gtest/gtest.h>

TEST(ZDataSummaryTest, DefinitionsKeepKindsInOrder)
{
    ZDataSummaryDefinition root;
    EXPECT_EQ(root.GetKind(), 1);
    // 31 lies outside the kinds a definition takes and falls back to 0; Create refuses it, and
    // refuses the root's kind 1 as a child.
    EXPECT_EQ(ZDataSummaryDefinition(31).GetKind(), 0);
    EXPECT_EQ(root.Create(1), nullptr);
    EXPECT_EQ(root.Create(31), nullptr);

    ZDataSummaryDefinition* sources = root.Create(11);
    ASSERT_NE(sources, nullptr);
    sources->Create(12);
    root.Create(26);
    root.Create(11);
    // With three children, index 3 is the end, and InsertAt wants an index in front of an existing
    // child. After the insert at 0 the kinds are 20, 11, 26, 11, so the last 11 is at 3; the 12 is
    // a grandchild and is not searched.
    EXPECT_EQ(root.InsertAt(3, 20), nullptr) << "appending goes through Create";
    EXPECT_EQ(root.InsertAt(-1, 20), nullptr);
    ASSERT_NE(root.InsertAt(0, 20), nullptr);
    EXPECT_EQ(root.GetCount(), 4);
    EXPECT_EQ(root.EntryAt(0)->GetKind(), 20);
    EXPECT_EQ(root.LastIndexOfKind(11), 3);
    EXPECT_EQ(root.LastIndexOfKind(12), -1);
    EXPECT_EQ(root.EntryAt(4), nullptr);
    EXPECT_EQ(root.GetEntry(1), nullptr) << "a definition is not a summary";
    root.Clear();
    EXPECT_EQ(root.GetCount(), 0);
}

TEST(ZDataSummaryTest, EntriesShowTheirObjectsAndDumpAsAnIndentedTree)
{
    ZDataSummary root;
    auto* source = static_cast<ZDataSummary*>(root.Create(11));
    ASSERT_NE(source, nullptr);
    auto* fakeSource = reinterpret_cast<ZData::IDataSource*>(&root);
    EXPECT_TRUE(source->SetDataSource(fakeSource, "Position"));
    // Refused, and the name is left alone too: the dump below still shows "Position".
    EXPECT_FALSE(source->SetDataSet(nullptr, "Run 1")) << "a payload of another kind";
    auto* run = static_cast<ZDataSummary*>(source->Create(12));
    run->SetDataSet(nullptr, "Run 1");
    // The root has no line of its own, and each level below its children is indented by one more
    // space.
    EXPECT_EQ(root.Dump(), "Position\n Run 1\n");

    EXPECT_EQ(source->GetDataSource(), fakeSource);
    EXPECT_EQ(source->GetDataSet(), nullptr);
    EXPECT_EQ(source->GetSensor(), nullptr);
    EXPECT_EQ(root.GetEntry(0), source);

    struct TextCase
    {
        int32_t kind;
        bool showsName;
    };
    for (const TextCase& c : { TextCase { 15, true }, TextCase { 21, true }, TextCase { 29, true },
             TextCase { 14, false }, TextCase { 16, false }, TextCase { 22, false }, TextCase { 25, false },
             TextCase { 27, false }, TextCase { 30, false } }) {
        auto* folder = static_cast<ZDataSummary*>(root.Create(c.kind));
        EXPECT_EQ(folder->GetDisplayText(), QString()) << "no record yet";
        auto group = std::make_unique<ZDataSummaryGroup>();
        group->mName = "Calculations";
        ASSERT_TRUE(folder->SetGroup(std::move(group)));
        EXPECT_EQ(folder->GetDisplayText(), c.showsName ? "Calculations" : "") << c.kind;
        EXPECT_NE(folder->GetGroup(), nullptr);
    }
    for (int32_t kind : { 3, 4, 26, 28 }) {
        auto* entry = static_cast<ZDataSummary*>(root.Create(kind));
        entry->SetSensor(nullptr, "hidden");
        EXPECT_EQ(entry->GetDisplayText(), QString()) << kind;
    }
    auto* parameter = static_cast<ZDataSummary*>(root.Create(13));
    EXPECT_TRUE(parameter->SetParameter(std::make_unique<ZDataParameterRecord>()));
    EXPECT_FALSE(parameter->SetGroup(std::make_unique<ZDataSummaryGroup>()));
    EXPECT_NE(parameter->GetParameter(), nullptr);

    // A plain definition child inserted into a summary is no entry, and dumps as an empty line.
    root.InsertAt(0, 11);
    EXPECT_EQ(root.EntryAt(0), nullptr);
    EXPECT_TRUE(root.Dump().startsWith("\nPosition\n Run 1\n"));

    // The group and parameter records belong to their entries: the leak checker sees any left behind.
    root.Clear();
    EXPECT_EQ(root.GetCount(), 0);
}
