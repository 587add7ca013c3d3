#pragma once

#include <QSet>

#include <cstdint>

// The triggers of the oscilloscope and FFT displays. What exists of them here is the registry of the
// live triggers and of those removed and kept for undo, with the operations the controller applies to
// every live trigger; no trigger can be created yet, so the registry stays empty. Main thread only.
class ZTriggerManager
{
public:
    static const QSet<ZTriggerManager*>& GetLiveTriggers();
    static const QSet<ZTriggerManager*>& GetRemovedTriggers();
    // Every live trigger re-selects its implementation for the run that now collects data.
    static void SetCurrentRunForAll(int32_t runNumber);
    static void ResetAllImplementations();
    // Destroys every live trigger; removed ones stay.
    static void DeleteAllTriggers();

    ZTriggerManager(const ZTriggerManager&) = delete;
    ZTriggerManager& operator=(const ZTriggerManager&) = delete;

    // The settings entry the trigger was made for.
    int GetSettingsId() const { return mSettingsId; }

private:
    ZTriggerManager() = default;
    ~ZTriggerManager() = default;

    int mSettingsId = 0;
};
