/*
 * Pins a table of mnemonics with their opcodes, and lists of hardware names that are read by
 * index. Whole tables are flattened into one comma-joined string, so a changed, added or moved row
 * shows up in a single comparison. The lookups are then tried inside and outside their range: an
 * unknown mnemonic is reported by a false result, an index out of range by an empty text.
 */
#include "framework/constants/HardwareNames.h"
#include "framework/constants/OrvcodeMnemonics.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>

// The mnemonic table is the device-code assembler's vocabulary: pinned row by row.
TEST(OrvcodeMnemonics, TableIsPinned)
{
    // Adjacent literals are joined with nothing between them, so each piece must carry its own
    // comma, or its space where a row is split, as in "exp " followed by "14".
    const char* golden
        = "nop 0,add 1,sub 2,mul 3,div 4,mod 5,pow 6,randi 8,limit 9,neg 10,sqrt 11,log 12,ln 13,exp "
          "14,pow10 15,"
          "sin 16,cos 17,tan 18,asin 19,acos 20,atan 21,abs 22,sign 23,round 24,rndup 25,rnddn 26,rand "
          "27,and 28,"
          "or 29,not 30,iseq 32,isne 33,islt 34,isgt 35,isle 36,isge 37,push 40,pushi 41,pushf 42,pusht 43,"
          "pusha 51,pop 44,popt 45,dup 46,ldsp 47,jmp 48,jmpt 49,jmpf 50,call 53,callx 54,popf 52,ret "
          "55,exit 56";
    QStringList rows;
    // A set drops duplicates, so its size reaches the row count only if no mnemonic occurs twice.
    QSet<QString> mnemonics;
    for (const OrvcodeMnemonic& row : OrvcodeMnemonicTable) {
        rows << QStringLiteral("%1 %2").arg(row.mMnemonic).arg(row.mOpcode);
        mnemonics.insert(row.mMnemonic);
    }
    EXPECT_EQ(rows.join(QLatin1Char(',')), QLatin1String(golden));
    EXPECT_EQ(mnemonics.size(), OrvcodeMnemonicCount);
    EXPECT_EQ(UnrecognizedOpcodeMessage, QStringLiteral("Unrecognized opcode "));
}

TEST(OrvcodeMnemonics, LookupIsExactAndCaseSensitive)
{
    const struct
    {
        const char* token;
        bool found;
        // Counts only in rows with found set; the 0 in the others is filler.
        int opcode;
    } cases[] = { { "pusha", true, 51 }, { "popf", true, 52 }, { "exit", true, 56 }, { "nop", true, 0 },
        { "atan2", false, 0 }, { "ADD", false, 0 }, { "add ", false, 0 }, { "", false, 0 } };
    for (const auto& c : cases) {
        // No row has opcode -1, so "nop" with its opcode 0 passes only if the lookup really wrote
        // the result.
        int opcode = -1;
        EXPECT_EQ(FindOrvcodeOpcode(QString::fromLatin1(c.token), opcode), c.found) << c.token;
        if (c.found) {
            EXPECT_EQ(opcode, c.opcode) << c.token;
        }
    }
}

TEST(HardwareNames, NameTablesAndBoundedLookups)
{
    // The position in the list is the index: "None" is 0 and the last name is 17, which makes 18
    // the first index out of range.
    EXPECT_EQ(InterfaceTypeNameList.join(QLatin1Char(',')),
        QStringLiteral(
            "None,DigitalAdapter,AnalogAdapter,Fennet,Gorlam,Strano,HVX,BrenxLink,BrenxTavla,HL450,"
            "HL300,DigitalFunctionGenerator,OceanOptics,RQ940,Computer,DigitalInterface,"
            "BrenxLink Air,Skerrit2"));
    EXPECT_EQ(CartColourNameList, (QStringList { "None", "RedKobriCart", "BlueKobriCart" }));
    const struct
    {
        QString name;
        const char* expected;
    } cases[] = {
        { InterfaceTypeName(17), "Skerrit2" },
        { InterfaceTypeName(18), "" },
        { InterfaceTypeName(-1), "" },
        { InterfaceTypeName(20), "" },
        { CartColourName(2), "BlueKobriCart" },
        { CartColourName(3), "" },
        { CartColourName(-5), "" },
    };
    // A null QString also compares equal to "", so the lookup may return either a null or an empty
    // text.
    for (const auto& c : cases)
        EXPECT_EQ(c.name, QLatin1String(c.expected));

    EXPECT_EQ(InterfaceEuidAttribute, QStringLiteral("IEUID"));
    EXPECT_EQ(SensorEuidAttribute, QStringLiteral("SEUID"));
    EXPECT_EQ(RunNamespaceName, QStringLiteral("Run"));
    // Converts the platform's own separators first, so one expected text serves whether the
    // constant is spelled with slashes or with native separators.
    EXPECT_EQ(QDir::fromNativeSeparators(LabArchiveConfigFolder), QStringLiteral("/EPUB/config/"));
}
