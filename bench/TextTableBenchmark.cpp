// Lookup of a text by identifier in the user-interface text table, against a plain QHash lookup.
// Counts heap allocations during the timed loop: the hit path must make none.
#include "framework/core/language/ZResourceManager.h"

#include <QBuffer>
#include <QHash>
#include <QString>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

namespace {

std::atomic<long long> Allocations { 0 };

constexpr int TableSize = 4000;
constexpr int FirstId = 10000;

QByteArray TableFile()
{
    QByteArray file;
    for (int i = 0; i < TableSize; ++i)
        file += "STR_TEXT_" + QByteArray::number(i) + "\t" + QByteArray::number(FirstId + i)
            + "\tText number " + QByteArray::number(i) + "\n";
    return file;
}

void LoadTable()
{
    QByteArray file = TableFile();
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    ZResourceManager::LoadStrings(buffer);
}

void TextTableLookup(benchmark::State& state)
{
    LoadTable();
    int id = FirstId;
    long long before = Allocations.load();
    for (auto _ : state) {
        QString text = ZResourceManager::GetString(id);
        benchmark::DoNotOptimize(text);
        id = id + 7 < FirstId + TableSize ? id + 7 : FirstId;
    }
    state.counters["allocations"] = static_cast<double>(Allocations.load() - before);
}

void TextTableLookup_Baseline(benchmark::State& state)
{
    QHash<int, QString> table;
    for (int i = 0; i < TableSize; ++i)
        table.insert(FirstId + i, QStringLiteral("Text number %1").arg(i));
    int id = FirstId;
    long long before = Allocations.load();
    for (auto _ : state) {
        QString text = table.value(id);
        benchmark::DoNotOptimize(text);
        id = id + 7 < FirstId + TableSize ? id + 7 : FirstId;
    }
    state.counters["allocations"] = static_cast<double>(Allocations.load() - before);
}

} // namespace

BENCHMARK(TextTableLookup);
BENCHMARK(TextTableLookup_Baseline);

// Every heap allocation of the program goes through malloc (Qt's string data too), so counting there
// sees them all. Sanitizer builds keep their own allocator.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}

void* realloc(void* p, std::size_t size)
{
    Allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif
