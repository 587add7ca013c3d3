// The firmware table and the "versions.txt" grammar, over a firmware folder the cases fill.
#include "hardware/firmware/FirmwareTable.h"
#include "hardware/firmware/FirmwareUpgradeManager.h"
#include "hardware/firmware/FirmwareVersionsFile.h"
#include "tests/hardware/firmware/FirmwareFolderFixture.h"

#include <QBuffer>
#include <QSet>

namespace {

// Major sits in the upper 16 bits and minor in the lower, so V(2, 14) is 0x0002000E. Nothing is
// masked, so keep the minor below 65536.
constexpr uint32_t V(uint32_t major, uint32_t minor)
{
    return major << 16 | minor;
}

class FirmwareVersionTable : public FirmwareFolderFixture
{
protected:
    void SetUp() override
    {
        FirmwareFolderFixture::SetUp();
        // The rows are static and shared by the whole process, so versions read by an earlier test
        // would otherwise show up here.
        FirmwareTable::ResetVersions();
    }
    void TearDown() override
    {
        // Both steps matter to the next test: a new manager exists only after the old one is
        // destroyed, and it reads its folder only if the first row's version has been cleared.
        FirmwareUpgradeManager::Destroy();
        FirmwareTable::ResetVersions();
        FirmwareFolderFixture::TearDown();
    }
    void Read(const QByteArray& text)
    {
        // QBuffer needs a modifiable array that outlives it, hence the local copy.
        QByteArray bytes = text;
        QBuffer file(&bytes);
        // A failed assertion here leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FirmwareTable::ReadVersions(file);
    }
    // The pointer is not checked: FindRow gives null for a type without a row, so pass only types
    // the table holds.
    static const FirmwareTable::Row& Row(int type) { return *FirmwareTable::FindRow(type); }
};

} // namespace

TEST_F(FirmwareVersionTable, TableHoldsEveryImageInOrder)
{
    ASSERT_EQ(FirmwareTable::GetRowCount(), 139);
    // The set drops duplicates, so a size equal to the row count shows that no two rows share a
    // type, which lookups by type rely on.
    QSet<int> types;
    for (int i = 0; i < FirmwareTable::GetRowCount(); ++i)
        types.insert(FirmwareTable::GetRow(i).mFirmwareType);
    EXPECT_EQ(types.size(), 139);
    // Position and type are independent: index 5 holds type 7. Display names do not identify a row
    // either, as types 1024 and 1280 are both "Skerrit3". The blank that ends "Blood Pressure2 "
    // is part of the name.
    const struct
    {
        int index;
        int type;
        const char* file;
        const char* name;
    } spots[] = {
        { 0, 2, "MfgProg.hex", "Fennet Mfg" },
        { 5, 7, "Gorlam.S19", "Gorlam" },
        { 18, 17, "datasheets", "Datasheets" },
        { 46, 48, "FuncGenNco.jam", "Kobri Power FPGA" },
        { 47, 1024, "Skerrit3.hex", "Skerrit3" },
        { 89, 1036, "NimboWeather.hex", "Weather" },
        { 90, 1280, "Skerrit32.hex", "Skerrit3" },
        { 96, 1296, "NimboBloodPressure2.hex", "Blood Pressure2 " },
        { 138, 1292, "NimboWeather2.hex", "Weather" },
    };
    for (const auto& spot : spots) {
        const FirmwareTable::Row& row = FirmwareTable::GetRow(spot.index);
        EXPECT_EQ(row.mFirmwareType, spot.type) << spot.index;
        EXPECT_STREQ(row.mFileName, spot.file) << spot.index;
        EXPECT_STREQ(row.mDisplayName, spot.name) << spot.index;
    }
    // Before any text is read a row may already have a version: type 17 starts at 1.0, while type
    // 2 starts at 0, meaning none.
    EXPECT_EQ(FirmwareTable::GetShippedVersion(17), V(1, 0));
    EXPECT_EQ(FirmwareTable::GetShippedVersion(2), 0u);
    EXPECT_EQ(FirmwareTable::FindRow(0), nullptr);
    EXPECT_EQ(FirmwareTable::FindRow(1), nullptr);
    EXPECT_EQ(FirmwareTable::GetDisplayName(1), QString());
}

