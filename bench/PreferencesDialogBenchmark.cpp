// Opening the preferences in the property dialog (the object, every property's metadata record, the
// first layout off screen and the posted events the modal run delivers, without the run itself);
// against making the preferences and reading every property once.
#include "bench/BenchGuiApplication.h"

#include "CrossPlatform/app/VNPreferences.h"
#include "CrossPlatform/app/VelmarinButtonPropertySplitDialog.h"
#include "framework/core/settings/ProgramIdentity.h"
#include "framework/core/settings/ZSettings.h"

#include <QMetaProperty>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

struct PreferencesDialogBench
{
    PreferencesDialogBench()
    {
        QCoreApplication::setOrganizationName(ProgramIdentity::OrganisationName);
        QCoreApplication::setApplicationName(ProgramIdentity::ApplicationName);
        SetSettingsName(ProgramIdentity::SettingsName);
        UseUserSettingsFolder(mProfile.path());
    }

    QApplication& mApplication = BenchGuiApplication();
    QTemporaryDir mProfile;
};

void PreferencesDialog(benchmark::State& state)
{
    PreferencesDialogBench bench;
    for (auto _ : state) {
        VNPreferences preferences;
        QList<QPair<QObject*, int>> edited;
        preferences.GetEditedObjects(edited);
        QList<ObjectEntry> entries;
        for (const auto& object : edited)
            entries.append({ object.first, true });
        VelmarinButtonPropertySplitDialog dialog(
            QStringLiteral("Preferences"), QString(), QDialogButtonBox::Ok | QDialogButtonBox::Retry);
        dialog.SetObjects(entries);
        dialog.setAttribute(Qt::WA_DontShowOnScreen, true);
        dialog.show();
        QCoreApplication::sendPostedEvents(&dialog, QEvent::LayoutRequest);
        dialog.hide();
        benchmark::DoNotOptimize(dialog.sizeHint());
        // The program's modal run delivers what the opening posted before the dialog goes; left
        // posted, every widget's deletion would walk all of it, which the program never pays.
        QCoreApplication::sendPostedEvents();
    }
}

void PreferencesDialog_Baseline(benchmark::State& state)
{
    PreferencesDialogBench bench;
    const QMetaObject& meta = VNPreferences::staticMetaObject;
    for (auto _ : state) {
        VNPreferences preferences;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
            benchmark::DoNotOptimize(meta.property(i).read(&preferences));
    }
}

} // namespace

BENCHMARK(PreferencesDialog)->Unit(benchmark::kMillisecond);
BENCHMARK(PreferencesDialog_Baseline)->Unit(benchmark::kMillisecond);
