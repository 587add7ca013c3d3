#pragma once
#include <QDir>
#include <QString>

// Process-wide folders of the program: the resource folder beside the program, the common resource
// path, and the per-process experiment staging folder with its content sub-folders. Setters run on
// the main thread at start-up; getters return copies and may be called from any thread afterwards.

// Content kinds of the staging folder; the name of each is its sub-folder's name.
enum ContentFolderKind {
    ContentRoot = 0,
    ContentImages = 1,
    ContentData = 2,
    ContentVideos = 3,
    ContentSprites = 4
};

void SetResourceDir(const QDir& dir);
QDir GetBaseDir();
void SetCommonResourcePath(const QString& path);
QString GetCommonResourcePath();
// The folder of the machine-wide settings file.
void SetCommonAppPath(const QDir& dir);
QDir GetCommonAppPath();
// The program's short name ("Velmarin"): the settings name, which also prefixes the language files.
void SetApplicationShortName(const QString& name);
QString GetApplicationShortName();

// Records the staging folder. Nothing is cleared outside the folder recorded here.
void SetStagingDir(const QDir& dir);
// True once a staging folder has been recorded.
bool HasStagingDir();

QString GetContentFolderName(int kind);
QDir GetContentFolder(int kind);
// The staging-relative path that owners of content files store ("data", separator, name).
QString BuildContentPath(int kind, const QString& fileName);
// The absolute path of a stored staging-relative path; empty (and logged) when the path is
// absolute, has a drive letter or "..", or would leave the staging folder. Empty means missing.
QString AbsoluteFilePath(const QString& relativePath);

void CreateStagingSubfolders();

// Deletes everything below the folder, which must be the recorded staging folder or lie inside it.
// Symbolic links are removed as links and never followed. True when nothing stayed behind.
bool ClearFolder(const QString& folderPath);

// Makes this process's staging folder by exclusive creation in a per-user parent folder with
// owner-only rights under baseFolder (the system's temporary folder when empty), removes the
// user's staging folders of processes that no longer run, and records the new folder with
// SetStagingDir. False, with a log line, when no such folder could be made.
bool MakeStagingFolder(const QString& baseFolder = QString());
// Every new experiment: empties the recorded staging folder and makes its sub-folders; does nothing
// (and returns false) when the folder has gone. True when everything old was removed.
bool ResetStagingFolder();
// Clears the recorded staging folder and removes it (shut-down). True when it is gone.
bool RemoveStagingFolder();

void SetSecondInstance(bool second);
bool IsSecondInstance();
bool DeleteCacheFilesOnRelease();
