// Making the preferences object and reading every one of its properties once, each read opening the
// per-user store as the program does; against as many plain QSettings reads of the same INI file, two
// per property, each through a QSettings opened for it.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/app/VNPreferences.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct PreferencesBench
{
    PreferencesBench()
    {
        QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
        QCoreApplication::setApplicationName(ProgramIdentity::ApplicationName);
        SetSettingsName(ProgramIdentity::SettingsName);
        UseUserSettingsFolder(mProfile.path());
        // A store that has been used: every property's key is present.
        VNPreferences preferences;
        const QMetaObject& meta = VNPreferences::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty property = meta.property(i);
            if (property.isWritable())
                property.write(&preferences, property.read(&preferences));
        }
        mKeys = ZSettings().allKeys();
    }

    QApplication& mApplication = BenchGuiApplication();
    QTemporaryDir mProfile;
    QStringList mKeys;
};

void Preferences(benchmark::State& state)
{
    PreferencesBench bench;
    const QMetaObject& meta = VNPreferences::staticMetaObject;
    for (auto _ : state) {
        VNPreferences preferences;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            benchmark::DoNotOptimize(meta.property(i).read(&preferences));
    }
    state.counters["properties"] = meta.propertyCount() - meta.propertyOffset();
}

void Preferences_Baseline(benchmark::State& state)
{
    PreferencesBench bench;
    const int reads = 2
        * (VNPreferences::staticMetaObject.propertyCount()
            - VNPreferences::staticMetaObject.propertyOffset());
    for (auto _ : state) {
        for (int i = 0; i < reads; ++i) {
            const QSettings settings(QSettings::IniFormat, QSettings::UserScope,
                ProgramIdentity::OrganisationName, ProgramIdentity::SettingsName);
            benchmark::DoNotOptimize(settings.value(bench.mKeys.at(i % bench.mKeys.size())));
        }
    }
}

} // namespace

BENCHMARK(Preferences)->Unit(benchmark::kMillisecond);
BENCHMARK(Preferences_Baseline)->Unit(benchmark::kMillisecond);
