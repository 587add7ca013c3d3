#include "framework/constants/OrvcodeMnemonics.h"

namespace OrvcodeMnemonics {
const OrvcodeMnemonic OrvcodeMnemonicTable[OrvcodeMnemonicCount] = {
    { QStringLiteral("nop"), 0 },
    { QStringLiteral("add"), 1 },
    { QStringLiteral("sub"), 2 },
    { QStringLiteral("mul"), 3 },
    { QStringLiteral("div"), 4 },
    { QStringLiteral("mod"), 5 },
    { QStringLiteral("pow"), 6 },
    { QStringLiteral("randi"), 8 },
    { QStringLiteral("limit"), 9 },
    { QStringLiteral("neg"), 10 },
    { QStringLiteral("sqrt"), 11 },
    { QStringLiteral("log"), 12 },
    { QStringLiteral("ln"), 13 },
    { QStringLiteral("exp"), 14 },
    { QStringLiteral("pow10"), 15 },
    { QStringLiteral("sin"), 16 },
    { QStringLiteral("cos"), 17 },
    { QStringLiteral("tan"), 18 },
    { QStringLiteral("asin"), 19 },
    { QStringLiteral("acos"), 20 },
    { QStringLiteral("atan"), 21 },
    { QStringLiteral("abs"), 22 },
    { QStringLiteral("sign"), 23 },
    { QStringLiteral("round"), 24 },
    { QStringLiteral("rndup"), 25 },
    { QStringLiteral("rnddn"), 26 },
    { QStringLiteral("rand"), 27 },
    { QStringLiteral("and"), 28 },
    { QStringLiteral("or"), 29 },
    { QStringLiteral("not"), 30 },
    { QStringLiteral("iseq"), 32 },
    { QStringLiteral("isne"), 33 },
    { QStringLiteral("islt"), 34 },
    { QStringLiteral("isgt"), 35 },
    { QStringLiteral("isle"), 36 },
    { QStringLiteral("isge"), 37 },
    { QStringLiteral("push"), 40 },
    { QStringLiteral("pushi"), 41 },
    { QStringLiteral("pushf"), 42 },
    { QStringLiteral("pusht"), 43 },
    { QStringLiteral("pusha"), 51 },
    { QStringLiteral("pop"), 44 },
    { QStringLiteral("popt"), 45 },
    { QStringLiteral("dup"), 46 },
    { QStringLiteral("ldsp"), 47 },
    { QStringLiteral("jmp"), 48 },
    { QStringLiteral("jmpt"), 49 },
    { QStringLiteral("jmpf"), 50 },
    { QStringLiteral("call"), 53 },
    { QStringLiteral("callx"), 54 },
    { QStringLiteral("popf"), 52 },
    { QStringLiteral("ret"), 55 },
    { QStringLiteral("exit"), 56 },
};

const QString UnrecognizedOpcodeMessage = QStringLiteral("Unrecognized opcode ");

bool FindOrvcodeOpcode(const QString& token, int& opcode)
{
    for (const OrvcodeMnemonic& row : OrvcodeMnemonicTable) {
        if (row.mMnemonic == token) {
            opcode = row.mOpcode;
            return true;
        }
    }
    return false;
}
}
