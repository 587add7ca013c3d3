#include "CrossPlatform/app/ApplicationSettingsKeys.h"

namespace ApplicationSettingsKeys {
const QString Language = QStringLiteral("Language");
const QString AutoCheckForUpdates = QStringLiteral("AutoCheckForUpdates");
const QString StartMaximized = QStringLiteral("StartMaximized");
const QString InterfaceListGroup = QStringLiteral("InterfaceList");
const QString InterfaceType = QStringLiteral("InterfaceType");
const QString WorkbookEntryButtonMode = QStringLiteral("WorkbookEntryButtonMode");
const QString VideoRecordingBackend = QStringLiteral("VideoRecordingBackend");
const QString VideoRenderingMethod = QStringLiteral("VideoRenderingMethod");
const QString VideoPlayerBackend = QStringLiteral("VideoPlayerBackend");
const QString SoftwareVersion = QStringLiteral("SoftwareVersion");
} // namespace ApplicationSettingsKeys
