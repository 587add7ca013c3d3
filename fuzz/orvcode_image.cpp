// Raw bytes loaded as a device-code image and run for at most 100,000 steps with the hardware
// built-ins recorded in place of a board: every opcode, operand, frame and heap header a program can
// forge ends with a status, never a crash, a hang or a sanitizer report.
#include "tests/support/hardware/OrvcodeMachineRunner.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int length = size > 1u << 15 ? 1 << 15 : static_cast<int>(size);
    OrvcodeMachineRunner runner;
    const bool loaded = runner.LoadImage(QByteArray(reinterpret_cast<const char*>(data), length));
    // An image that with its stack reaches the heap is refused, and refused only then.
    if (loaded != (((length + 3) & ~3) + OrvcodeMachine::StackSize <= OrvcodeMachine::HeapStart))
        __builtin_trap();
    const int status = runner.Run(100000);
    if (status < OrvcodeMachine::Running || status > OrvcodeMachine::HeapFull)
        __builtin_trap();
    if (!loaded && status != OrvcodeMachine::IllegalAddress)
        __builtin_trap();
    if (runner.mMemory.size() != OrvcodeMachine::MemorySize)
        __builtin_trap();
    return 0;
}
