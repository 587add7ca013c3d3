#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>

// One firmware file loaded into a window of the target's address space: index i of the data holds
// device address base address + i. A plain value owned by the routine that loads it; any thread, one
// at a time.
struct FirmwareImage
{
    enum Error {
        NoError = 0,
        // The file could not be opened (for a bank set: bank 3 is missing).
        CannotOpen = 1,
        BadRecord = 2,
        // Bank files disagree in their common area.
        BanksDisagree = 3,
        // A binary file is shorter than its size.
        ShortBinary = 4
    };

    int32_t mError = NoError;
    // Why a record file was refused, naming its line; empty otherwise.
    QString mErrorText;
    // Major number in the upper 16 bits, minor in the lower; 0 when unknown.
    uint32_t mVersion = 0;
    uint32_t mBaseAddress = 0;
    // Execution start address from an Intel HEX record of type 05.
    uint32_t mStartAddress = 0;
    // The current upper address of an Intel HEX file, added to every data record's address.
    uint32_t mAddressOffset = 0;
    // Bit k set when the 16 KiB bank k holds loaded data; 0x0F after a plain file.
    uint8_t mBankMask = 0;
    QByteArray mData;
};