TEST_F(FirmwareVersionTable, VersionLines)
{
    // File names match in any case, and a missing minor counts as 0, so "3" gives 3.0. In "x:1.5"
    // the part after the colon is the version. The second NimboMotion line is ignored because the
    // first match stands.
    Read("NimboTemp.hex 2.14 -opt-windows:2.10 # comment\n"
         "nimbotemp2.HEX 3\n"
         "NimboPH.hex abc\n"
         "NimboCO2.hex # 4.0\n"
         "NimboLight.hex\t5.1 -opt-all:1.2 -opt-nochrome:1.3 -Opt-all:9.9 -opt-other:7.7\r\n"
         "NimboCO.hex x:1.5\n"
         "NimboEKG.hex 1.70000\n"
         "NimboMotion.hex 1.1\n"
         "NIMBOMOTION.HEX 9.9\n"
         "NimboForcePlatform.hex 6.6\n");
    // One line can fill several rows: types 1059 and 1060 both get 6.6. Types 2 and 17 are not
    // named in the text and keep what they had. For type 1063, 70000 is 65536 + 4464 and the
    // major's bit is already set, so the value equals V(1, 4464).
    const struct
    {
        int type;
        uint32_t shipped;
        uint32_t required;
    } cases[] = {
        { 1025, V(2, 14), V(2, 10) },
        { 1281, V(3, 0), 0 },
        { 1026, 0, 0 },
        // A "#" before word 2 leaves the row as it was.
        { 1034, 0, 0 },
        // The last required-version option wins; option words are case-sensitive.
        { 1030, V(5, 1), V(1, 3) },
        { 1066, V(1, 5), 0 },
        // A minor above 65535 runs into the major bits.
        { 1063, V(1, 0) | 70000u, 0 },
        { 1042, V(1, 1), 0 },
        { 1059, V(6, 6), 0 },
        { 1060, V(6, 6), 0 },
        { 2, 0, 0 },
        { 17, V(1, 0), 0 },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Row(c.type).mShippedVersion, c.shipped) << c.type;
        EXPECT_EQ(Row(c.type).mRequiredVersion, c.required) << c.type;
    }
}

TEST_F(FirmwareVersionTable, LongLinesAreReadInPieces)
{
    FirmwareVersionsFile::Line line;
    // A file name alone is no record; a second word is needed, even one that holds no number.
    EXPECT_FALSE(FirmwareVersionsFile::ParseLine("abc", line));
    // The first 18 characters plus 237 blanks make 255, so the first piece ends just before
    // "NimboSound.hex". Read as one line, that name would be a surplus word and only one record
    // would result.
    QByteArray text = "NimboTemp.hex 1.1 " + QByteArray(255 - 18, ' ') + "NimboSound.hex 2.2\n";
    QBuffer file(&text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QVector<FirmwareVersionsFile::Line> lines = FirmwareVersionsFile::Read(file, 10);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[1].mFileName, QStringLiteral("NimboSound.hex"));
    EXPECT_EQ(lines[1].mShippedVersion, V(2, 2));
    EXPECT_EQ(FirmwareVersionsFile::ParseVersionWord(QStringLiteral("-opt-windows:2.3")), V(2, 3));
    EXPECT_EQ(FirmwareVersionsFile::ParseVersionWord(QStringLiteral("abc")), 0u);
}

TEST_F(FirmwareVersionTable, ManagerReadsTheFolderOnceWhileTheFirstRowHasNoVersion)
{
    Write(QStringLiteral("Versions.TXT"), "MfgProg.hex 1.2\nNimboTemp.hex 2.0\n");
    FirmwareUpgradeManager::Instance();
    EXPECT_EQ(Row(2).mShippedVersion, V(1, 2));
    EXPECT_EQ(Row(1025).mShippedVersion, V(2, 0));
    // Destroying the manager leaves the table's versions in place. The first row still holds 1.2,
    // so the next manager skips the folder and type 1025 stays at 2.0 instead of 3.0.
    FirmwareUpgradeManager::Destroy();
    Write(QStringLiteral("Versions.TXT"), "MfgProg.hex 3.0\nNimboTemp.hex 3.0\n");
    FirmwareUpgradeManager::Instance();
    EXPECT_EQ(Row(1025).mShippedVersion, V(2, 0));
}

TEST_F(FirmwareVersionTable, RecordsAreCompletedFromTheirRows)
{
    Read("NimboTemp.hex 2.14 -opt-windows:2.10\nUsbBridge.hex 65535.3\n");
    FirmwareInfo temp;
    temp.mFirmwareType = 1025;
    // Only major and minor come from the row: 9, 9 become 2, 14, while 7, 8 survive.
    temp.mShippedVersion = { 9, 9, 7, 8 };
    FirmwareInfo bridge;
    bridge.mFirmwareType = 29;
    FirmwareInfo unknown;
    unknown.mFirmwareType = 1;
    unknown.mName = QStringLiteral("kept");
    QVector<FirmwareInfo> records { temp, bridge, unknown };
    // The result is true even though type 1 has no row; that record is passed over with its name
    // intact.
    EXPECT_TRUE(FirmwareTable::FillFromFirmwareTable(records));
    EXPECT_EQ(records[0].mName, QStringLiteral("Temp"));
    EXPECT_EQ(records[0].mFileName, QStringLiteral("NimboTemp.hex"));
    EXPECT_EQ(records[0].mShippedVersion, (FirmwareInfo::Version { 2, 14, 7, 8 }));
    EXPECT_EQ(records[0].mRequiredVersion, (FirmwareInfo::Version { 2, 10, 0, 0 }));
    // The shipped major is a signed 16-bit value.
    EXPECT_EQ(records[1].mShippedVersion, (FirmwareInfo::Version { -1, 3, 0, 0 }));
    EXPECT_EQ(records[2].mName, QStringLiteral("kept"));
    EXPECT_TRUE(records[2].mFileName.isEmpty());
}
