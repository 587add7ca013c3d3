#pragma once

// Where the update manager stands; the values are what its state event carries.
namespace SoftwareUpdateState {
enum Enum {
    Checking = 0,
    NoUpdate = 1,
    UpdateAvailable = 2,
    Downloading = 3,
    // Always followed at once by UpdateAvailable.
    DownloadFailed = 4,
    ReadyToInstall = 5,
    Installing = 6,
    // The verified installer waits for the user: it was found already downloaded (followed at once
    // by ReadyToInstall), or the install step showed the user the release page and the file.
    InstallDeferred = 7,
    InstallStarted = 8,
    // A check that could not be made (no answer, or an answer that cannot be read); always
    // followed at once by NoUpdate.
    CheckFailed = 9
};
}
