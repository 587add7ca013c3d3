// libFuzzer's main calls this once before the first input: the target gets the application object
// that the replay program makes in its own main.
#include "fuzz/FuzzApplication.h"
#include "tests/support/PrivateRuntimeFolder.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Qt keeps argc and argv for the life of the application; libFuzzer's own flags are none of Qt's.
    static int argc = 1;
    static char name[] = "velmarin_fuzz";
    static char* argv[] = { name, nullptr };
    // Removed when the program ends normally; a crash leaves it in the temporary folder.
    static const std::unique_ptr<QTemporaryDir> runtime = MakePrivateRuntimeFolder();
    if (!runtime)
        std::exit(1);
    // Never destroyed: it outlives every static a target keeps.
    static QCoreApplication* const application = MakeFuzzApplication(argc, argv).release();
    (void)application;
    return 0;
}
