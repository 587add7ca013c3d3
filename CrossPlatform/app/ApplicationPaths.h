#pragma once
#include <QString>

// Where the program's fixed folders lie beside it: templates, quick starts, code add-ins, entry
// buttons, themes, images and help. One process-wide record, made by GetApplicationPaths, filled by
// the start-up and freed by DeleteApplicationPaths at shut-down. Main thread only.
class ApplicationPaths
{
public:
    enum Folder {
        UserDefinedTemplates,
        PreDefinedTemplates,
        QuickStarts,
        CodeAddIns,
        EntryButtons,
        Themes,
        Images,
        Help,
        FolderCount
    };

    // The program's folder followed by a separator, in native separators.
    QString GetApplicationDirectory() const { return mApplicationDirectory; }
    // Empty until the start-up filled it.
    QString GetFolder(Folder folder) const;
    // Fills a folder beside the program: the application directory and the relative path, in native
    // separators.
    void SetFolderBesideProgram(Folder folder, const QString& relativePath);
    // The help folder is kept exactly as given.
    void SetHelpFolder(const QString& folder);
    // The version text the application object was given (Qt's application version).
    QString GetApplicationVersion() const;

private:
    friend ApplicationPaths& GetApplicationPaths();
    ApplicationPaths();

    QString mApplicationDirectory;
    QString mFolders[FolderCount];
};

// The record, made on first use.
ApplicationPaths& GetApplicationPaths();
// Frees the record; a later GetApplicationPaths makes a new, empty one.
void DeleteApplicationPaths();
