/*
 * Checks the names and templates used for exported code, the lookup of hardware event names by
 * device type, and the constants of the journal import. The lookup returns a pointer that is null
 * for an unknown type. The import constants are globals, so their starting values are asserted
 * before the fill call replaces the range name.
 */
#include "framework/constants/CodeToolConstants.h"
#include "framework/constants/ImportJournalConstants.h"

#include <gtest/gtest.h>

TEST(CodeToolConstants, HardwareEventsByDeviceType)
{
    const struct
    {
        int type;
        const char* added;
        const char* removed;
        const char* renamed;
    } cases[] = {
        { 1056, "BlocklyKiwetAdded", "BlocklyKiwetRemoved", "BlocklyKiwetRenamed" },
        { 1057, "BlocklyActuvoAdded", "BlocklyActuvoRemoved", "BlocklyActuvoRenamed" },
        { 1073, "BlocklyCodableInterfaceAdded", "BlocklyCodableInterfaceRemoved",
            "BlocklyCodableInterfaceRenamed" },
    };
    for (const auto& c : cases) {
        const HardwareEventNames* names = FindHardwareEventNames(c.type);
        // The assertion stops the test here, since the next lines dereference the pointer.
        ASSERT_NE(names, nullptr) << c.type;
        EXPECT_EQ(names->mAdded, QLatin1String(c.added));
        EXPECT_EQ(names->mRemoved, QLatin1String(c.removed));
        EXPECT_EQ(names->mRenamed, QLatin1String(c.renamed));
    }
    // The neighbours 1055, 1058 and 1072 show that types are matched exactly and not by range; 0
    // and -1 must also give null instead of an entry.
    for (int other : { 0, 1055, 1058, 1072, -1 })
        EXPECT_EQ(FindHardwareEventNames(other), nullptr) << other;
}

TEST(CodeToolConstants, ExportedCodeVocabularyAndPatterns)
{
    // Both markers are filled in one call: %1 takes the element name and %2 the version.
    EXPECT_EQ(RootStartTemplate.arg(RootName, FileVersion),
        QStringLiteral("<orvik-exported-code version=\"1.1\">"));
    EXPECT_EQ(EndTagTemplate.arg(BlockXmlElement), QStringLiteral("</xml>"));
    EXPECT_EQ(StartTagTemplate.arg(QStringLiteral("next")), QStringLiteral("<next>"));
    const struct
    {
        // BlockSearch ends before the closing bracket, so it also matches block tags that carry
        // further attributes after the type, while FieldSearch includes the bracket and matches
        // only tags with the name alone.
        const QString& value;
        const char* expected;
    } cases[] = {
        { VersionAttribute, "version" },
        { HardwareDescriptorElement, "hardware-descriptor" },
        { InterfaceIdAttribute, "IEUID" },
        { SensorIdAttribute, "SEUID" },
        { TextOutputsElement, "text-code-outputs" },
        { NumericOutputsElement, "numeric-code-outputs" },
        { CodeOutputElement, "CodeOutput" },
        { BlockSearch, "<block type=\"%1\"" },
        { FieldSearch, "<field name=\"%1\">" },
        { IdAttributeStart, "id=\"" },
        { Quote, "\"" },
        { ArgumentElement, "arg" },
        { FieldElement, "field" },
        { NameAttribute, "name" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QLatin1String(c.expected)) << c.expected;
    EXPECT_TRUE(LuaSpriteImages.isEmpty());
    EXPECT_TRUE(LuaStartedOutputs.isEmpty());
}

TEST(ImportJournalConstants, ValuesAndStartState)
{
    const struct
    {
        const QString& value;
        const char* expected;
    } cases[] = {
        { WorkbookPageNamespace, "WorkbookPage" },
        { HandheldRamArea, "__ram" },
        { HandheldFlashArea, "__flash" },
        { HandheldFileExtension, ".hvx" },
        { LabArchiveUnzipFolder, "brxlab_unzip" },
        { JournalImageFormat, "png" },
        { JournalItemDragFormat, "JournalItemDragIndices" },
        { ImportRangeName, "!Range!" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value, QLatin1String(c.expected)) << c.expected;
    // These values start empty or null, so code that reads them early sees no path, no ids and no
    // table entries.
    EXPECT_TRUE(LabArchiveUnzipPath.isEmpty());
    EXPECT_TRUE(ImportDataTimerId.isNull());
    EXPECT_TRUE(ImportMasterTimeId.isNull());
    EXPECT_TRUE(KTImportTextPairs.isEmpty());
    for (const ImportCodeTable& table : HvxImportTables)
        EXPECT_TRUE(table.isEmpty());
    // The lookup turns an id into its digits, so the result below names the text id used, 11820,
    // in place of the "!Range!" placeholder.
    FillImportTexts([](int id) { return QString::number(id); });
    EXPECT_EQ(ImportRangeName, QStringLiteral("11820"));
}
