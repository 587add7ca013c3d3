// Downloading a 64 MiB experiment from the simulated handheld in 1,024-byte pieces into a local file,
// against the storage's raw loop of the same block requests over the same bytes (no file written), and,
// for telling the download's own cost from the file system's, against that loop writing the same bytes
// into a fresh file in 1 MiB writes.
#include "bench/BenchApplication.h"
#include "hardware/interfaces/handheld/HVXInterface.h"
#include "hardware/transports/usb/TolvaneDevice.h"
#include "hardware/transports/usb/UsbVendorSettings.h"
#include "tests/support/usb/SimulatedHandheldStorage.h"
#include "tests/support/usb/SimulatedUsbBus.h"
#include "tests/support/usb/SimulatedUsbDriver.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int FileBytes = 64 * 1024 * 1024;
constexpr int Piece = 1024;
const QString Storage = QStringLiteral("__ram");
const QString Name = QStringLiteral("large");

// A simulated handheld holding the one large file, wired from storage through bus and driver to
// the interface under test. The interface keeps a plain pointer to the driver, which this struct
// owns, so the destructor detaches it before the members go.
struct Handheld
{
    Handheld()
    {
        QByteArray bytes(FileBytes, '\0');
        for (int i = 0; i < FileBytes; ++i)
            bytes[i] = char('a' + i % 26);
        mStorage->SetFile(HVXInterface::HandheldPath(Storage, Name), bytes);
        mBus.Plug(mStorage);
        // The driver is made for the last device present on the bus, so the storage has to be
        // plugged in before this.
        mDriver = std::make_unique<SimulatedUsbDriver>(mStorage, mBus.Present().last());
        mInterface.SetUsbDriver(mDriver.get());
    }
    ~Handheld() { mInterface.SetUsbDriver(nullptr); }

    SimulatedUsbBus mBus;
    std::shared_ptr<SimulatedHandheldStorage> mStorage = std::make_shared<SimulatedHandheldStorage>(
        UsbVendorSettings::MakerVendorId(), TolvaneInterface::HandheldProduct, 8);
    std::unique_ptr<SimulatedUsbDriver> mDriver;
    HVXInterface mInterface;
};

// In memory where the system has such a folder: the figure is the download's, not the disk's sync.
QString LocalPattern()
{
    const QString memory = QStringLiteral("/dev/shm");
    // QTemporaryDir replaces the six X's with characters of its own, so runs side by side get
    // separate folders, and it removes the folder when it goes out of scope.
    return QFileInfo(memory).isDir() ? memory + QStringLiteral("/hvx_download-XXXXXX")
                                     : QDir::tempPath() + QStringLiteral("/hvx_download-XXXXXX");
}

// Built on the first call and then shared by the three benchmarks, so the 64 MiB are filled once
// and outside the timed loops. The application object has to exist before the handheld is made.
Handheld& Shared()
{
    BenchApplication();
    static Handheld handheld;
    return handheld;
}

// Each pass downloads under the same name into one folder. The size is checked once, after the
// loop, so the check costs no measured time.
void HvxDownload(benchmark::State& state)
{
    Handheld& handheld = Shared();
    QTemporaryDir local(LocalPattern());
    for (auto _ : state) {
        if (!handheld.mInterface.DownloadHandheldExperiment(Storage, Name, local.path(), true)) {
            state.SkipWithError("the download failed");
            break;
        }
    }
    if (QFileInfo(local.filePath(Name + QStringLiteral(".hvx"))).size() != FileBytes)
        state.SkipWithError("the local file is incomplete");
    // 32 passes already come to 2^31 bytes, more than an int holds, hence the 64-bit product.
    state.SetBytesProcessed(state.iterations() * qint64(FileBytes));
}
// Real time makes the rate count waiting and work on other threads, which the CPU time of the
// calling thread would leave out.
BENCHMARK(HvxDownload)->Unit(benchmark::kMillisecond)->UseRealTime();

void HvxDownload_Baseline(benchmark::State& state)
{
    Handheld& handheld = Shared();
    TolvaneDevice& device = *handheld.mInterface.GetTolvaneDevice();
    const QString path = HVXInterface::HandheldPath(Storage, Name);
    QByteArray piece(Piece, '\0');
    quint8 entry[540] = {};
    for (auto _ : state) {
        const int handle = device.OpenHandheldFile(path, 0, 0, 0);
        device.ReadHandheldFile(handle, entry);
        qint64 done = 0;
        // The step adds count only after a body that ran to its end, so done holds just the bytes
        // delivered. A failed read leaves the loop, and so does one of zero bytes, which would
        // otherwise repeat forever. A full pass takes 65,536 pieces.
        for (int count = 0; done < FileBytes; done += count) {
            if (!device.ReadHandheldFileData(handle, reinterpret_cast<quint8*>(piece.data()), Piece, count)
                || count == 0)
                break;
            // Makes the buffer count as used, so the compiler cannot drop work whose result is not
            // looked at.
            benchmark::DoNotOptimize(piece.data());
        }
        device.CloseHandheldFile(handle);
        if (done != FileBytes) {
            state.SkipWithError("the raw reads stopped early");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(FileBytes));
}
BENCHMARK(HvxDownload_Baseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same block requests as the plain baseline, with the pieces gathered in a 1 MiB block and
// written out as it fills. Opening the file, and closing it when it leaves scope at the end of a
// pass, are part of the measured time.
void HvxDownload_BaselineWrite(benchmark::State& state)
{
    Handheld& handheld = Shared();
    TolvaneDevice& device = *handheld.mInterface.GetTolvaneDevice();
    const QString path = HVXInterface::HandheldPath(Storage, Name);
    QTemporaryDir local(LocalPattern());
    QByteArray block(1024 * 1024, '\0');
    quint8 entry[540] = {};
    for (auto _ : state) {
        // Truncated each time, so that the pages go and come as they do for a new file.
        QFile file(local.filePath(Name + QStringLiteral(".hvx")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("the local file does not open");
            break;
        }
        const int handle = device.OpenHandheldFile(path, 0, 0, 0);
        device.ReadHandheldFile(handle, entry);
        qint64 done = 0;
        int filled = 0;
        for (int count = 0; done < FileBytes; done += count) {
            // Reads straight to the free end of the block, which spares a second copy. The test
            // below keeps room for a whole piece here, even after a short read.
            if (!device.ReadHandheldFileData(
                    handle, reinterpret_cast<quint8*>(block.data()) + filled, Piece, count)
                || count == 0)
                break;
            filled += count;
            // Written out when another piece would not fit or the file is complete. After 1,023
            // pieces filled is 1,047,552 and one more just fits; after 1,024 it is 1,048,576 and
            // the block goes out, 64 times in a pass. done does not yet include this piece, so
            // count is added for the end test.
            if (filled + Piece > block.size() || done + count == FileBytes) {
                file.write(block.constData(), filled);
                filled = 0;
            }
        }
        device.CloseHandheldFile(handle);
        // done vouches for the reads only; the file's size also shows a write that fell short.
        if (done != FileBytes || file.size() != FileBytes) {
            state.SkipWithError("the raw reads stopped early");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * qint64(FileBytes));
}
BENCHMARK(HvxDownload_BaselineWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
