#pragma once
#include <QString>

// Mnemonics of the device-code assembler and the opcodes they stand for.
namespace OrvcodeMnemonics {
struct OrvcodeMnemonic
{
    QString mMnemonic;
    int mOpcode;
};

constexpr int OrvcodeMnemonicCount = 53;
// In the assembler's search order; opcodes 7, 31, 38 and 39 have no mnemonic.
extern const OrvcodeMnemonic OrvcodeMnemonicTable[OrvcodeMnemonicCount];
// Start of the assembler's error for a token that is no mnemonic.
extern const QString UnrecognizedOpcodeMessage;

// The opcode of a mnemonic, matched exactly and with case; false when none matches.
bool FindOrvcodeOpcode(const QString& token, int& opcode);
}

using namespace OrvcodeMnemonics;
