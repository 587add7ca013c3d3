// Device-code text as the code tool hands it over from a saved experiment: assembled, and when it
// assembles, run for at most 100,000 steps with the hardware built-ins recorded in place of a board.
// A bad program ends with one error line or a status: never a crash, a hang or a sanitizer report.
#include "tests/support/hardware/OrvcodeMachineRunner.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const int length = size > 1u << 18 ? 1 << 18 : static_cast<int>(size);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), length);
    OrvcodeMachineRunner runner;
    if (!runner.Load(text)) {
        // One error line, and nothing run.
        if (runner.mErrors.count(QLatin1Char('\n')) != 1 || !runner.mErrors.endsWith(QLatin1Char('\n')))
            __builtin_trap();
        return 0;
    }
    if (runner.mMemory.size() != OrvcodeMachine::MemorySize)
        __builtin_trap();
    const int status = runner.Run(100000);
    if (status < OrvcodeMachine::Running || status > OrvcodeMachine::HeapFull)
        __builtin_trap();
    if (status != OrvcodeMachine::Running && runner.mMachine.Step())
        __builtin_trap();
    return 0;
}
